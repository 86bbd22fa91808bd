#pragma once

#include <QLocale>

class QObject;

namespace vorlen {

class AppSettings;

// Makes French or Arabic the current language, lays the application out in its direction and
// makes appLocale() the default QLocale.
void useLanguage(bool french);

// Keeps the application in the language of `settings` from now on, for as long as `context`
// lives: every open screen is re-texted and mirrored when the stored language changes.
void followLanguage(AppSettings& settings, QObject* context);

// The locale of dates and numbers in a language. Arabic keeps Latin digits, as the game's
// players write them (the Mauritanian Arabic locale would give Arabic-Indic ones).
QLocale appLocale(bool french);

}  // namespace vorlen
