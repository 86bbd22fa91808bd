/*
 * Builds the SVG text of each card picture by joining string pieces, each wrapped by document() in
 * a 100 x 140 view box. cardFaceSvg lays down the white card, two corner pips (the second turned
 * half round the centre 50,70) and a body chosen by rank: one large ace pip with an ornament, a
 * court bust drawn once and repeated upside down, or pips at fixed centres. The court bust is put
 * together from the hair, headwear and attribute pieces, which each switch on rank, and every pip
 * places the suit shape from ens. cardBackSvg picks a back builder by style name.
 */
#include "app/ui/cards/card_art_svg.h"

#include <QMap>

#include <utility>

namespace vorlen {

namespace {

const QString kRed = QStringLiteral("#C8102E");
const QString kBlack = QStringLiteral("#16161D");
const QString kBlue = QStringLiteral("#1F4E9C");
const QString kGold = QStringLiteral("#E8B923");
const QString kWhite = QStringLiteral("#FFF");
const QString kAceOrnament = QStringLiteral("#F7F3E8");

// Six significant digits in 'g' form keep numbers short and free of trailing zeros, e.g. 160 gives
// "160", 28.5 gives "28.5" and 0.11 gives "0.11".
QString num(double v) {
    return QString::number(v, 'g', 6);
}

// Attributes for a shape outlined in the figures' black.
QString outlined(const QString& fill, double width) {
    // Gives three attributes to splice into a tag; for example outlined(kGold, 0.7) yields a gold
    // fill, a kBlack stroke and stroke-width "0.7".
    return QStringLiteral(R"~(fill="%1" stroke="%2" stroke-width="%3")~")
        .arg(fill, kBlack, num(width));
}

// The suit's shape in a 100 x 100 box centred on 50,50, with no fill of its own, so the fill of
// the group around it colours it.
QString ens(Suit suit) {
    switch (suit) {
        case Suit::pique:
            return QStringLiteral(
                R"~(<path d="M50 8C50 8 14 40 14 62c0 14 11 22 22 22 6 0 11-3 14-8-2 8-7 14-16 18h32c-9-4-14-10-16-18 3 5 8 8 14 8 11 0 22-8 22-22C86 40 50 8 50 8Z"/>)~");
        case Suit::coeur:
            return QStringLiteral(
                R"~(<path d="M50 92C14 62 8 42 8 32 8 16 20 8 32 8c9 0 15 5 18 12 3-7 9-12 18-12 12 0 24 8 24 24 0 10-6 30-42 60Z"/>)~");
        case Suit::carreau:
            return QStringLiteral(R"~(<path d="M50 4 90 50 50 96 10 50Z"/>)~");
        case Suit::trefle:
            return QStringLiteral(
                R"~(<circle cx="50" cy="30" r="19"/><circle cx="27" cy="62" r="19"/><circle cx="73" cy="62" r="19"/>)~"
                R"~(<path d="M44 60c0 16-4 26-11 32h34c-7-6-11-16-11-32Z"/>)~");
    }
    // Reached only for a Suit value outside the four cases, which then draws no shape.
    return {};
}

// Transforms apply right to left: the shape's centre 50,50 moves to the origin, is scaled by
// size/100 and is moved to x,y. With size 19 the scale is 0.19, so the pip spans 19 units around
// x,y. The flip is a half turn about x,y, so the pip turns in place.
QString pip(Suit suit, double x, double y, double size, const QString& fill, bool flip) {
    QString transform;
    if (flip) transform = QStringLiteral("rotate(180 %1 %2) ").arg(num(x), num(y));
    transform += QStringLiteral("translate(%1 %2) scale(%3) translate(-50 -50)")
                     .arg(num(x), num(y), num(size / 100));
    return QStringLiteral(R"~(<g transform="%1" fill="%2">%3</g>)~")
        .arg(transform, fill, ens(suit));
}

// The robe colour does not follow the ink: a carreau has red ink and a blue robe.
QString robeOf(Suit suit) {
    return suit == Suit::pique || suit == Suit::carreau ? kBlue : kRed;
}

// The K gets a gold cap alone, the Q gets a cap and two locks, and any other rank gets the two
// locks only. The lock stroke colour is the same value as kGold.
QString hair(Rank rank) {
    const QString gold = outlined(kGold, 0.7);
    const QString lock = QStringLiteral(
        R"~(fill="none" stroke="#E8B923" stroke-width="2.2" stroke-linecap="round")~");
    switch (rank) {
        case Rank::K:
            return QStringLiteral(
                       R"~(<path d="M39.5 44C38 38 40 36 43 36L57 36C60 36 62 38 60.5 44Z" %1/>)~")
                .arg(gold);
        case Rank::Q:
            return QStringLiteral(
                       R"~(<path d="M40 44C38.5 38 41 36.5 44 36.5L56 36.5C59 36.5 61.5 38 60 44Z" %1/>)~"
                       R"~(<path d="M40 46C37 51 37.5 56 39.5 59" %2/><path d="M60 46C63 51 62.5 56 60.5 59" %2/>)~")
                .arg(gold, lock);
        default:
            return QStringLiteral(
                       R"~(<path d="M40 45C38.5 52 40 57 42 59" %1/><path d="M60 45C61.5 52 60 57 58 59" %1/>)~")
                .arg(lock);
    }
}

// The K and Q get a gold polygon above a band, the Q's narrower. Any other rank gets a cap in the
// robe colour, a gold band and a third shape in kRed.
QString headwear(Rank rank, const QString& robe) {
    const QString crownJoin = QStringLiteral(R"~( stroke-linejoin="round")~");
    switch (rank) {
        case Rank::K:
            return QStringLiteral(
                       R"~(<polygon points="38,34 40,23 45,30 50,21 55,30 60,23 62,34" %1%2/>)~"
                       R"~(<rect x="37.6" y="33.5" width="24.8" height="4" rx="1" %1/>)~")
                .arg(outlined(kGold, 0.8), crownJoin);
        case Rank::Q:
            return QStringLiteral(
                       R"~(<polygon points="40,34 41.5,26 45.5,32 50,24 54.5,32 58.5,26 60,34" %1%2/>)~"
                       R"~(<rect x="39.6" y="33.5" width="20.8" height="3.6" rx="1" %1/>)~")
                .arg(outlined(kGold, 0.8), crownJoin);
        default:
            return QStringLiteral(
                       R"~(<path d="M39 37C39 28 61 28 61 37Z" %1/>)~"
                       R"~(<rect x="38.6" y="36" width="22.8" height="3.2" rx="1" %2/>)~"
                       R"~(<path d="M61 35C68 30 70 23 67 20.5C62.5 25.5 61 30.5 61 35Z" %3/>)~")
                .arg(outlined(robe, 0.8), outlined(kGold, 0.7), outlined(kRed, 0.7));
    }
}

// The K and the default rank draw at x near 71, and the Q draws at x near 30.
QString attribute(Rank rank) {
    switch (rank) {
        case Rank::K:
            return QStringLiteral(
                R"~(<line x1="71" y1="70" x2="69" y2="26" stroke="#16161D" stroke-width="1.3"/>)~"
                R"~(<line x1="64.5" y1="41" x2="73.5" y2="40.6" stroke="#E8B923" stroke-width="2.2" stroke-linecap="round"/>)~");
        case Rank::Q:
            return QStringLiteral(
                       R"~(<line x1="29" y1="70" x2="30.5" y2="47" stroke="#2E7D4F" stroke-width="1.2"/>)~"
                       R"~(<circle cx="31" cy="43" r="3.4" %1/>)~"
                       R"~(<circle cx="27.6" cy="41" r="2.3" %2/><circle cx="34.4" cy="41" r="2.3" %2/>)~"
                       R"~(<circle cx="31" cy="38" r="2.3" %2/>)~")
                .arg(outlined(kGold, 0.7), outlined(kRed, 0.6));
        default:
            return QStringLiteral(
                R"~(<line x1="71" y1="70" x2="71" y2="30" stroke="#E8B923" stroke-width="1.4"/>)~"
                R"~(<polygon points="71,30 77,36.5 71,40.5" fill="#16161D"/>)~");
    }
}

// The upper half of a court figure, standing on the centre line and facing the top edge.
QString buste(Rank rank, Suit suit, const QString& robe, const QString& ink) {
    // Later shapes paint over earlier ones, so the head comes after the collar, and the hair,
    // headwear and attribute come after the head. Every shape stays above y = 70, the centre line,
    // so the copy that body turns half round fills the lower half.
    QString s;
    s += QStringLiteral(R"~(<path d="M50 54C37 54 24 61 21.5 70L78.5 70C76 61 63 54 50 54Z" %1/>)~")
             .arg(outlined(robe, 0.9));
    s += QStringLiteral(R"~(<polygon points="24,70 62,55.6 67.5,59.2 32,70" fill="#16161D"/>)~");
    s += QStringLiteral(R"~(<path d="M23.5 70C25 64 28.5 60 33 57.8L37.5 70Z" %1/>)~")
             .arg(outlined(kGold, 0.7));
    s += QStringLiteral(R"~(<path d="M76.5 70C75 64 71.5 60 67 57.8L62.5 70Z" %1/>)~")
             .arg(outlined(kGold, 0.7));
    s += QStringLiteral(R"~(<polygon points="43,55.4 50,62.5 57,55.4" %1/>)~")
             .arg(outlined(kWhite, 0.7));
    s += QStringLiteral(R"~(<rect x="46.6" y="48.5" width="6.8" height="7.5" %1/>)~")
             .arg(outlined(kWhite, 0.7));
    s += QStringLiteral(R"~(<circle cx="50" cy="43" r="8.6" %1/>)~").arg(outlined(kWhite, 0.9));
    s += QStringLiteral(
        R"~(<circle cx="46.7" cy="42" r="0.95" fill="#16161D"/><circle cx="53.3" cy="42" r="0.95" fill="#16161D"/>)~");
    // Only the K gets this extra white shape below the face.
    if (rank == Rank::K)
        s += QStringLiteral(R"~(<path d="M42.5 47C43 58 57 58 57.5 47C55 52 45 52 42.5 47Z" %1/>)~")
                 .arg(outlined(kWhite, 0.8));
    s += hair(rank);
    s += headwear(rank, robe);
    s += attribute(rank);
    // A small suit pip at 28.5,31 marks the figure's suit in the figure's ink.
    s += pip(suit, 28.5, 31, 11, ink, false);
    return s;
}

using Point = std::pair<double, double>;

// The rows mirror about y = 70 (36 and 104, 53 and 87, 58 and 82, 47 and 93). Other ranks give no
// centres, so body draws no pips for them.
QList<Point> pipCentres(Rank rank) {
    switch (rank) {
        case Rank::r7:
            return {{33, 36}, {67, 36}, {50, 53}, {33, 70}, {67, 70}, {33, 104}, {67, 104}};
        case Rank::r8:
            return {{33, 36}, {67, 36}, {50, 53},  {33, 70},
                    {67, 70}, {50, 87}, {33, 104}, {67, 104}};
        case Rank::r9:
            return {{33, 36}, {67, 36}, {33, 58},  {67, 58}, {50, 70},
                    {33, 82}, {67, 82}, {33, 104}, {67, 104}};
        case Rank::r10:
            return {{33, 36}, {67, 36}, {50, 47}, {33, 58},  {67, 58},
                    {33, 82}, {67, 82}, {50, 93}, {33, 104}, {67, 104}};
        default:
            return {};
    }
}

QString body(Card card, const QString& ink) {
    QString s;
    switch (card.rank) {
        case Rank::A:
            // A 48-unit pip fills the middle, and a 0.85-opacity ring with an 8-unit pip in
            // kAceOrnament sits on top of it, centred at 50,64.
            s += pip(card.suit, 50, 70, 48, ink, false);
            s +=
                QStringLiteral(
                    R"~(<g opacity="0.85"><circle cx="50" cy="64" r="9.5" fill="none" stroke="%1" stroke-width="1.6"/>%2</g>)~")
                    .arg(kAceOrnament, pip(card.suit, 50, 64, 8, kAceOrnament, false));
            break;
        case Rank::K:
        case Rank::Q:
        case Rank::J: {
            // The figure string is built once and used twice. The frame of 66 x 98 at 17,21 is
            // centred on 50,70, since 17 + 33 = 50 and 21 + 49 = 70.
            const QString figure = buste(card.rank, card.suit, robeOf(card.suit), ink);
            s +=
                QStringLiteral(
                    R"~(<rect x="17" y="21" width="66" height="98" rx="2" fill="none" stroke="%1" stroke-width="0.9"/>)~")
                    .arg(kBlue);
            s += figure;
            // A half turn about the card centre maps the upper bust onto the lower half.
            s += QStringLiteral(R"~(<g transform="rotate(180 50 70)">%1</g>)~").arg(figure);
            break;
        }
        default:
            // Pips below the centre line are drawn upside down: the r8 pip at 50,87 flips and the
            // one at 50,53 does not. A pip on y = 70, such as the r9's 50,70, stays upright.
            for (const auto& [x, y] : pipCentres(card.rank))
                s += pip(card.suit, x, y, 19, ink, y > 70);
    }
    return s;
}

QString document(const QString& content) {
    return QStringLiteral(
               R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 140">%1</svg>)~")
        .arg(content);
}

QString zellijSvg() {
    QString s;
    s += QStringLiteral(
        R"~(<rect x="0.6" y="0.6" width="98.8" height="138.8" rx="6" fill="#0E3B47"/>)~");
    s += QStringLiteral(
        R"~(<rect x="5" y="5" width="90" height="130" rx="4" fill="#0A2C36" stroke="#8A6E2E" stroke-width="1"/>)~");
    s += QStringLiteral(
        R"~(<rect x="8" y="8" width="84" height="124" rx="3" fill="none" stroke="#C9A24B" stroke-width="0.6"/>)~");
    const QString line = QStringLiteral(
        R"~(<line x1="%1" y1="%2" x2="%3" y2="%4" stroke="#C9A24B" stroke-width="0.5" opacity="0.33"/>)~");
    // The loop runs o from -160 to 160 in steps of 16, 21 values, and draws two lines for each, 42
    // in all. Each line runs 180 across and 180 down (or up), so it lies at 45 degrees. The lines
    // start at -40 and end at 140, past the view box, so the lattice covers the whole card once
    // the view box clips it.
    for (int o = -160; o <= 160; o += 16) {
        s += line.arg(num(-40), num(o - 20), num(140), num(o + 160));
        s += line.arg(num(-40), num(o + 160), num(140), num(o - 20));
    }
    // There are 5 columns (10 to 90) and 7 rows (10 to 130), 35 diamonds in all: each 4.8 square
    // is placed so that its centre is x,y and then turned 45 degrees about that centre.
    for (int x = 10; x <= 90; x += 20) {
        for (int y = 10; y <= 130; y += 20) {
            s +=
                QStringLiteral(
                    R"~(<rect x="%1" y="%2" width="4.8" height="4.8" transform="rotate(45 %3 %4)" fill="#8A6E2E" opacity="0.55"/>)~")
                    .arg(num(x - 2.4), num(y - 2.4), num(x), num(y));
        }
    }
    // The centre medallion is drawn last, over the lattice: a circle, two squares the second of
    // which is turned 45 degrees, and a small dot.
    s += QStringLiteral(
        R"~(<circle cx="50" cy="70" r="15" fill="#0E3B47" stroke="#C9A24B" stroke-width="0.8"/>)~"
        R"~(<rect x="40" y="60" width="20" height="20" fill="none" stroke="#EAD9A0" stroke-width="1"/>)~"
        R"~(<rect x="40" y="60" width="20" height="20" transform="rotate(45 50 70)" fill="none" stroke="#EAD9A0" stroke-width="1"/>)~"
        R"~(<circle cx="50" cy="70" r="3.2" fill="#C9A24B"/>)~");
    return document(s);
}

using BackBuilder = QString (*)();

QString backSvg(const QString& style) {
    // The map is built once on the first call. An unknown style falls back to zellij through the
    // default of value().
    static const QMap<QString, BackBuilder> builders{{QStringLiteral("zellij"), &zellijSvg}};
    return builders.value(style, &zellijSvg)();
}

}  // namespace

// Gives a colour value, not a document. cardFaceSvg uses it as the fill of every pip on the face.
QString cardInkSvg(Suit suit) {
    return suit == Suit::coeur || suit == Suit::carreau ? kRed : kBlack;
}

QString cardFaceSvg(Card card) {
    const QString ink = cardInkSvg(card.suit);
    QString s;
    s += QStringLiteral(
        R"~(<rect x="0.6" y="0.6" width="98.8" height="138.8" rx="6" fill="#FFFFFF" stroke="#E6E6EC" stroke-width="1.2"/>)~");
    // The corner pip sits at 11,30. The half-turned copy lands at 89,110, the opposite corner.
    s += QStringLiteral("<g>%1</g>").arg(pip(card.suit, 11, 30, 11, ink, false));
    s += QStringLiteral(R"~(<g transform="rotate(180 50 70)">%1</g>)~")
             .arg(pip(card.suit, 11, 30, 11, ink, false));
    // The body comes last, so it paints over the card ground.
    s += body(card, ink);
    return document(s);
}

QString cardBackSvg() {
    return backSvg(QStringLiteral("zellij"));
}

}  // namespace vorlen
