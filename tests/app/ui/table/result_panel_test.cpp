/*
 * Checks ResultPanel's text helpers (title, reason line, signed number), which parts its layout
 * shows for a given input, and its hit testing, scrolling and painting. It also checks
 * MatchSummary's moment cards and contract names. Rounds come from one helper with a fixed value
 * and fixed totals, and summaries from a four-seat view in which the viewer sits at seat 0 and
 * seat 2 is the player of the match. Texts are compared under French and Arabic localizations.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/table/match_summary.h"
#include "app/ui/table/result_panel.h"

namespace vorlen {
namespace {

// Builds a round with value 16 and totals 104 to 60, so only the points, reason, tie flag and
// match winner vary between cases.
RoundResult result(int us, int them, std::string reason, std::optional<MatchWinner> winner,
                   bool akwinsTie = false) {
    RoundResult r;
    r.us = us;
    r.them = them;
    r.value = 16;
    r.reason = std::move(reason);
    r.usTotal = 104;
    r.themTotal = 60;
    r.akwinsTie = akwinsTie;
    r.matchWinner = winner;
    return r;
}

// Seat 2 gets 9 tricks and 140 units, which the player-of-the-match card shows as its detail.
MatchSummaryView summaryView() {
    MatchSummaryView view;
    view.names = {"Vous", "Moussa", "Mariem", "Sidi"};
    view.mySeat = 0;
    view.insights.mvpSeat = 2;
    view.insights.seats[2] = {.seat = 2, .tricks = 9, .units = 140};
    return view;
}

const AppLocalizationsFr frenchTexts;
const AppLocalizationsAr ar;

// The tie flag wins over the match winner: the first case names team0 yet gets the open-rule
// title.
TEST(ResultPanelTest, TitleRules) {
    struct Case {
        RoundResult r;
        const char* french;
        const char* arabic;
    };
    const Case cases[] = {
        {result(0, 0, "akwins", MatchWinner::team0, true),
         "Règle ouverte : égalité sur la Coinche (rare — sans arbitrage)",
         "قاعدة مفتوحة: تعادل الأكوينس (نادر — لا حسم)"},
        {result(20, 0, "ok", MatchWinner::team0), "Vous avez gagné la partie !", "فزتم بالمباراة!"},
        {result(0, 20, "ok", MatchWinner::team1), "L'adversaire a gagné la partie",
         "فاز الخصم بالمباراة"},
        {result(20, 0, "ok", MatchWinner::tiebreak), "Égalité — manche décisive",
         "تعادل — جولة فاصلة"},
        {result(20, 0, "ok", std::nullopt), "Manche terminée", "انتهت الجولة"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResultPanel::title(c.r, frenchTexts), QString::fromUtf8(c.french));
        EXPECT_EQ(ResultPanel::title(c.r, ar), QString::fromUtf8(c.arabic));
    }
}

// Passing true gives a watcher's view: a team win becomes a neutral match-over title, while the
// tiebreak and no-winner titles stay as they are.
TEST(ResultPanelTest, AWatcherIsToldTheMatchIsOverWithoutAWinnerOrAFoujaSide) {
    for (const auto winner : {MatchWinner::team0, MatchWinner::team1}) {
        EXPECT_EQ(ResultPanel::title(result(20, 0, "ok", winner), frenchTexts, true),
                  QStringLiteral("Partie terminée"));
        EXPECT_EQ(ResultPanel::title(result(20, 0, "ok", winner), ar, true),
                  QStringLiteral("انتهت المباراة"));
    }
    EXPECT_EQ(ResultPanel::title(result(20, 0, "ok", MatchWinner::tiebreak), frenchTexts, true),
              QStringLiteral("Égalité — manche décisive"));
    EXPECT_EQ(ResultPanel::title(result(20, 0, "ok", std::nullopt), frenchTexts, true),
              QStringLiteral("Manche terminée"));
    // The fouja reason must not address the viewer as a side: it starts with the word Fouja and
    // contains no "vous".
    const auto fouja =
        ResultPanel::reasonLine(result(26, 0, "fouja", std::nullopt), frenchTexts, true);
    ASSERT_TRUE(fouja.has_value());
    EXPECT_FALSE(fouja->contains(QStringLiteral("vous")));
    EXPECT_TRUE(fouja->startsWith(QStringLiteral("Fouja")));
}

// Which side scored the points picks the fouja wording. The chute and ok lines carry the round
// value 16 from the helper, and a tied akwins round has no reason line at all.
TEST(ResultPanelTest, ReasonLines) {
    EXPECT_EQ(ResultPanel::reasonLine(result(26, 0, "fouja", std::nullopt), frenchTexts),
              QString::fromUtf8("Fouja — les points du contrat sont à vous"));
    EXPECT_EQ(ResultPanel::reasonLine(result(0, 26, "fouja", std::nullopt), frenchTexts),
              QString::fromUtf8("Fouja — les points du contrat vont à l'adversaire"));
    EXPECT_EQ(ResultPanel::reasonLine(result(0, 26, "fouja", std::nullopt), ar),
              QString::fromUtf8("فوجة — للخصم نقاط الضمانة"));
    EXPECT_EQ(ResultPanel::reasonLine(result(0, 16, "chute", std::nullopt), frenchTexts),
              QString::fromUtf8("Contrat chuté · Valeur de la manche 16"));
    EXPECT_EQ(ResultPanel::reasonLine(result(16, 0, "ok", std::nullopt), ar),
              QString::fromUtf8("نجحت الضمانة · قيمة الجولة 16"));
    EXPECT_EQ(ResultPanel::reasonLine(result(0, 0, "akwins", std::nullopt, true), frenchTexts),
              std::nullopt);
}

// Negatives use U+2212 rather than a hyphen. INT_MIN must print its full magnitude, 2147483648,
// which cannot be held by negating it as an int.
TEST(ResultPanelTest, SignedNumbersUseTheMinusSign) {
    EXPECT_EQ(ResultPanel::signedNumber(0), "+0");
    EXPECT_EQ(ResultPanel::signedNumber(18), "+18");
    EXPECT_EQ(ResultPanel::signedNumber(-12), QString::fromUtf8("\u221212"));
    EXPECT_EQ(ResultPanel::signedNumber(INT_MIN), QString::fromUtf8("\u22122147483648"));
}

// Lays the panel out in a 600 x 1000 area with French texts and returns the names of the parts
// shown, in their order.
std::vector<QString> partsOf(const ResultPanelInput& input) {
    ResultPanel panel(input);
    panel.layout(QRectF(0, 0, 600, 1000), 1000, frenchTexts);
    return panel.partNames();
}

TEST(ResultPanelTest, WhatShowsWhenDecidedOrNot) {
    ResultPanelInput online;
    online.result = result(20, 0, "ok", MatchWinner::team0);
    online.rating = 1318;
    online.ratingDelta = -12;
    online.rank = PlayerRankView{.tier = "pro", .title = "Pro", .emoji = "💎", .placed = true};
    online.matchSummary = summaryView();
    online.canLeave = true;
    using V = std::vector<QString>;
    // With a rating, its change, a placed rank, a summary and leaving allowed, every part shows.
    EXPECT_EQ(partsOf(online), (V{"title", "reason", "points", "rule", "totals", "rating", "rank",
                                  "summaryRule", "summary", "buttons"}));

    ResultPanelInput tiebreak = online;
    tiebreak.result = result(20, 0, "ok", MatchWinner::tiebreak);
    // A tiebreak keeps the round parts but drops the rating, rank, summary and buttons, since the
    // match goes on.
    EXPECT_EQ(partsOf(tiebreak), (V{"title", "reason", "points", "rule", "totals"}));

    ResultPanelInput voidRound = online;
    voidRound.result = result(0, 0, "akwins", std::nullopt, true);
    // A tied akwins round also loses its reason and points rows.
    EXPECT_EQ(partsOf(voidRound), (V{"title", "rule", "totals"}));

    ResultPanelInput offline;  // no rating, no rank
    offline.result = result(0, 20, "ok", MatchWinner::team1);
    offline.matchSummary = summaryView();
    // rating is set but ratingDelta is not, so neither a rating row nor a rank row appears.
    offline.rating = 1200;  // a rating without its change shows no rating row
    EXPECT_EQ(partsOf(offline), (V{"title", "reason", "points", "rule", "totals", "summaryRule",
                                   "summary", "buttons"}));
}

TEST(ResultPanelTest, ButtonsAndScrimTakeTheTaps) {
    ResultPanelInput input;
    input.result = result(20, 0, "ok", MatchWinner::team0);
    input.canLeave = true;
    input.canStartNewMatch = true;
    ResultPanel panel(input);
    panel.layout(QRectF(0, 0, 600, 900), 900, frenchTexts);
    // Each button's centre must map to its own hit.
    EXPECT_EQ(panel.hitTest(panel.menuButton().center()), ResultPanel::Hit::menu);
    EXPECT_EQ(panel.hitTest(panel.newMatchButton().center()), ResultPanel::Hit::newMatch);
    EXPECT_LT(panel.menuButton().right(), panel.newMatchButton().left());  // "Menu" first
    // (5, 880) lies outside the panel but inside the laid-out area, so it hits the scrim; (700,
    // 10) lies outside the 600-wide area and hits nothing.
    EXPECT_EQ(panel.hitTest({5, 880}), ResultPanel::Hit::scrim);
    EXPECT_EQ(panel.hitTest({700, 10}), ResultPanel::Hit::none);
    EXPECT_DOUBLE_EQ(panel.panelRect().top(), 24);
    EXPECT_DOUBLE_EQ(panel.panelRect().left(), 32);
    // 536 is the 600-wide area less 32 on each side.
    EXPECT_DOUBLE_EQ(panel.panelRect().width(), 536);

    // Without onLeave there is no "Menu"; without onNewMatch the button shows but takes nothing.
    input.canLeave = false;
    input.canStartNewMatch = false;
    ResultPanel alone(input);
    alone.layout(QRectF(0, 0, 600, 900), 900, ar);
    EXPECT_TRUE(alone.menuButton().isEmpty());
    EXPECT_FALSE(alone.newMatchButton().isEmpty());
    // With canStartNewMatch false the button is still laid out, but a tap on it falls through to
    // the scrim.
    EXPECT_EQ(alone.hitTest(alone.newMatchButton().center()), ResultPanel::Hit::scrim);
}

TEST(ResultPanelTest, TallContentScrollsWithinTheScreenShare) {
    ResultPanelInput input;
    input.result = result(20, 0, "ok", MatchWinner::team0);
    input.canLeave = true;
    input.matchSummary = summaryView();
    input.matchSummary->insights.bestBid = BestBidMoment{1, "N", false, 40, 3};
    input.matchSummary->insights.longestStreak = StreakMoment{3, 4, 2};
    ResultPanel panel(input);
    panel.layout(QRectF(0, 0, 400, 500), 500, frenchTexts);
    // The extra moments make the content taller than the panel, whose height is capped at 0.78 ×
    // 500 = 390.
    EXPECT_DOUBLE_EQ(panel.panelRect().height(), 0.78 * 500);
    ASSERT_GT(panel.maxScroll(), 0);
    const QRectF before = panel.menuButton();
    // scrollBy clamps: a far overshoot stops at maxScroll, and the large negative step below stops
    // at 0.
    panel.scrollBy(10000);
    EXPECT_DOUBLE_EQ(panel.scrollOffset(), panel.maxScroll());
    // Scrolling moves the menu button up, unless it was not laid out before scrolling.
    EXPECT_TRUE(before.isEmpty() || panel.menuButton().top() < before.top());
    EXPECT_TRUE(panel.panelRect().contains(panel.menuButton().center()));
    panel.scrollBy(-20000);
    EXPECT_DOUBLE_EQ(panel.scrollOffset(), 0);
}

TEST(ResultPanelTest, PaintsInBothLanguages) {
    ResultPanelInput input;
    input.result = result(20, 0, "ok", MatchWinner::team0);
    input.rating = 1000;
    input.ratingDelta = 0;
    input.matchSummary = summaryView();
    for (const AppLocalizations* l10n : {static_cast<const AppLocalizations*>(&frenchTexts),
                                         static_cast<const AppLocalizations*>(&ar)}) {
        ResultPanel panel(input);
        // A high-density target: the cached panel is made at the target's pixel ratio.
        QImage image(1000, 1600, QImage::Format_ARGB32_Premultiplied);
        // 1000 x 1600 device pixels at ratio 2 match the 500 x 800 logical layout.
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        panel.layout(QRectF(0, 0, 500, 800), 800, *l10n);
        QPainter p(&image);
        panel.paint(p, VorlenTheme::classicCasino());
        p.end();
        // The scrim covers the whole table, the panel's felt its own area.
        EXPECT_GT(qAlpha(image.pixel(2, 790)), 0);
        // 200 device pixels below the panel's centre still lies within the panel, where the felt
        // is fully opaque.
        EXPECT_EQ(image.pixelColor(panel.panelRect().center().toPoint() + QPoint(0, 200)).alpha(),
                  255);
    }
}

// Moments come in a fixed order: player of the match, best bid, strongest card, longest streak.
// Names are wrapped in U+2068 and U+2069 so they keep their own direction inside the text around
// them.
TEST(MatchSummaryTest, CardsInOrderWithTheirTexts) {
    MatchSummaryView view = summaryView();
    view.insights.seats[2].bidsWon = 0;
    // The bid is seat 0's, so its card is marked mine; the A code with coinche shows as "TA
    // coinché".
    view.insights.bestBid = BestBidMoment{0, "A", true, 52, 4};
    view.insights.strongestCard = StrongestCardMoment{3, "HJ", 45, "H", 2};
    view.insights.longestStreak = StreakMoment{0, 5, 6};
    const auto cards = MatchSummary::cardsOf(view, frenchTexts);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].icon, QString::fromUtf8("⭐"));
    EXPECT_EQ(cards[0].label, "Homme du match");
    EXPECT_EQ(cards[0].title, QString::fromUtf8("\u2068Mariem\u2069"));
    EXPECT_EQ(cards[0].detail, QString::fromUtf8("9 plis · 140 points de cartes"));
    EXPECT_TRUE(cards[0].big);
    EXPECT_FALSE(cards[0].mine);
    EXPECT_EQ(cards[1].title, QString::fromUtf8("\u2068Vous\u2069 · TA coinché"));
    EXPECT_EQ(cards[1].detail, QString::fromUtf8("52 points marqués à la manche 4"));
    EXPECT_TRUE(cards[1].mine);
    // The card code HJ becomes a trailing card of hearts and jack, drawn next to the text.
    EXPECT_EQ(cards[2].trailing, (Card{Suit::coeur, Rank::J}));
    EXPECT_EQ(cards[2].detail, QString::fromUtf8("45 points de cartes raflés en un seul pli"));
    EXPECT_EQ(cards[3].detail, QString::fromUtf8("5 plis d'affilée sans être coupé"));
    EXPECT_TRUE(cards[3].mine);

    // At bidsWon 0 the French detail shows only tricks and units; with 2 bids won and 1 accusation
    // the Arabic detail adds both counts.
    view.insights.seats[2].bidsWon = 2;
    view.insights.seats[2].rightAccusations = 1;
    EXPECT_EQ(MatchSummary::cardsOf(view, ar)[0].detail,
              QString::fromUtf8("9 أبالٍ · 140 وحدة · وفّى بـ2 ضمانة · كشف 1 فوجة"));
}

TEST(MatchSummaryTest, TheViewersMomentsAreMarkedOnceWhateverTheirName) {
    MatchSummaryView view = summaryView();
    view.insights.mvpSeat = 0;
    view.insights.seats[0] = {.seat = 0, .tricks = 9, .units = 140};
    struct Case {
        const char* name;
        const AppLocalizations& l10n;
        const char* title;
    };
    // No suffix is added when the viewer's name is already the word for "you" in either language;
    // any other name gets "(vous)" or "(أنت)" in the texts' own language.
    const Case cases[] = {
        {"أنت", ar, "\u2068أنت\u2069"},
        {"أنت", frenchTexts, "\u2068أنت\u2069"},
        {"Vous", frenchTexts, "\u2068Vous\u2069"},
        {"Aïcha", frenchTexts, "\u2068Aïcha\u2069 (vous)"},
        {"Aïcha", ar, "\u2068Aïcha\u2069 (أنت)"},
    };
    for (const auto& c : cases) {
        view.names[0] = QString::fromUtf8(c.name);
        EXPECT_EQ(MatchSummary::cardsOf(view, c.l10n)[0].title, QString::fromUtf8(c.title))
            << c.name;
    }
}

TEST(MatchSummaryTest, OddInputsShowWhatTheyCan) {
    MatchSummaryView view = summaryView();
    view.insights.strongestCard = StrongestCardMoment{9, "Z1", 30, "H", 1};
    // Seats -1, 4 and 7 fall outside 0 to 3, so there is no player-of-the-match card and only the
    // strongest-card moment remains.
    for (const int mvp : {-1, 4, 7}) {
        view.insights.mvpSeat = mvp;
        const auto cards = MatchSummary::cardsOf(view, frenchTexts);
        ASSERT_EQ(cards.size(), 1u);  // no player of the match, the other moments stay
        EXPECT_EQ(cards[0].label, "Carte la plus forte");
        EXPECT_EQ(cards[0].trailing, std::nullopt);  // no card of the deck has that code
        // The fallback name follows the application language, as the summary view gives it.
        EXPECT_EQ(cards[0].title, QChar(0x2068) + tr2(u"Joueur", u"لاعب") + QChar(0x2069));
    }
    // Even with only these odd moments, the summary still takes some height in a 300-wide column.
    EXPECT_GT(MatchSummary(view, frenchTexts).heightFor(300), 0);
}

TEST(MatchSummaryTest, ContractNames) {
    // Each known bid code maps to its French name, and the unknown code X is shown as it stands.
    const std::pair<const char*, const char*> french[] = {
        {"A", "TA"},   {"N", "SA"},    {"T", "Trèfle"}, {"C", "Carreau"},
        {"H", "Cœur"}, {"S", "Pique"}, {"X", "X"}};
    for (const auto& [code, name] : french) {
        EXPECT_EQ(MatchSummary::bidName(code, false, frenchTexts), QString::fromUtf8(name));
    }
    // A coinched bid appends the coinche word to the bid's name.
    EXPECT_EQ(MatchSummary::bidName("S", true, frenchTexts), QString::fromUtf8("Pique coinché"));
    EXPECT_EQ(MatchSummary::bidName("A", true, ar), QString::fromUtf8("تو أكوينس"));
    EXPECT_EQ(MatchSummary::bidName("H", false, ar), QString::fromUtf8("كير"));
}

}  // namespace
}  // namespace vorlen
