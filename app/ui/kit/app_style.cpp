#include "app/ui/kit/app_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QToolTip>

#include "app/ui/kit/build_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/theme_follow.h"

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

void setAppPalette(const VorlenTheme& theme) {
    const QPalette palette = buildTheme(theme);
    QApplication::setPalette(palette);
    // Tooltips keep a palette of their own, the platform's unless set.
    QToolTip::setPalette(palette);
}

}  // namespace

void applyAppStyle() {
    QApplication::setStyle(new AppStyle);
    setAppPalette(VorlenTheme::classicCasino());
    Fonts::registerAll();
}

void followAppPalette(QWidget* host) {
    followTheme(host, &setAppPalette);
}

}  // namespace vorlen
