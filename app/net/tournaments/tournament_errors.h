#pragma once

#include <QString>

namespace vorlen {

// The text of a tournament code word in the current language; any other text comes back
// unchanged.
QString tournamentErrorText(const QString& code);

}  // namespace vorlen
