#include "app/ui/kit/app_style.h"

#include <QApplication>

#include "app/ui/kit/build_theme.h"
#include "app/ui/kit/fonts.h"

namespace vorlen {

void applyAppStyle() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(buildTheme());
    Fonts::registerAll();
}

}  // namespace vorlen
