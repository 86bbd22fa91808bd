#include "app/ui/kit/language.h"

#include <QApplication>
#include <QLocale>

#include "app/l10n/app_localizations.h"

namespace vorlen {

QLocale appLocale(bool french) {
    return french ? QLocale(QLocale::French, QLocale::France)
                  : QLocale(QLocale::Arabic, QLocale::Algeria);
}

void useLanguage(bool french) {
    QLocale::setDefault(appLocale(french));
    AppText::setCurrent(
        lookupAppLocalizations(QLocale(french ? QLocale::French : QLocale::Arabic)));
    QApplication::setLayoutDirection(french ? Qt::LeftToRight : Qt::RightToLeft);
}

}  // namespace vorlen
