/*
 * Switches the application between French and Arabic by setting the default locale, Qt's own
 * translations, the app's texts and the layout direction together, and keeps them in step with the
 * stored setting.
 */
#include "app/ui/kit/language.h"

#include <QApplication>
#include <QLocale>

#include "app/l10n/app_localizations.h"
#include "app/settings/app_settings.h"
#include "app/ui/platform/qt_translations.h"

namespace vorlen {

QLocale appLocale(bool french) {
    return french ? QLocale(QLocale::French, QLocale::France)
                  : QLocale(QLocale::Arabic, QLocale::Algeria);
}

void useLanguage(bool french) {
    QLocale::setDefault(appLocale(french));
    useQtTranslations(appLocale(french));
    // The texts are looked up by language alone, without the country that appLocale() carries.
    AppText::setCurrent(
        lookupAppLocalizations(QLocale(french ? QLocale::French : QLocale::Arabic)));
    QApplication::setLayoutDirection(french ? Qt::LeftToRight : Qt::RightToLeft);
}

void followLanguage(AppSettings& settings, QObject* context) {
    auto french = [&settings] { return settings.locale() == QLatin1String("fr"); };
    QObject::connect(&settings, &Observable::changed, context, [french] {
        // Any other settings change leaves the language as it is.
        if (french() != AppText::current().isFrench()) useLanguage(french());
    });
    // The first time in any case: the layout direction starts left to right.
    useLanguage(french());
}

}  // namespace vorlen
