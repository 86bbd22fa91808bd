#pragma once

#include <QString>

namespace vorlen {

// The texts of the back end's code words in the current language; any other text, the
// transport's own included, comes back unchanged.

// Direct messages and blocked players.
QString messageErrorText(const QString& code);
// Friends and friend requests.
QString friendErrorText(const QString& code);
// The avatar upload and removal.
QString avatarErrorText(const QString& code);

}  // namespace vorlen
