#pragma once

#include <QLocale>

namespace vorlen {

// Makes French or Arabic the current language, lays the application out in its direction and
// makes appLocale() the default QLocale.
void useLanguage(bool french);

// The locale of dates and numbers in a language. Arabic keeps Latin digits, as the game's
// players write them (the Mauritanian Arabic locale would give Arabic-Indic ones).
QLocale appLocale(bool french);

}  // namespace vorlen
