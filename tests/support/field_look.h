#pragma once

#include <QImage>
#include <QtMath>

#include "app/ui/kit/paint.h"
#include "app/ui/kit/text_field.h"

namespace vorlen::test {

// How a text field's box is painted, read from its pixels (an empty field without a label).
struct FieldLook {
    QColor fill;  // near the end of the box, where no text stands
    QColor edge;  // the middle of the box's left edge, where a border line runs
};

inline bool near(const QColor& a, const QColor& b, int tolerance = 12) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <=
           tolerance;
}

inline FieldLook fieldLook(TextField* field) {
    const QImage shot = field->grab().toImage();
    return {shot.pixelColor(shot.width() - 4, shot.height() / 2),
            shot.pixelColor(0, shot.height() / 2)};
}

// Whether a border line runs along the box's edge: its colour there is one of the lines'.
inline bool hasBorderLine(TextField* field) {
    const VorlenTheme& theme = VorlenTheme::of(field);
    const QColor edge = fieldLook(field).edge;
    return near(edge, theme.outlineStrong, 24) || near(edge, theme.gold, 24);
}

// Whether the box covers the point 6 pixels in from its top-left corner: inside for a corner
// radius up to about 20, outside for a rounder one.
inline bool fillsNearCorner(TextField* field, const QColor& fill) {
    return near(field->grab().toImage().pixelColor(6, 6), fill);
}

}  // namespace vorlen::test
