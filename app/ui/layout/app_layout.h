#pragma once

#include <QSizeF>
#include <QString>

#include "app/ui/kit/icons.h"

class QWidget;

namespace vorlen {

// The three window classes by which screens choose their layout.
enum class AppSize { phone, tablet, desktop };

// "AppSize.phone", "AppSize.tablet", "AppSize.desktop".
QString toString(AppSize size);

struct AppLayout {
    static AppSize of(QSizeF size);
    // The class of the stage `widget` is shown in.
    static AppSize sizeOf(const QWidget* widget);
    // The back glyph of the account forms: forward in right-to-left text, back otherwise.
    static Icon backArrow(const QWidget* widget);
};

// The portrait stage of the game table: at most 1180 high and 4:5 wide.
struct AppStage {
    static QSizeF of(QSizeF window);
    // Whether the window is larger than the stage by more than 1 in either direction.
    static bool framed(QSizeF window);
};

}  // namespace vorlen
