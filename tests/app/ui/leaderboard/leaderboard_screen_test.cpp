/*
 * Drives the leaderboard screen against a seeded back end or scripted replies, and checks what it
 * shows. That covers the podium of the first three, the rows that follow, the state view's message
 * and retry button for each failure, and how many rows and avatar pictures a long ranking makes.
 * LeaderboardTest opens the screen and waits for its body to leave the loading state. Later steps
 * reach the same body again through the retry button, reload or the list's refresh.
 */
#include "app/ui/leaderboard/leaderboard_screen.h"

#include <QScrollBar>
#include <QSet>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_list_page.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/leaderboard/leader_podium.h"
#include "app/ui/leaderboard/leader_row.h"
#include "app/ui/players/player_avatar.h"
#include "tests/support/community_screen_fixture.h"
#include "tests/support/session_fixture.h"

namespace vorlen {
namespace {

class LeaderboardTest : public test::CommunityScreenTest {
protected:
    // Waits until the body leaves Loading, so callers read a settled state. The wait's result is
    // only expected, not asserted, so a timeout still returns the board.
    LeaderboardScreen* openBoard() {
        board = open(new LeaderboardScreen(frame.scope()));
        EXPECT_TRUE(until([&] { return state() != StateView::State::Loading; }));
        return board;
    }
    StateView::State state() const { return board->page()->body()->state(); }
    QString message() const { return board->page()->body()->message(); }

    // The colour painted at the centre of a place's medal.
    QColor medalAt(int place) const {
        LeaderPodium* podium = board->podium();
        // Left of the number, where the gradient is nearly the medal's own colour.
        const QRectF disc = podium->disc(place);
        // The point is 8 pixels in from the disc's left edge and 10 below its centre, away from
        // the printed number.
        return podium->grab().toImage().pixelColor(
            QPointF(disc.left() + 8, disc.center().y() + 10).toPoint());
    }

    LeaderboardScreen* board = nullptr;
};

TEST_F(LeaderboardTest, ThePodiumHoldsTheFirstThreeAndTheUsersOwnRowFollows) {
    signIn(QStringLiteral("u1"));
    openBoard();
    ASSERT_EQ(state(), StateView::State::Content);
    // Eight entries: three on the podium and five rows for places 4 to 8.
    ASSERT_EQ(board->entries().size(), 8);
    ASSERT_NE(board->podium(), nullptr);
    EXPECT_EQ(board->entries()[0].playerId, "u8");
    const QList<LeaderRow*> rows = board->rows();
    ASSERT_EQ(rows.size(), 5);
    // The signed-in player, fourth, opens the rows.
    EXPECT_EQ(rows[0]->entry().playerId, "u1");
    EXPECT_EQ(rows[0]->entry().position, 4);
    EXPECT_EQ(rows[0]->name()->text(), QStringLiteral(u"أحمد ولد محمد"));
    EXPECT_EQ(rows[0]->statistics()->text(), QStringLiteral(u"%1 مباراة · %2 فوز")
                                                 .arg(rows[0]->entry().matches)
                                                 .arg(rows[0]->entry().wins));
    EXPECT_EQ(rows.last()->entry().position, 8);

    // Right to left: second, first, third from the right; the painted medals agree.
    LeaderPodium* podium = board->podium();
    // Right to left, place 2's column lies right of place 1's, which lies right of place 3's.
    EXPECT_GT(podium->column(1).left(), podium->column(0).left());
    EXPECT_GT(podium->column(0).left(), podium->column(2).left());
    // Pedestals shrink from first to third but share one bottom edge.
    EXPECT_GT(podium->pedestal(0).height(), podium->pedestal(1).height());
    EXPECT_GT(podium->pedestal(1).height(), podium->pedestal(2).height());
    EXPECT_EQ(podium->pedestal(0).bottom(), podium->pedestal(2).bottom());
    for (int place = 0; place < 3; ++place) {
        const QColor painted = medalAt(place), medal = LeaderPodium::kPlaces[place].medal;
        // Each channel may differ from the medal's by less than 30, since the sampled spot is only
        // nearly the medal's own colour.
        EXPECT_LT(std::max({std::abs(painted.red() - medal.red()),
                            std::abs(painted.green() - medal.green()),
                            std::abs(painted.blue() - medal.blue())}),
                  30)
            << place << " " << painted.name().toStdString();
    }

    // In French the rows are built again, left to right.
    const LeaderEntry own = rows[0]->entry();
    // Switching to French rebuilds the podium, so the pointer is fetched again before the columns
    // are compared.
    useLanguage(true);
    settle();
    podium = board->podium();
    EXPECT_LT(podium->column(1).left(), podium->column(0).left());
    EXPECT_EQ(board->rows()[0]->statistics()->text(),
              QStringLiteral("%1 parties · %2 victoires").arg(own.matches).arg(own.wins));
    EXPECT_EQ(board->page()->topBar()->titleLabel()->text(), "Classement");
}

struct ScriptedCase {
    const char* name;
    test::ScriptedReply reply;
    StateView::State state;
    const char16_t* message;  // in Arabic
    bool retry;
};

TEST_F(LeaderboardTest, EveryFailureEndsInItsTextWithARetryNeverInASpinner) {
    useScripted();
    // The cases run in order on one screen. The first opens it and each later one clicks retry, so
    // every failure is reached from the state the previous case left. A server error shows its own
    // text as sent, markup and all.
    const ScriptedCase cases[] = {
        {"server word", test::ScriptedReply::json(503, R"({"error": "board_<b>down</b>"})"),
         StateView::State::Error, u"board_<b>down</b>", true},
        {"unreadable reply", test::ok(R"({"entries": "many"})"), StateView::State::Error,
         u"تعذّر جلب التصنيف", true},
        {"no answer", test::ScriptedReply::drop(), StateView::State::Error, u"تعذّر الاتصال بالخادم",
         true},
        {"nobody yet", test::ok(R"({})"), StateView::State::Empty,
         u"لا تصنيف بعد — العب مباريات أونلاين لتظهر هنا.", true},
    };
    for (const ScriptedCase& c : cases) {
        backend.on("GET", "/leaderboard", c.reply);
        if (board) {
            click(board->page()->body()->retryButton());
            // Right after the click, before the reply arrives, the body is back in Loading.
            EXPECT_EQ(state(), StateView::State::Loading) << c.name;
            ASSERT_TRUE(until([&] { return state() != StateView::State::Loading; })) << c.name;
        } else {
            openBoard();
        }
        EXPECT_EQ(state(), c.state) << c.name;
        EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.name;
        EXPECT_EQ(board->page()->body()->retryButton()->isVisible(), c.retry) << c.name;
        // The retry label is the same in every state, Empty included.
        EXPECT_EQ(board->page()->body()->retryButton()->text(), QStringLiteral(u"إعادة المحاولة"));
    }
    // The leaderboard is public: no token goes with it.
    for (const auto& request : backend.requests())
        EXPECT_TRUE(request.header("authorization").isNull());
}

TEST_F(LeaderboardTest, RowsFollowTheListOrderWithTheirNamesAndBadges) {
    useScripted();
    // Two entries: no podium; the positions are the list order whatever the server says.
    backend.on("GET", "/leaderboard", test::ok(R"({"entries": [
        {"playerId": "a", "displayName": "", "position": 9, "rating": 1500, "matches": 12, "wins": 7,
         "rank": {"tier": "pro", "title": "Pro", "emoji": "🔥", "placed": true}},
        {"playerId": "b", "displayName": "  ", "rating": 1400,
         "rank": {"tier": "pro", "title": "Pro", "emoji": "🔥", "placed": false}}]})"));
    openBoard();
    EXPECT_EQ(board->podium(), nullptr);
    QList<LeaderRow*> rows = board->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->entry().position, 1);
    EXPECT_EQ(rows[1]->entry().position, 2);
    EXPECT_EQ(rows[0]->name()->text(), QStringLiteral(u"لاعب"));  // empty
    EXPECT_EQ(rows[1]->name()->text(), "  ");                     // blank stays blank
    EXPECT_NE(rows[0]->rankBadge(), nullptr);
    EXPECT_EQ(rows[1]->rankBadge(), nullptr);  // not placed

    // Three entries: the podium alone. The pull shows the body's spinner until the answer.
    backend.on("GET", "/leaderboard", test::ok(R"({"entries": [
        {"playerId": "a", "displayName": "<b>Aly</b>", "rating": 3},
        {"playerId": "b", "displayName": "Bâ", "rating": 2},
        {"playerId": "c", "displayName": "Cheikh", "rating": 1}]})"));
    board->page()->list()->requestRefresh();
    settle();
    EXPECT_EQ(state(), StateView::State::Loading);
    EXPECT_FALSE(board->page()->list()->refreshing());
    ASSERT_TRUE(until([&] { return state() == StateView::State::Content; }));
    ASSERT_NE(board->podium(), nullptr);
    // With exactly three entries, all of them sit on the podium and no row is left.
    EXPECT_TRUE(board->rows().isEmpty());
    EXPECT_EQ(LeaderPodium::nameOf(board->entries()[0]), "<b>Aly</b>");  // painted as typed
}

// A ranking of any length: rows are made as they scroll into view, and pictures are asked for
// only for the avatars on screen.
TEST_F(LeaderboardTest, ALongRankingMakesTheRowsShownAndAsksOnlyTheirPictures) {
    useScripted();
    QByteArray empty = "{}";
    // Worked example: three copies give "{}{}{}", and replacing each "}{" gives "{},{},{}", a
    // valid array of empty entries. Here there are 10000 of them.
    backend.on("GET", "/leaderboard",
               test::ok("{\"entries\": [" + empty.repeated(10000).replace("}{", "},{") + "]}"));
    openBoard();
    ASSERT_EQ(board->entries().size(), 10000);
    // Only the rows near the viewport are built, at most two batches of ListView::kBatch, though
    // all 10000 entries are loaded.
    EXPECT_LE(board->rows().size(), 2 * ListView::kBatch);

    QByteArray entries;
    for (int i = 0; i < 1000; ++i) {
        entries += QStringLiteral(R"({"playerId": "p%1", "avatarUrl": "/avatars/p%1.png"},)")
                       .arg(i)
                       .toUtf8();
    }
    // Drops the trailing comma after the last entry so the array parses.
    entries.chop(1);
    backend.on("GET", "/leaderboard", test::ok("{\"entries\": [" + entries + "]}"));
    // reload reads the new reply of 1000 entries, each with its own avatar path p0 to p999.
    board->reload();
    ASSERT_TRUE(until([&] { return board->entries().size() == 1000; }));
    const auto asked = [&] {
        QSet<QByteArray> paths;
        for (const auto& request : backend.requests())
            if (request.path.startsWith("/avatars/")) paths << request.path;
        return paths;
    };
    const auto shown = [&] {
        QSet<QByteArray> paths;
        for (PlayerAvatarWidget* avatar : board->findChildren<PlayerAvatarWidget*>())
            if (!avatar->visibleRegion().isEmpty()) paths << avatar->spec().avatarUrl.toUtf8();
        return paths;
    };
    ListView* list = board->page()->list();
    QSet<QByteArray> everShown;
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(until([&] {
            everShown += shown();
            // QSet::contains with a set is true when every shown path is among those asked. The
            // wait therefore ends once each visible avatar has requested its picture, while
            // everShown gathers the shown paths on every poll.
            return asked().contains(shown());
        })) << page;
        EXPECT_GE(shown().size(), 4);
        // Every picture asked for belongs to an avatar that has been on screen.
        EXPECT_TRUE(everShown.contains(asked())) << page;
        // Scrolls by one viewport height, so each of the three passes brings further rows into
        // view.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + list->height());
        settle();
    }
    // After three pages, the rows for the whole list have still not all been built.
    EXPECT_LT(board->rows().size(), 1000);
}

}  // namespace
}  // namespace vorlen
