/*
 * Builds a sheet heading row with no margins: the icon glyph at its own size, then the title label
 * in a heavy font with stretch 1, so the title takes the remaining width.
 */
#include "app/ui/community/sheet_heading.h"

#include <QHBoxLayout>

#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"

namespace vorlen {

QWidget* sheetHeading(Icon icon, ThemeColor iconColor, int iconPx, const QString& title,
                      qreal titlePx) {
    auto* heading = new QWidget;
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* glyph = new IconGlyph(icon, iconPx, iconColor);
    row->addWidget(glyph);
    auto* label = new PlainLabel(title);
    label->setObjectName(QStringLiteral("sheet.title"));
    label->setFont(Fonts::sans(titlePx, 800));
    row->addWidget(label, 1);
    return heading;
}

}  // namespace vorlen
