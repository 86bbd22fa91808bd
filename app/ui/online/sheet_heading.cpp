/*
 * Builds a sheet's heading row: a light gold icon, extra spacing only when gap is positive, then
 * the title set bold and stretched over the rest.
 */
#include "app/ui/online/sheet_heading.h"

#include <QHBoxLayout>

#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"

namespace vorlen {

QHBoxLayout* sheetHeading(Icon icon, int iconSize, int gap, PlainLabel* title, qreal titlePx) {
    auto* row = new QHBoxLayout;
    row->addWidget(new IconGlyph(icon, iconSize, &VorlenTheme::goldLight));
    if (gap > 0) row->addSpacing(gap);
    title->setFont(Fonts::sans(titlePx, 800));
    title->setColor(&VorlenTheme::textPrimary);
    row->addWidget(title, 1);
    return row;
}

}  // namespace vorlen
