/*
 * Sorts a window size into phone, tablet or desktop, names those classes, and fits the portrait
 * game stage into a window.
 */
#include "app/ui/layout/app_layout.h"

#include <QWidget>

#include "app/ui/kit/stage.h"

namespace vorlen {

QString toString(AppSize size) {
    switch (size) {
        case AppSize::phone:
            return QStringLiteral("AppSize.phone");
        case AppSize::tablet:
            return QStringLiteral("AppSize.tablet");
        case AppSize::desktop:
            return QStringLiteral("AppSize.desktop");
    }
    return {};
}

AppSize AppLayout::of(QSizeF size) {
    // Height is checked before width, so a short window is a phone at any width: 1400×400 gives
    // phone.
    if (size.height() < 480) return AppSize::phone;
    if (size.width() >= 1080) return AppSize::desktop;
    if (size.width() >= 720) return AppSize::tablet;
    return AppSize::phone;
}

AppSize AppLayout::sizeOf(const QWidget* widget) {
    return of(Stage::sizeOf(widget));
}

Icon AppLayout::backArrow(const QWidget* widget) {
    return widget->isRightToLeft() ? Icon::arrowForward : Icon::arrowBack;
}

QSizeF AppStage::of(QSizeF window) {
    const qreal height = qMin<qreal>(window.height(), 1180);
    // The width is capped at 0.8 of the capped height. For example, a 1920×1080 window gives an
    // 864×1080 stage.
    const qreal width = qMin<qreal>(window.width(), 0.8 * height);
    return {width, height};
}

bool AppStage::framed(QSizeF window) {
    const QSizeF stage = of(window);
    // A difference of 1 or less in both directions counts as unframed; the 1920×1080 window is
    // 1056 wider than its stage, so it is framed.
    return window.width() - stage.width() > 1 || window.height() - stage.height() > 1;
}

}  // namespace vorlen
