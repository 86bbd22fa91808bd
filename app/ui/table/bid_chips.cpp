/*
 * Paints the two forms a bid takes: a square suit chip and a text pill. Both scale from their box.
 * The chip's disc and pip are 0.74 and 0.48 of its side. The pill's font size and side margins are
 * 14.5/38 and 12/38 of its height, so the default height of 38 gives a 14.5 px bold font and 12 px
 * margins. widthFor measures with the same font and margin that paint uses, so a pill sized by it
 * leaves the label exactly its measured width. Each pill tone picks its own under layer, fill,
 * border and text colour.
 */
#include "app/ui/table/bid_chips.h"

#include <QPainter>

#include "app/theme/vorlen_theme.h"
#include "app/ui/cards/suit_pip.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/paint/piece_paint.h"

namespace vorlen {

namespace {

QFont pillFont(double height) {
    return Fonts::sans(14.5 / 38 * height, 700);
}
double pillMargin(double height) {
    return 12.0 / 38 * height;
}

}  // namespace

void SuitBidChip::paint(QPainter& p, const QRectF& box, Suit suit, std::optional<QColor> pipColor) {
    const double a = box.width();
    // Coeur and carreau take the red border; the other suits take a translucent white one.
    const bool red = suit == Suit::coeur || suit == Suit::carreau;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double border = 1.2;
    // Inset by half the border width, so the stroke, which is centred on the path, stays inside
    // the box.
    const QRectF inner = box.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setPen(QPen(red ? withAlpha(QColor(0xFFE01B36), 0.85) : withAlpha(Qt::white, 0.5), border));
    p.setBrush(withAlpha(Qt::black, 0.42));
    p.drawPath(roundedRect(inner, radiusFor(a)));

    const double disc = 0.74 * a;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFFF0F4EE));
    // The disc and the pip are both centred on the box; a side of 46 gives a 34.04 disc and a
    // 22.08 pip.
    p.drawEllipse(QRectF(box.center().x() - disc / 2, box.center().y() - disc / 2, disc, disc));
    const double pip = 0.48 * a;
    SuitPip::paintPip(p, QRectF(box.center().x() - pip / 2, box.center().y() - pip / 2, pip, pip),
                      suit, pipColor.value_or(SuitPip::cardInk(suit)));
    p.restore();
}

double BidPill::widthFor(const QString& label, double height) {
    return PiecePaint::textWidth(pillFont(height), label) + 2 * pillMargin(height);
}

void BidPill::paint(QPainter& p, const QRectF& box, const QString& label, BidPillTone tone,
                    const VorlenTheme& theme) {
    const double h = box.height();
    // under stays transparent for the akwins and disabled tones, so only pass and high get the
    // dark layer below their fill.
    QColor under = Qt::transparent, fill, border, text;
    switch (tone) {
        case BidPillTone::pass:
            under = withAlpha(Qt::black, 0.42);
            fill = withAlpha(Qt::white, 0.08);
            border = withAlpha(theme.sage, 0.55);
            text = theme.sage;
            break;
        case BidPillTone::high:
            under = withAlpha(Qt::black, 0.42);
            fill = withAlpha(theme.gold, 0.22);
            border = theme.gold;
            text = theme.goldLight;
            break;
        case BidPillTone::akwins:
            fill = theme.gold;
            border = theme.gold;
            text = theme.onGold;
            break;
        case BidPillTone::disabled:
            fill = withAlpha(Qt::black, 0.30);
            border = theme.textMuted;
            text = theme.textMuted;
            break;
    }
    const double width = 1.2;
    const QPainterPath shape =
        roundedRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), radiusFor(h));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The translucent fill is laid over the dark under layer, so the felt behind shows through
    // less.
    p.fillPath(shape, under);
    p.fillPath(shape, fill);
    p.strokePath(shape, QPen(border, width));
    p.restore();
    const double margin = pillMargin(h);
    // The label gets the box less both margins; drawShrunk scales down a label that is wider than
    // that.
    PiecePaint::drawShrunk(p, box.adjusted(margin, 0, -margin, 0), label, pillFont(h), text);
}

}  // namespace vorlen
