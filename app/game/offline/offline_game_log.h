#pragma once

#include <QLoggingCategory>
#include <QString>

namespace vorlen {

// The offline game's developer log: one line per round start, bidding end and round end.
Q_DECLARE_LOGGING_CATEGORY(lcOfflineGame)

// "true" or "false" as the log lines write them.
inline QString logFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace vorlen
