#include "app/ui/kit/app_style.h"

#include <QApplication>
#include <QProxyStyle>

#include "app/ui/kit/build_theme.h"
#include "app/ui/kit/fonts.h"

namespace vorlen {

namespace {

// Fusion, with password fields masked by the bullet "•" (the platform's mask is a larger dot).
class AppStyle : public QProxyStyle {
public:
    AppStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return u'•';
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

void applyAppStyle() {
    QApplication::setStyle(new AppStyle);
    QApplication::setPalette(buildTheme());
    Fonts::registerAll();
}

}  // namespace vorlen
