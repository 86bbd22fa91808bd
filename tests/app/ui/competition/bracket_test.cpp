// The bracket's grouping, names and drawing.
#include <QImage>
#include <QPainter>

#include <limits>

#include "app/l10n/app_localizations.h"
#include "app/ui/competition/bracket_model.h"
#include "app/ui/competition/bracket_view.h"
#include "app/ui/competition/tournament_texts.h"
#include "tests/app/ui/competition/competition_fixture.h"

namespace vorlen::test {
namespace {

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
    // Round numbers come from the server: the lowest one has no round before it.
    const qint64 kLowest = std::numeric_limits<qint64>::min();
    EXPECT_EQ(buildBracket({match(kLowest, 0), match(kLowest + 1, 0)}, {}).rounds.size(), 2U);
    // Matches received out of order are drawn by index.
    const BracketModel model = buildBracket({match(0, 3), match(0, 1), match(0, 2)}, {});
    EXPECT_EQ(model.rounds[0].matches[0].index, 1);
    EXPECT_EQ(model.rounds[0].matches[2].index, 3);
}

TEST_F(BracketTest, TheFirstRoundStandsAtTheReadingStart) {
    // Sixteen teams: eight first-round matches, the first four of the next round formed.
    QList<BracketMatchView> matches;
    for (int i = 0; i < 8; ++i) matches.append(match(0, i, 0));
    for (int i = 0; i < 4; ++i) matches.append(match(1, i));
    const BracketModel model = buildBracket(matches, {});
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "fr");
        settings.setLocale(arabic ? QStringLiteral("ar") : QStringLiteral("fr"));
        settle();
        BracketView view(model);
        view.setParent(&frame);
        view.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        view.resize(view.sizeHint());
        const BracketGeometry g = view.geometry();
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view.render(&image, {}, {}, QWidget::RenderFlags());
        // At the height of the first card only the first round is painted: the second round's
        // first match sits between its two.
        const QRectF first = g.matches[0][0];
        const int y = int(first.top() + 12);
        const int firstX = int(first.center().x());
        const int secondX = int(g.matches[1][0].center().x());
        EXPECT_GT(qAlpha(image.pixel(firstX, y)), 200);
        EXPECT_EQ(qAlpha(image.pixel(secondX, y)), 0);
        if (arabic) {
            EXPECT_GT(firstX, secondX);
            EXPECT_GT(firstX, view.width() / 2);
        } else {
            EXPECT_LT(firstX, secondX);
            EXPECT_LT(firstX, view.width() / 2);
        }
        // The line from the first two matches reaches the next round's card.
        const QRectF next = g.matches[1][0];
        const int lineX =
            int((arabic ? next.right() + first.left() : first.right() + next.left()) / 2);
        EXPECT_GT(qAlpha(image.pixel(lineX, int(next.center().y()))), 40);
        view.setParent(nullptr);
    }
}

TEST_F(BracketTest, TimesAndChampionsAreWritten) {
    const std::pair<qint64, const char*> times[] = {
        {0, "0:00"}, {59, "0:59"}, {605, "10:05"}, {3725, "62:05"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(minutesSeconds(seconds), text);
    const std::pair<qint64, const char*> events[] = {{59, "0:59"},
                                                     {3599, "59:59"},
                                                     {3600, "1 h 0 min"},
                                                     {5430, "1 h 30 min"},
                                                     {25 * 3600, "25 h 0 min"}};
    for (const auto& [seconds, text] : events) EXPECT_EQ(eventCountdown(seconds), text);
    settings.setLocale(QStringLiteral("ar"));
    settle();
    EXPECT_EQ(eventCountdown(5430), QStringLiteral("1 س 30 د"));
    EXPECT_EQ(bare(championsLine({{QStringLiteral("A"), 120}, {QStringLiteral("B"), 80}})),
              QStringLiteral("A (+120💎) · B (+80💎)"));
}

}  // namespace
}  // namespace vorlen::test
