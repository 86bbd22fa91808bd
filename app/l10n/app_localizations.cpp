/*
 * Picks a localisation from a locale's language code and keeps the application-wide current one in
 * a function-local shared pointer, Arabic by default.
 */
#include "app/l10n/app_localizations.h"

#include <stdexcept>

namespace vorlen {
namespace {

std::shared_ptr<const AppLocalizations>& currentSlot() {
    // The slot is created on first use, so current() works before any setCurrent call.
    static std::shared_ptr<const AppLocalizations> slot = std::make_shared<AppLocalizationsAr>();
    return slot;
}

}  // namespace

std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const QLocale& locale) {
    const QString language = QLocale::languageToCode(locale.language());
    if (language == u"ar") return std::make_shared<AppLocalizationsAr>();
    if (language == u"fr") return std::make_shared<AppLocalizationsFr>();
    throw std::invalid_argument(
        ("AppLocalizations: unsupported locale \"" + locale.name() + "\"").toStdString());
}

bool isSupportedLocale(const QLocale& locale) {
    const QString language = QLocale::languageToCode(locale.language());
    return language == u"ar" || language == u"fr";
}

const AppLocalizations& AppText::current() {
    return *currentSlot();
}

void AppText::setCurrent(std::shared_ptr<const AppLocalizations> l10n) {
    // A null argument resets the slot to Arabic, so the slot never holds null and current() always
    // has an object to return.
    currentSlot() = l10n ? std::move(l10n) : std::make_shared<AppLocalizationsAr>();
}

}  // namespace vorlen
