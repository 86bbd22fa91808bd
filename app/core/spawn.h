#pragma once

#include <QString>

#include <QCoro/QCoroTask>

namespace vorlen {

// Starts a flow nobody waits for. Whatever it throws is caught and written to the debug log
// under `label`, so a detached flow never fails silently.
void spawn(QString label, QCoro::Task<> task);

}  // namespace vorlen
