#pragma once

#include <QString>

namespace vorlen {

// The name the friends, blocked-players and conversation screens show: the display name when
// it holds a non-blank character, else "Joueur" / "لاعب".
QString friendShownName(const QString& displayName);

}  // namespace vorlen
