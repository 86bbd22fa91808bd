#pragma once

#include <QImage>
#include <QtMath>

#include "app/ui/kit/paint.h"
#include "app/ui/kit/text_field.h"

namespace vorlen::test {

// How a text field's box is painted, read from its pixels (an empty field without a label).
struct FieldLook {
    QColor fill;        // near the end of the box, where no text stands
    int outlinePixels;  // pixels in the palette's outline colours
};

inline bool near(const QColor& a, const QColor& b, int tolerance = 12) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <=
           tolerance;
}

inline FieldLook fieldLook(TextField* field) {
    const VorlenTheme& theme = VorlenTheme::of(field);
    const QImage shot = field->grab().toImage();
    FieldLook look{shot.pixelColor(shot.width() - 4, shot.height() / 2), 0};
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (near(c, theme.outlineStrong, 6) || near(c, theme.gold, 6)) ++look.outlinePixels;
        }
    return look;
}

// Whether the box covers the point 6 pixels in from its top-left corner: inside for a corner
// radius up to about 20, outside for a rounder one.
inline bool fillsNearCorner(TextField* field, const QColor& fill) {
    return near(field->grab().toImage().pixelColor(6, 6), fill);
}

}  // namespace vorlen::test
