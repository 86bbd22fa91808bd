#pragma once

#include <QString>

namespace vorlen {

// The flag emoji of a two-letter country code ("mr" and "MR" give 🇲🇷): each letter becomes its
// regional indicator. Any other code (another length, or a character outside A–Z once
// upper-cased) comes back unchanged.
QString countryFlag(const QString& code);

}  // namespace vorlen
