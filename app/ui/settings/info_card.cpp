/*
 * Builds an outlined, rounded card holding an icon, a title and a wrapped body, arranged by the
 * shape chosen at construction; callers fill the texts through setTitle and body().
 */
#include "app/ui/settings/info_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"

namespace vorlen {

InfoCard::InfoCard(Icon icon, Shape shape, QWidget* parent)
    : Panel(parent),
      _icon(new IconGlyph(icon, 24, &VorlenTheme::gold)),
      _title(new PlainLabel),
      _body(new Paragraph) {
    setRadius(16);
    setBorder(&VorlenTheme::outline, 1);
    _title->setFont(Fonts::sans(15.5, 800));
    _title->setWordWrap(true);
    _body->setFont(Fonts::sans(14));
    _body->setLineHeight(1.5);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(_icon, 0, Qt::AlignTop);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 16);
    // IconBeside stacks title and body in one stretching column beside the icon; HeadingRow puts
    // the title beside the icon and the body below them at full width.
    if (shape == Shape::IconBeside) {
        auto* texts = new QVBoxLayout;
        texts->setSpacing(6);
        texts->addWidget(_title);
        texts->addWidget(_body);
        row->addLayout(texts, 1);
        outer->addLayout(row);
        return;
    }
    row->addWidget(_title, 1, Qt::AlignVCenter);
    outer->setSpacing(10);
    outer->addLayout(row);
    outer->addWidget(_body);
}

void InfoCard::setTitle(const QString& title) {
    _title->setText(title);
}

// Answers with the layout's height at this width, so wrapped body text makes the card taller in a
// list.
int InfoCard::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

}  // namespace vorlen
