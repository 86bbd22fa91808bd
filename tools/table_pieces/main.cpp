// Renders the table pieces into PNG sheets for a look by eye, in Arabic and French:
//   table_pieces [out-dir]
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <QCoro/QCoroTask>

#include "app/core/virtual_scheduler.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/labels.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/app_style.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/motion.h"
#include "app/ui/kit/standalone_shell.h"
#include "app/ui/paint/piece_paint.h"
#include "app/ui/players/honor_badges.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/players/player_tag_chip.h"
#include "app/ui/players/rank_badge.h"
#include "app/ui/players/rank_progress.h"
#include "app/ui/table/bid_bar.h"
#include "app/ui/table/bid_chips.h"
#include "app/ui/table/chat_bubbles.h"
#include "app/ui/table/result_panel.h"

using namespace vorlen;

namespace {

// The palette the sheets are drawn in.
const VorlenTheme* currentTheme = &VorlenTheme::classicCasino();
// Returns whatever currentTheme points at, which main changes while drawing the palettes sheet.
const VorlenTheme& theme() {
    return *currentTheme;
}

// A felt gradient from the centre, with a radius of 0.7 of the longer side (602 for 620 x 860); it
// covers the whole image.
QImage canvas(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QRadialGradient felt(QPointF(size.width() / 2.0, size.height() / 2.0),
                         std::max(size.width(), size.height()) * 0.7);
    felt.setColorAt(0, theme().felt);
    felt.setColorAt(1, theme().feltEdge);
    p.fillRect(QRect(QPoint(), size), felt);
    return image;
}

// A fixed 900 x 18 line box, so long captions are limited by that width.
void caption(QPainter& p, QPointF at, const QString& text) {
    PiecePaint::drawLine(p, QRectF(at, QSizeF(900, 18)), text, Fonts::sans(11, 700),
                         QColor(255, 255, 255, 150), Qt::AlignLeft | Qt::AlignVCenter);
}

// Pass is disabled only for the first speaker. After a coeur bid every suit but pique is disabled
// and akwins is added, giving 8 options instead of 7; sans and tout stay enabled either way.
BidBarView bidView(bool first, bool afterCoeur) {
    BidBarView view;
    view.options.push_back({BidAction::pass(), !first});
    for (Suit suit : {Suit::trefle, Suit::carreau, Suit::coeur, Suit::pique}) {
        const bool taken = afterCoeur && suit != Suit::pique;
        view.options.push_back({BidAction::make(Bid::ofSuit(suit)), !taken});
    }
    view.options.push_back({BidAction::make(Bid::sans()), true});
    view.options.push_back({BidAction::make(Bid::tout()), true});
    if (afterCoeur) view.options.push_back({BidAction::akwins(), true});
    return view;
}

// Stacks three bars, each starting 24 below the previous bar's bottom, then a row of suit chips
// and bid pills.
QImage bidBars(const AppLocalizations& l10n, Qt::LayoutDirection dir) {
    QImage image = canvas({620, 860});
    QPainter p(&image);
    p.setLayoutDirection(dir);
    double y = 12;
    const struct {
        const char* name;
        bool first, afterCoeur;
        double side;
    } bars[] = {{"first speaker: pass not allowed", true, false, 46},
                {"after a coeur bid, with Coinche", false, true, 46},
                {"after a coeur bid, chip side 76", false, true, 76}};
    for (const auto& b : bars) {
        caption(p, {12, y}, b.name);
        y += 22;
        // b.side is the chip side; the third bar repeats the second at 76 instead of 46.
        BidBar bar(bidView(b.first, b.afterCoeur), b.side, dir);
        bar.layout({0, y}, 620);
        bar.paint(p, theme(), l10n);
        y = bar.rect().bottom() + 24;
    }
    caption(p, {12, y}, "seat bubbles");
    y += 24;
    SuitBidChip::paint(p, QRectF(20, y, 38, 38), Suit::coeur);
    SuitBidChip::paint(p, QRectF(70, y, 38, 38), Suit::pique);
    double x = 120;
    const std::pair<QString, BidPillTone> pills[] = {
        {tr2(l10n, u"Passe", u"تمرير"), BidPillTone::pass},
        {Labels::bid(l10n, Bid::tout()), BidPillTone::high},
        {tr2(l10n, u"Coinche 32", u"أكوينس 32"), BidPillTone::akwins},
        {Labels::bid(l10n, Bid::sans()), BidPillTone::disabled}};
    // Pills sit side by side, each as wide as its label needs plus a 10-pixel gap.
    for (const auto& [label, tone] : pills) {
        const double w = BidPill::widthFor(label);
        BidPill::paint(p, QRectF(x, y, w, 38), label, tone, theme());
        x += w + 10;
    }
    return image;
}

// Only seats 0 and 2 get insight lines; the best-bid, strongest-card and streak moments exist only
// when withMoments is set.
MatchSummaryView summary(bool withMoments, int mvpSeat) {
    MatchSummaryView view;
    view.names = {QStringLiteral("أنت"), QStringLiteral("Moussa"), QStringLiteral("مريم"),
                  QStringLiteral("Sidi <b>Ould</b> Ahmed Mahmoud el Hacen")};
    view.mySeat = 0;
    auto& in = view.insights;
    in.mvpSeat = mvpSeat;
    in.seats[0] = {.seat = 0, .tricks = 14, .units = 212, .bidsWon = 3, .rightAccusations = 1};
    in.seats[2] = {.seat = 2, .tricks = 11, .units = 180};
    if (withMoments) {
        in.bestBid = BestBidMoment{2, "A", true, 52, 4};
        in.strongestCard = StrongestCardMoment{3, "HJ", 45, "H", 2};
        in.longestStreak = StreakMoment{0, 5, 6};
    }
    return view;
}

RoundResult roundResult(int us, int them, int value, std::string reason, int usTotal, int themTotal,
                        std::optional<MatchWinner> winner, bool akwinsTie = false) {
    RoundResult r;
    r.us = us;
    r.them = them;
    r.value = value;
    r.reason = std::move(reason);
    r.usTotal = usTotal;
    r.themTotal = themTotal;
    r.akwinsTie = akwinsTie;
    r.matchWinner = winner;
    return r;
}

// Direction comes from the localization's language, not from a parameter, and the layout is given
// the full image as area and height.
QImage resultPanel(const AppLocalizations& l10n, const ResultPanelInput& input, QSize size) {
    QImage image = canvas(size);
    QPainter p(&image);
    p.setLayoutDirection(l10n.isFrench() ? Qt::LeftToRight : Qt::RightToLeft);
    ResultPanel panel(input);
    panel.layout(QRectF(QPointF(), size), size.height(), l10n);
    panel.paint(p, theme());
    return image;
}

// On the plain background rather than felt. Rows: the six tiers, then unplaced, unknown, large and
// emoji-only badges, then honour badges and avatars.
QImage badges(const AppLocalizations& l10n, Qt::LayoutDirection dir) {
    QImage image(QSize(640, 560), QImage::Format_ARGB32_Premultiplied);
    image.fill(theme().background);
    QPainter p(&image);
    p.setLayoutDirection(dir);
    double y = 12;
    caption(p, {12, y}, "rank badges: each server tier placed, then unplaced and an unknown tier");
    y += 26;
    const struct {
        const char* tier;
        const char16_t* title;
        const char* emoji;
    } tiers[] = {{"beginner", u"Débutant", "🌱"}, {"player", u"Joueur", "🎴"},
                 {"skilled", u"Habile", "🎯"},    {"pro", u"Pro", "💎"},
                 {"elite", u"Élite", "🦅"},    {"legend", u"Légende", "👑"}};
    double x = 12;
    // Each badge starts where the previous one ended, plus 10.
    for (const auto& t : tiers) {
        const RankBadgeSpec spec{PlayerRankView{.tier = t.tier,
                                                .title = QString::fromUtf16(t.title),
                                                .emoji = QString::fromUtf8(t.emoji),
                                                .placed = true},
                                 13, true, false};
        RankBadge::paint(p, {x, y}, spec, theme());
        x += RankBadge::sizeOf(spec).width() + 10;
    }
    y += 40;
    const RankBadgeSpec unplaced{
        PlayerRankView{.tier = "beginner", .title = "Non classé", .emoji = "⏳", .remaining = 3}, 13,
        true, true};
    RankBadge::paint(p, {12, y}, unplaced, theme());
    const RankBadgeSpec foreign{
        PlayerRankView{.tier = "mythic", .title = "Mythique", .emoji = "🌀", .placed = true}, 13,
        true, false};
    RankBadge::paint(p, {200, y}, foreign, theme());
    const RankBadgeSpec big{
        PlayerRankView{.tier = "legend", .title = "Légende", .emoji = "👑", .placed = true}, 22,
        true, false};
    RankBadge::paint(p, {340, y - 4}, big, theme());
    const RankBadgeSpec emojiOnly{
        PlayerRankView{.tier = "elite", .title = "Élite", .emoji = "🦅", .placed = true}, 12,
        false, false};
    RankBadge::paint(p, {540, y}, emojiOnly, theme());
    y += 56;
    caption(p, {12, y}, "honour badges (titled, small) and avatars (fallbacks, ring)");
    y += 26;
    HonorBadge::paint(p, {12, y}, {QString::fromUtf8("🏆 Roi de la table"), 13, true}, theme());
    HonorBadge::paint(p, {200, y}, {QString::fromUtf8("🔥 ملك الأكوينس"), 13, true}, theme());
    HonorBadge::paint(p, {380, y}, {QString::fromUtf8("🃏 Maître des foujas"), 12, false}, theme());
    y += 40;
    x = 12;
    // The blank name shows what initialOf falls back to when a name has no visible letter.
    for (const QString& name :
         {QStringLiteral("Moussa"), QStringLiteral("مُحَمَّد"),
          QStringLiteral("👨‍👩‍👧 Famille"), QStringLiteral("   ")}) {
        PlayerAvatar::paint(
            p, QRectF(x, y, 56, 56),
            {.fallback = PlayerAvatar::initialOf(name, l10n), .size = 56, .ringWidth = 1.2},
            theme());
        x += 72;
    }
    // One more avatar with a fixed fallback and a gold ring twice as thick.
    PlayerAvatar::paint(
        p, QRectF(x, y, 56, 56),
        {.fallback = QStringLiteral("🙂"), .size = 56, .ringColor = theme().gold, .ringWidth = 2},
        theme());
    return image;
}

// The widget forms, shown in a real window frame so they read the palette from their scope.
QImage widgetForms(Qt::LayoutDirection dir) {
    // Clock, shell and frame live only for this call; the page fills the 640 x 300 frame with the
    // theme's surface colour.
    VirtualScheduler clock;
    ScopedScheduler installed(clock);
    StandaloneShell shell;
    AppFrame frame(shell.themes, shell.settings);
    frame.setLayoutDirection(dir);
    frame.resize(640, 300);
    auto* page = new QWidget(&frame);
    page->setGeometry(0, 0, 640, 300);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, theme().surface);
    page->setPalette(palette);
    PlayerRankView rank{.tier = "skilled",
                        .title = "Habile",
                        .emoji = "🎯",
                        .placed = true,
                        .progress = 0.62,
                        .nextAt = 1400,
                        .nextTitle = "Pro"};
    auto* progress = new RankProgress(rank, 1318, page);
    progress->setGeometry(16, 16, 608, progress->sizeHint().height());
    // A progress above 1, on the top tier.
    PlayerRankView top{
        .tier = "legend", .title = "Légende", .emoji = "👑", .placed = true, .progress = 1.4};
    auto* summit = new RankProgress(top, 1712, page);
    summit->setGeometry(16, 100, 608, summit->sizeHint().height());
    auto* chip = new PlayerTagChip(QStringLiteral("K7Q2ZX"), page);
    chip->move(16, 190);
    auto* copied = new PlayerTagChip(QStringLiteral("K7Q2ZX"), page);
    copied->move(220, 190);
    // The second chip gets a left-button release at (5, 5), so it can be compared with the
    // untouched first chip.
    QMetaObject::invokeMethod(copied, [copied] {
        QMouseEvent press(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(copied, &press);
    });
    frame.show();
    // One pass of events before the grab, so the widgets have laid out and painted.
    QCoreApplication::processEvents();
    return frame.grab().toImage();
}

// A row of text bubbles with 24 px gaps, a row of reactions with 20 px gaps ending in one
// mid-entry, and the reaction picker below.
QImage bubbles(Qt::LayoutDirection dir) {
    QImage image = canvas({560, 300});
    QPainter p(&image);
    p.setLayoutDirection(dir);
    double x = 16;
    for (const QString& text :
         {QStringLiteral("Bravo !"), QStringLiteral("السلام عليكم"),
          QStringLiteral(
              "Une très longue phrase qui ne tiendra jamais sur deux lignes de bulle")}) {
        const ChatBubble bubble(text);
        bubble.paint(p, QRectF(QPointF(x, 20), bubble.size()));
        x += bubble.size().width() + 24;
    }
    x = 16;
    for (const QString& emoji : {QStringLiteral("😂"), QStringLiteral("🔥"), QStringLiteral("🐪")}) {
        const ReactionBubble bubble(emoji);
        bubble.paint(p, QRectF(QPointF(x, 110), bubble.size()));
        x += bubble.size().width() + 20;
    }
    const ReactionBubble entering(QStringLiteral("👏"));
    entering.paint(p, QRectF(QPointF(x, 110), entering.size()), BubbleEntry::entryScale(60));
    ReactionPicker picker;
    picker.layout({16, 190});
    picker.paint(p, theme(), 2);
    return image;
}

}  // namespace

// useLanguage runs before the localization and the direction are read, because both are taken from
// what it sets. Files are named like bid_bar_ar.png.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyAppStyle();
    Motion::setEnabled(false);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("table_pieces"));
    QDir().mkpath(out.path());
    // The run's pictures, in use for everything it draws.
    PictureCaches pictures;
    const PictureCaches::Use usePictures(&pictures);
    QCoro::waitFor(preloadCardArt(pictures.art));

    for (const bool french : {false, true}) {
        useLanguage(french);
        const AppLocalizations* l10n = &AppText::current();
        const Qt::LayoutDirection dir = QApplication::layoutDirection();
        const QString lang = french ? "fr" : "ar";
        const auto file = [&](const char* name) {
            return out.filePath(QStringLiteral("%1_%2.png").arg(name, lang));
        };

        bidBars(*l10n, dir).save(file("bid_bar"));

        ResultPanelInput won;
        won.result = roundResult(34, 0, 16, "ok", 112, 86, MatchWinner::team0);
        won.canLeave = true;
        won.canStartNewMatch = true;
        won.rating = 1318;
        won.ratingDelta = 18;
        won.rank =
            PlayerRankView{.tier = "skilled", .title = "Habile", .emoji = "🎯", .placed = true};
        won.matchSummary = summary(true, 0);
        // The same match at a smaller size, so the panel has to scroll.
        resultPanel(*l10n, won, {600, 1000}).save(file("result_won"));
        resultPanel(*l10n, won, {420, 700}).save(file("result_won_scrolling"));

        ResultPanelInput lost;
        lost.result = roundResult(0, 52, 26, "fouja", 64, 104, MatchWinner::team1);
        lost.canStartNewMatch = true;
        lost.rating = 1290;
        lost.ratingDelta = -12;
        lost.matchSummary = summary(false, 7);  // a seat outside the table: no player of the match
        resultPanel(*l10n, lost, {600, 900}).save(file("result_lost"));

        ResultPanelInput round;
        // An akwins tie with no match winner.
        round.result = roundResult(0, 0, 32, "akwins", 40, 52, std::nullopt, true);
        resultPanel(*l10n, round, {600, 600}).save(file("result_akwins_tie"));
        ResultPanelInput tie;
        tie.result = roundResult(16, 0, 16, "chute", 108, 108, MatchWinner::tiebreak);
        tie.rating = 1300;
        tie.ratingDelta = 5;
        resultPanel(*l10n, tie, {600, 600}).save(file("result_tiebreak"));

        badges(*l10n, dir).save(file("badges"));
        widgetForms(dir).save(file("badge_widgets"));
        bubbles(dir).save(file("bubbles"));
    }
    // The won match and the bid bar in every palette, side by side.
    const AppLocalizationsFr french;
    // The French text is made current for the palettes sheet, and the French object is passed to
    // the painters directly.
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
    // Columns are 430 wide, so the sheet holds five of them side by side; the 760-high panel sits
    // above a 420 x 860 crop of the bid bars.
    QImage sheet(5 * 430, 760 + 870, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::black);
    {
        QPainter p(&sheet);
        int column = 0;
        for (const VorlenTheme& palette : VorlenTheme::all()) {
            currentTheme = &palette;
            ResultPanelInput won;
            won.result = roundResult(34, 0, 16, "ok", 112, 86, MatchWinner::team0);
            won.canLeave = won.canStartNewMatch = true;
            won.rating = 1318;
            won.ratingDelta = -12;
            won.matchSummary = summary(true, 0);
            p.drawImage(column * 430, 0, resultPanel(french, won, {420, 760}));
            p.drawImage(column * 430, 760, bidBars(french, Qt::LeftToRight).copy(0, 0, 420, 860));
            // Name of the palette, drawn near the bottom of its result panel.
            caption(p, {column * 430.0 + 8, 740}, palette.name);
            ++column;
        }
    }
    sheet.save(out.filePath(QStringLiteral("palettes_fr.png")));
    // Restores the first palette after the sheet is drawn.
    currentTheme = &VorlenTheme::classicCasino();

    std::printf("table_pieces: written to %s\n", qPrintable(out.absolutePath()));
    return 0;
}
