// The bracket's grouping, names and drawing.
#include <QImage>
#include <QLabel>

#include <algorithm>

#include <limits>

#include "app/l10n/app_localizations.h"
#include "app/ui/competition/bracket_model.h"
#include "app/ui/competition/bracket_view.h"
#include "app/ui/competition/tournament_texts.h"
#include "app/ui/competition/tournaments_screen.h"
#include "app/ui/kit/navigator.h"
#include "tests/app/ui/competition/competition_fixture.h"

namespace vorlen::test {
namespace {

// Builds a match of `round` and `index` with four seats, each named "P<round>.<index>.<seat>" so
// that no two seats in a test share a name; `winner`, when given, is the winning team, and without
// it the match is undecided.
BracketMatchView match(qint64 round, qint64 index, std::optional<qint64> winner = {}) {
    BracketMatchView m;
    m.round = round;
    m.index = index;
    for (int seat = 0; seat < 4; ++seat)
        m.seats.append(
            {false, QStringLiteral("P%1.%2.%3").arg(round).arg(index).arg(seat), {}, false});
    m.winnerTeam = winner;
    return m;
}

using BracketTest = CompetitionTest;

// Each case feeds matches and round records to buildBracket, then compares, round by round, the
// name for the round's full size, how many cards are drawn, whether progress is told, and whether
// the final counts as formed.
TEST_F(BracketTest, RoundsAreGroupedNamedAndTold) {
    struct Case {
        const char* name;
        QList<BracketMatchView> matches;
        QList<RoundInfoView> info;
        QStringList names;
        QList<qsizetype> shown;
        QList<bool> progress;
        bool finalFormed;
    };
    // Records read as {round, matches, created, finished}. In "a round known by its record only",
    // round 2 has a record but no match, so it becomes a second round with no cards but with
    // progress. With no record, a round tells no progress. A record of eight matches names the
    // round by eight even when only one is received. Three matches make no known size and get the
    // plain "Tour".
    const Case cases[] = {
        {"nothing yet", {}, {}, {}, {}, {}, false},
        {"four matches, no records",
         {match(1, 0), match(1, 1), match(1, 2), match(1, 3)},
         {},
         {"Quart de finale"},
         {4},
         {false},
         false},
        {"a round known by its record only",
         {match(1, 0, 0), match(1, 1, 1)},
         {{2, 2, 2, 0}},
         {"Demi-finale", "Demi-finale"},
         {2, 0},
         {false, true},
         false},
        {"only the user's match of eight",
         {match(0, 5)},
         {{0, 8, 8, 3}},
         {"Seizièmes (16)"},
         {1},
         {true},
         false},
        {"the final decided",
         {match(0, 0, 0), match(0, 1, 1), match(1, 0, 0)},
         {},
         {"Demi-finale", "Finale"},
         {2, 1},
         {false, false},
         true},
        {"a round of three",
         {match(0, 0), match(0, 1), match(0, 2)},
         {},
         {"Tour"},
         {3},
         {false},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model per case, so nothing carries over from the case before.
        const BracketModel model = buildBracket(c.matches, c.info);
        QStringList names;
        QList<qsizetype> shownCounts;
        QList<bool> progress;
        for (const BracketRound& round : model.rounds) {
            names << roundName(round.fullSize);
            shownCounts << round.matches.size();
            progress << round.progress.has_value();
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(shownCounts, c.shown);
        EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(model.finalFormed, c.finalFormed);
    }
    // A round's size comes from the server: twice the largest is no number; it stops there.
    const qint64 kLargest = std::numeric_limits<qint64>::max();
    // The name prints twice the given size: 2^61 prints 2^62. Doubling 2^62 or the largest qint64
    // would overflow, so the printed number is held at the largest qint64.
    EXPECT_EQ(roundName(qint64{1} << 61), QStringLiteral("Seizièmes (%1)").arg(qint64{1} << 62));
    for (const qint64 huge : {qint64{1} << 62, kLargest})
        EXPECT_EQ(roundName(huge), QStringLiteral("Seizièmes (%1)").arg(kLargest));
    // Round numbers come from the server: the lowest one has no round before it.
    const qint64 kLowest = std::numeric_limits<qint64>::min();
    // Two adjacent round numbers starting at the lowest qint64 still make exactly two rounds.
    EXPECT_EQ(buildBracket({match(kLowest, 0), match(kLowest + 1, 0)}, {}).rounds.size(), 2U);
    // Matches received out of order are drawn by index.
    const BracketModel model = buildBracket({match(0, 3), match(0, 1), match(0, 2)}, {});
    // Received as 3, 1, 2, the matches are drawn 1, 2, 3.
    EXPECT_EQ(model.rounds[0].matches[0].index, 1);
    EXPECT_EQ(model.rounds[0].matches[2].index, 3);
}

TEST_F(BracketTest, ABracketBeyondAnyCupIsCut) {
    // Thousands of matches and rounds would each become a card: the screen froze for seconds.
    QList<BracketMatchView> matches;
    // The indexes are added from 299 down to 0, so the kept cards only start at 0 if the matches
    // are ordered before the cut.
    for (int i = 0; i < 300; ++i) matches << match(1, 299 - i);
    matches << match(2, 0) << match(2, 1);
    QList<RoundInfoView> info;
    // Records for rounds 3 to 999, each of one match, created, not finished: far more rounds than
    // the model keeps.
    for (int round = 3; round < 1000; ++round) info.append({round, 1, 1, 0});
    const BracketModel model = buildBracket(matches, info);
    // Both the rounds and the total cards stop at the model's limits.
    ASSERT_EQ(model.rounds.size(), BracketModel::kMostRounds);
    qsizetype cards = 0;
    for (const BracketRound& round : model.rounds) cards += round.matches.size();
    EXPECT_EQ(cards, BracketModel::kMostMatches);
    EXPECT_EQ(model.rounds[0].matches.front().index, 0);  // the first ones, in order
    // Round 1 spends the whole card budget, so the two matches of round 2 get no card; the round
    // is still kept.
    EXPECT_TRUE(model.rounds[1].matches.isEmpty());
    // Told by the last round received, not the last one kept.
    EXPECT_TRUE(model.finalFormed);
    // A later round of two matches means the last record is no longer a single match, so the final
    // is not formed.
    info.append({1000, 2, 2, 0});
    EXPECT_FALSE(buildBracket(matches, info).finalFormed);
}

// A cup being played: four quarter-finals shown (one decided with long names, one live with the
// user), one semi-final formed of two and none of it shown.
constexpr const char* kPlaying = R"({"phase": "playing", "entryFee": 50, "size": 16,
    "pool": 800, "registered": true, "players": [], "events": [],
    "bracket": [
      {"round": 0, "index": 2, "seats": [{"bot": true}, {"name": "B1"}, {"bot": true},
                                        {"name": "B3"}]},
      {"round": 0, "index": 0, "winnerTeam": 0,
       "seats": [{"name": "Mohamed Lemine Ould Ahmed"}, {"name": "Sidi Mohamed Ould Cheikh"},
                 {"name": "Aminetou Mint Abdallahi"}, {"name": "El Hacen Ould Mohamed Salem"}]},
      {"round": 0, "index": 1, "live": true,
       "seats": [{"name": "Ali", "you": true}, {"name": "C1"}, {"name": "C2"}, {"name": "C3"}]},
      {"round": 0, "index": 3, "seats": [{"name": "D0"}, {"name": "D1"}]}],
    "roundsInfo": [{"round": 0, "matches": 4, "created": 4, "finished": 1},
                   {"round": 1, "matches": 2, "created": 1, "finished": 0}]})";

// How many pixels of `image` inside `box` are close to `colour`.
int inkOf(const QImage& image, const QRect& box, const QColor& colour) {
    // A pixel counts when the distances of its red, green and blue add up to less than 60. A pixel
    // 20 off in each channel sums to 60 and is not counted. QRect's right and bottom are
    // inclusive, hence `<=`.
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) +
                    qAbs(c.blue() - colour.blue()) <
                60)
                ++count;
        }
    }
    return count;
}

TEST_F(BracketTest, TheBracketIsAColumnThatFitsAPhone) {
    FakeBackend backend;
    // Every tournament read gets kPlaying.
    backend.on("GET", "/me/tournament", ok(kPlaying));
    signIn(backend.config(), QStringLiteral("tok"), QStringLiteral("u1"), QStringLiteral("Ali"));
    // Arabic runs right to left, so each position check below is mirrored for it.
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "fr");
        settings.setLocale(arabic ? QStringLiteral("ar") : QStringLiteral("fr"));
        auto* screen = new TournamentsScreen(frame.scope(), std::chrono::milliseconds(3000));
        navigator().setRoot(screen);
        ASSERT_TRUE(until([&] { return shown<QWidget>("cup.bracket") != nullptr; }));
        auto* bracket = shown<QWidget>("cup.bracket");

        // Top to bottom: the round's name, its cards, the next round's name and progress, the note.
        QList<QWidget*> items;
        // Only the bracket's direct children that are visible, sorted by their top edge, give the
        // column's order as read.
        for (QWidget* child : bracket->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible()) items << child;
        std::sort(items.begin(), items.end(),
                  [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        QStringList order;
        QStringList texts;
        for (QWidget* item : items) {
            // The part of the object name after its second dot names the kind of item.
            order << item->objectName().section(u'.', 2);
            if (auto* label = qobject_cast<QLabel*>(item)) texts << label->text();
        }
        // kPlaying lists only round-0 matches; round 1 is known only by its record, so it shows
        // just its name and progress, with no cards.
        EXPECT_EQ(order, (QStringList{"round", "match", "match", "match", "match", "round",
                                      "progress", "note"}));
        const QStringList names =
            arabic ? QStringList{QStringLiteral("ربع النهائيّ"), QStringLiteral("نصف النهائيّ")}
                   : QStringList{"Quart de finale", "Demi-finale"};
        EXPECT_EQ(texts, names);
        // The seventh item is round 1's progress; its record has 2 matches and 0 finished.
        const auto* progress = items[6]->findChild<QLabel*>();
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->text(), arabic ? QStringLiteral("حُسمت 0 من 2 مباراة")
                                           : QStringLiteral("0 matchs sur 2 terminés"));

        // Every card stands inside the phone's width, every seat inside its side.
        for (QWidget* item : items) {
            // Each item's box is mapped into the frame, whose width stands for the phone's.
            const QRect box(item->mapTo(&frame, QPoint()), item->size());
            EXPECT_GE(box.left(), 0) << item->objectName().toStdString();
            EXPECT_LE(box.right(), frame.width() - 1) << item->objectName().toStdString();
        }
        const QList<BracketSide*> sides = bracket->findChildren<BracketSide*>();
        // Four cards with two sides each.
        ASSERT_EQ(sides.size(), 8);
        for (BracketSide* side : sides) {
            // place() lays the seats out for the side's current width; every label must fit inside
            // it.
            for (const BracketSide::Placed& seat : side->place(side->width())) {
                EXPECT_GE(seat.label.left(), 0);
                EXPECT_LE(seat.label.right(), side->width());
                EXPECT_LE(seat.label.bottom(), side->height());
            }
        }

        // The decided match: its long names wrap over two lines; the winners' trophy stands at
        // the reading start, the losers have none.
        QWidget* decided = items[1];
        const QList<BracketSide*> pair = decided->findChildren<BracketSide*>();
        ASSERT_EQ(pair.size(), 2);
        BracketSide* winners = pair[0];
        BracketSide* losers = pair[1];
        // Long names wrap, so the side is at least two lines tall.
        EXPECT_GE(winners->height(), 2 * BracketSide::kLine);
        const QColor gold = VorlenTheme::of(winners).goldLight;
        const int t = int(BracketSide::kTrophy);
        const QImage won = winners->grab().toImage();
        // A trophy-sized square, vertically centred at the reading start: left in French, right in
        // Arabic. `end` is its mirror.
        const QRect start(arabic ? winners->width() - t : 0, (winners->height() - t) / 2, t, t);
        const QRect end(arabic ? 0 : winners->width() - t, start.top(), t, t);
        EXPECT_GT(inkOf(won, start, gold), 10);
        EXPECT_EQ(inkOf(won, end, gold), 0);
        const QImage lost = losers->grab().toImage();
        EXPECT_EQ(inkOf(lost, QRect(QPoint(), lost.size()), gold), 0);
        // Back to the first screen, settled, so the next language starts on a new screen.
        navigator().popUntilFirst();
        settle();
    }
}

TEST_F(BracketTest, TimesAndChampionsAreWritten) {
    const std::pair<qint64, const char*> times[] = {
        {0, "0:00"}, {59, "0:59"}, {605, "10:05"}, {3725, "62:05"}};
    // Minutes are not folded into hours: 3725 s is 62 min 5 s, written "62:05".
    for (const auto& [seconds, text] : times) EXPECT_EQ(minutesSeconds(seconds), text);
    const std::pair<qint64, const char*> events[] = {{59, "0:59"},
                                                     {3599, "59:59"},
                                                     {3600, "1 h 0 min"},
                                                     {5430, "1 h 30 min"},
                                                     {25 * 3600, "25 h 0 min"}};
    // From 3600 s on, the countdown switches to hours and minutes, and leftover seconds are
    // dropped: 5430 s is 1 h 30 min 30 s, written "1 h 30 min".
    for (const auto& [seconds, text] : events) EXPECT_EQ(eventCountdown(seconds), text);
    settings.setLocale(QStringLiteral("ar"));
    settle();
    // The units follow the locale.
    EXPECT_EQ(eventCountdown(5430), QStringLiteral("1 س 30 د"));
    // Direction marks are stripped so the joined line compares as it reads.
    EXPECT_EQ(bare(championsLine({{QStringLiteral("A"), 120}, {QStringLiteral("B"), 80}})),
              QStringLiteral("A (+120💎) · B (+80💎)"));
}

}  // namespace
}  // namespace vorlen::test
