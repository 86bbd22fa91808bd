/*
 * Builds the highlight cards of a finished match from its statistics, then paints them as a
 * centred header above a column of rounded cards. The constructor turns the view's insights into
 * localized MomentCard values once, through cardsOf. heightFor and paint then walk those same
 * cards through cardHeight, so the measured height and the painted layout agree when both get the
 * same width. Each card row holds an icon column, a text column and, when the card carries a
 * trailing card face, a slot at the row's end. The row is mirrored when the painter lays out right
 * to left.
 */
#include "app/ui/table/match_summary.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/l10n/labels.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/paint/piece_paint.h"

namespace vorlen {

namespace {

// Spacing in pixels, shared by measuring and painting. kGap separates cards, and also the text
// column from a trailing face. kHeaderGap follows the header, kPadX pads each card horizontally
// and kIconGap follows the icon column. kCardWidth is the width of a trailing card face, which is
// drawn 1.4 times as tall.
constexpr double kGap = 8;
constexpr double kHeaderGap = 10;
constexpr double kPadX = 12;
constexpr double kIconGap = 10;
constexpr double kCardWidth = 30;

QFont headerFont(int weight) {
    return Fonts::sans(14, weight);
}
// Emoji shown with their colour presentation ("⚡" alone defaults to a text glyph).
QString emojiPresentation(const QString& icon) {
    // U+FE0F is appended only when it is missing, so an icon that already carries it is not
    // doubled.
    return icon.endsWith(QChar(0xFE0F)) ? icon : icon + QChar(0xFE0F);
}
QFont iconFont(bool big) {
    return Fonts::emoji(big ? 24 : 19);
}
// The icon column is as wide for every card, so the texts line up.
double iconColumn(bool big) {
    // Uses the same sizes as iconFont: a big card gets 24 × 1.35 = 32.4, a small one 19 × 1.35 =
    // 25.65.
    return (big ? 24 : 19) * 1.35;
}
QFont labelFont() {
    return Fonts::sans(11, 700);
}
QFont titleFont(bool big) {
    return Fonts::sans(big ? 17 : 15, 800);
}
QFont detailFont() {
    return Fonts::sans(12);
}
double padY(bool big) {
    return big ? 12 : 9;
}

QString n(int value) {
    return QString::number(value);
}

// Tricks and card points are always listed. Contracts won and accusations join only when above
// zero, so a seat with no contract and no accusation reads as two parts joined by a middle dot.
QString mvpDetail(const SeatPerformance& seat, const AppLocalizations& l10n) {
    QStringList parts{tr2(l10n, u"%1 plis", u"%1 أبالٍ").arg(seat.tricks),
                      tr2(l10n, u"%1 points de cartes", u"%1 وحدة").arg(seat.units)};
    if (seat.bidsWon > 0) {
        parts << tr2(l10n, u"%1 contrats réussis", u"وفّى بـ%1 ضمانة").arg(seat.bidsWon);
    }
    if (seat.rightAccusations > 0) {
        parts << tr2(l10n, u"%1 foujas démasquées", u"كشف %1 فوجة").arg(seat.rightAccusations);
    }
    return parts.join(QStringLiteral(" · "));
}

// Searches a freshly built deck for the card with this code. An unknown code yields nullopt, and
// the strongest-card moment then has no trailing face to paint.
std::optional<Card> deckCard(const std::string& code) {
    for (const Card& card : buildDeck()) {
        if (card.code() == code) return card;
    }
    return std::nullopt;
}

}  // namespace

// Known one-letter codes map to localized names, and any other code is shown as its raw text. In
// either case, akwins appends the localized suffix.
QString MatchSummary::bidName(const std::string& code, bool akwins, const AppLocalizations& l10n) {
    QString name;
    if (code == "A") {
        name = tr2(l10n, u"TA", u"تو");
    } else if (code == "N") {
        name = tr2(l10n, u"SA", u"صن");
    } else if (code == "T") {
        name = tr2(l10n, u"Trèfle", u"أتريف");
    } else if (code == "C") {
        name = tr2(l10n, u"Carreau", u"كارو");
    } else if (code == "H") {
        name = tr2(l10n, u"Cœur", u"كير");
    } else if (code == "S") {
        name = tr2(l10n, u"Pique", u"أبيك");
    } else {
        name = QString::fromStdString(code);
    }
    if (akwins) name += tr2(l10n, u" coinché", u" أكوينس");
    return name;
}

std::vector<MomentCard> MatchSummary::cardsOf(const MatchSummaryView& view,
                                              const AppLocalizations& l10n) {
    const MatchInsights& insights = view.insights;
    // Displayed names go through isolate. ownName below uses the raw name, so the comparison sees
    // the seat's own text.
    const auto nameOf = [&](int seat) { return isolate(view.nameOf(seat)); };
    // The viewer's moments are marked " (vous)", unless the viewer's seat is already named with
    // a word for "you" (the offline user's own seat is), which would read "أنت (أنت)".
    const QString ownName = view.nameOf(view.mySeat);
    const bool namedYou = ownName == QStringLiteral(u"أنت") || ownName == Labels::seat(l10n, 0);
    const QString mineSuffix = namedYou ? QString() : tr2(l10n, u" (vous)", u" (أنت)");
    // Only the viewer's seat gets the suffix. When namedYou holds, mineSuffix is empty and every
    // title comes back unchanged.
    const auto titled = [&](int seat, QString title) {
        return seat == view.mySeat ? title + mineSuffix : title;
    };
    std::vector<MomentCard> cards;
    // A seat number from outside may name no seat: then there is no player of the match to show.
    if (const SeatPerformance* mvp = insights.performanceOf(insights.mvpSeat)) {
        // big is true only for this card, so the player of the match is the single larger card.
        cards.push_back({QStringLiteral("⭐"), tr2(l10n, u"Homme du match", u"رجل المباراة"),
                         titled(insights.mvpSeat, nameOf(insights.mvpSeat)), mvpDetail(*mvp, l10n),
                         insights.mvpSeat == view.mySeat, true});
    }
    // Each remaining moment is added only when the insights hold it, so the list has from zero to
    // four cards, in the order they are pushed here.
    if (const auto& bid = insights.bestBid) {
        cards.push_back({QStringLiteral("📣"), tr2(l10n, u"Meilleur contrat", u"أفضل إعلان"),
                         titled(bid->seat, nameOf(bid->seat) + QStringLiteral(" · ") +
                                               bidName(bid->bid, bid->akwins, l10n)),
                         tr2(l10n, u"%1 points marqués à la manche %2", u"جنى %1 نقطة في الجولة %2")
                             .arg(n(bid->points), n(bid->round)),
                         bid->seat == view.mySeat, false});
    }
    if (const auto& strongest = insights.strongestCard) {
        cards.push_back(
            {QStringLiteral("🔥"), tr2(l10n, u"Carte la plus forte", u"أقوى ورقة"),
             titled(strongest->seat, nameOf(strongest->seat)),
             tr2(l10n, u"%1 points de cartes raflés en un seul pli", u"خطفت %1 وحدةً في أبليٍّ واحد")
                 .arg(strongest->units),
             strongest->seat == view.mySeat, false, deckCard(strongest->card)});
    }
    if (const auto& streak = insights.longestStreak) {
        cards.push_back(
            {QStringLiteral("⚡"), tr2(l10n, u"Plus longue série", u"أطول سلسلة"),
             titled(streak->seat, nameOf(streak->seat)),
             tr2(l10n, u"%1 plis d'affilée sans être coupé", u"%1 أبالٍ متتاليةً بلا أن يقطعها أحد")
                 .arg(streak->length),
             streak->seat == view.mySeat, false});
    }
    return cards;
}

// The cards are built once here. The view is not kept, so later changes to it need a new summary.
MatchSummary::MatchSummary(const MatchSummaryView& view, const AppLocalizations& l10n)
    : _header(tr2(l10n, u"Moments de la partie", u"لحظات المباراة")), _cards(cardsOf(view, l10n)) {}

// Mirrors the row split in paintCard. The text width is the card width minus both paddings, the
// icon column, its gap and, with a trailing face, the face and its gap. Example: a small card 300
// wide without a face leaves 300 − 24 − 25.65 − 10 = 240.35. The detail's wrapped height comes
// from drawWrapped called without a painter, at a width of at least 1.
double MatchSummary::cardHeight(const MomentCard& card, double width) const {
    const double textWidth = width - 2 * kPadX - iconColumn(card.big) - kIconGap -
                             (card.trailing ? kCardWidth + kGap : 0);
    const double column = PiecePaint::lineHeight(labelFont()) +
                          PiecePaint::lineHeight(titleFont(card.big)) +
                          PiecePaint::drawWrapped(nullptr, {}, std::max(1.0, textWidth),
                                                  card.detail, detailFont(), {}, Qt::AlignLeading);
    // The card is as tall as the tallest of the text column, the icon line and a trailing face
    // (42), plus the vertical padding on both sides.
    const double content = std::max({column, PiecePaint::lineHeight(iconFont(card.big)),
                                     card.trailing ? kCardWidth * 1.4 : 0.0});
    return content + 2 * padY(card.big);
}

double MatchSummary::heightFor(double width) const {
    // Adds the header line and its gap, then every card with a kGap after it, the last one
    // included, just as paint advances y.
    double height = PiecePaint::lineHeight(headerFont(800)) + kHeaderGap;
    for (const MomentCard& card : _cards) height += cardHeight(card, width) + kGap;
    return height;
}

void MatchSummary::paint(QPainter& p, const QRectF& box, const VorlenTheme& theme) const {
    // Header: the sparkle, a space, then the words in bold, centred as one line.
    const QString sparkle = QStringLiteral("✨");
    const double sparkleWidth = PiecePaint::textWidth(Fonts::emoji(14), sparkle);
    const double wordsWidth = PiecePaint::textWidth(headerFont(800), _header);
    const double headerHeight = PiecePaint::lineHeight(headerFont(800));
    const auto header =
        PiecePaint::centredRow(QRectF(box.left(), box.top(), box.width(), headerHeight),
                               {sparkleWidth + 1, wordsWidth + 1}, 5, p.layoutDirection());
    // header[0] holds the sparkle and header[1] the words, placed in the painter's layout
    // direction.
    PiecePaint::drawLine(p, header[0], sparkle, Fonts::emoji(14), theme.gold);
    PiecePaint::drawLine(p, header[1], _header, headerFont(800), theme.gold);

    // Each card is measured at the full box width, as in heightFor, so the painted column takes
    // the height heightFor returned for that width.
    double y = box.top() + headerHeight + kHeaderGap;
    for (const MomentCard& card : _cards) {
        const double height = cardHeight(card, box.width());
        paintCard(p, card, QRectF(box.left(), y, box.width(), height), theme);
        y += height + kGap;
    }
}

void MatchSummary::paintCard(QPainter& p, const MomentCard& card, const QRectF& box,
                             const VorlenTheme& theme) const {
    // save and restore keep antialiasing to the card background only, and the painter's earlier
    // hints return for the texts and the face.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The viewer's cards get a thicker gold border and a darker fill. The path is inset by half
    // the pen width, so the stroke stays inside box.
    const double borderWidth = card.mine ? 1.2 : 1.0;
    const QPainterPath shape = roundedRect(
        box.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2), 14);
    p.fillPath(shape, QColor(0, 0, 0, card.mine ? 77 : 46));
    p.strokePath(shape, QPen(card.mine ? theme.gold : QColor(255, 255, 255, 31), borderWidth));
    p.restore();

    const bool rtl = p.layoutDirection() == Qt::RightToLeft;
    const QRectF inner = box.adjusted(kPadX, padY(card.big), -kPadX, -padY(card.big));
    // Lays a piece of `width` from the row's start (the right in right-to-left).
    double cursor = 0;
    // Example: in right-to-left with cursor 0, a piece 25.65 wide takes the rightmost 25.65 of
    // inner, and the next piece starts left of it.
    const auto take = [&](double width) {
        const QRectF r =
            rtl ? QRectF(inner.right() - cursor - width, inner.top(), width, inner.height())
                : QRectF(inner.left() + cursor, inner.top(), width, inner.height());
        cursor += width;
        return r;
    };
    PiecePaint::drawLine(p, take(iconColumn(card.big)), emojiPresentation(card.icon),
                         iconFont(card.big), Qt::white);
    // The gap only moves cursor, without a rectangle, so the text column starts kIconGap past the
    // icon.
    cursor += kIconGap;
    // Equals the text width in cardHeight, since inner is already narrowed by both paddings. The
    // detail is therefore wrapped here at the width it was measured at.
    const double textWidth = inner.width() - cursor - (card.trailing ? kCardWidth + kGap : 0);
    const QRectF column = take(textWidth);
    if (card.trailing) {
        cursor += kGap;
        const QRectF slot = take(kCardWidth);
        // The face is centred vertically in its slot: its top sits 0.7 card widths above the
        // slot's centre, and it is 1.4 widths tall.
        CardFace(*card.trailing)
            .paint(p, QRectF(slot.left(), slot.center().y() - kCardWidth * 0.7, kCardWidth,
                             kCardWidth * 1.4));
    }

    const Qt::Alignment align = Qt::AlignLeading | Qt::AlignVCenter;
    // Label, title and wrapped detail stack down from the column's top, in the same order and with
    // the same line heights that cardHeight adds up.
    double y = column.top();
    const double labelHeight = PiecePaint::lineHeight(labelFont());
    PiecePaint::drawLine(p, QRectF(column.left(), y, column.width(), labelHeight), card.label,
                         labelFont(), theme.gold, align);
    y += labelHeight;
    const double titleHeight = PiecePaint::lineHeight(titleFont(card.big));
    PiecePaint::drawLine(p, QRectF(column.left(), y, column.width(), titleHeight), card.title,
                         titleFont(card.big), theme.ivory, align);
    y += titleHeight;
    PiecePaint::drawWrapped(&p, {column.left(), y}, column.width(), card.detail, detailFont(),
                            theme.sage, Qt::AlignLeading);
}

}  // namespace vorlen
