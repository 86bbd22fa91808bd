#include "app/ui/kit/language.h"

#include <QApplication>
#include <QLocale>

#include "app/l10n/app_localizations.h"

namespace vorlen {

void useLanguage(bool french) {
    AppText::setCurrent(
        lookupAppLocalizations(QLocale(french ? QLocale::French : QLocale::Arabic)));
    QApplication::setLayoutDirection(french ? Qt::LeftToRight : Qt::RightToLeft);
}

}  // namespace vorlen
