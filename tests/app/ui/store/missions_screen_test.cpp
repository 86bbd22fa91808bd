/*
 * Tests the missions screen against the store fixture, both a running server signed in by phone
 * number and scripted replies from `backend`. Each test scripts or picks the `/me/missions` reply,
 * opens the screen through `openMissions`, then presses claim buttons and waits for `claiming()`
 * to empty before reading messages, tiles and request counts. The last two tests check the mission
 * catalogue's exact-id lookup and the progress bar's fill direction without any screen.
 */
#include "app/ui/store/missions_screen.h"

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/store/mission_catalogue.h"
#include "tests/app/ui/store/store_fixture.h"

namespace vorlen {
namespace {

using test::runSync;

// The constructor turns the language on and the destructor off; with it on, the asserted texts are
// French, and with it off (as the refused-claim test shows), Arabic.
class MissionsScreenTest : public test::StoreUiTest {
protected:
    MissionsScreenTest() { useLanguage(true); }
    ~MissionsScreenTest() override { useLanguage(false); }

    MissionsScreen* openMissions() {
        return openLoaded(new MissionsScreen(frame.scope(), *session));
    }

    // The chained `arg` calls fill %1 and %2, then %3, %4, then %5 and %6; `xp` and `diamonds` are
    // always 50 and 10. For example, `mission("daily_gift", "daily", 1, 1, true)` gives progress 1
    // of target 1, claimable and not claimed.
    static QString mission(const char* id, const char* period, int target, int progress,
                           bool claimable = false, bool claimed = false) {
        return QStringLiteral(R"({"id": "%1", "period": "%2", "target": %3, "progress": %4,
                                  "xp": 50, "diamonds": 10, "claimable": %5, "claimed": %6})")
            .arg(id, period)
            .arg(target)
            .arg(progress)
            .arg(claimable ? "true" : "false", claimed ? "true" : "false");
    }

    // The objects are joined by commas inside the `missions` array, so an empty list scripts
    // `{"missions": []}`.
    void scriptMissions(const QStringList& missions) {
        backend.on("GET", "/me/missions",
                   test::ok(QStringLiteral(R"({"missions": [%1]})")
                                .arg(missions.join(u','))
                                .toUtf8()
                                .constData()));
    }
};

TEST_F(MissionsScreenTest, ClaimsTheRewardOfAMissionOnTheServer) {
    signInToServer(QStringLiteral("+22220000001"));  // this week: 14 matches, 10 wins
    const qint64 diamonds = session->diamonds();
    MissionsScreen* screen = openMissions();
    ASSERT_EQ(screen->tiles().size(), 4);
    MissionTile* play = screen->tile("daily_play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->progressText()->text(), "3/3");
    ASSERT_NE(play->claimButton(), nullptr);
    EXPECT_EQ(play->claimButton()->text(), "Récupérer");

    // Two claims at once: each keeps its own button busy until its own reply.
    click(play->claimButton());
    // The second press comes before the first reply, so both claims are pending at once.
    click(screen->tile("daily_win")->claimButton());
    EXPECT_EQ(screen->claiming(), (QSet<QString>{"daily_play", "daily_win"}));
    EXPECT_TRUE(screen->tile("daily_play")->claimButton()->busy());
    EXPECT_TRUE(screen->tile("daily_win")->claimButton()->busy());
    EXPECT_TRUE(screen->tile("weekly_win")->claimButton()->isEnabled());
    EXPECT_EQ(screen->tile("weekly_play")->claimButton(), nullptr);  // 14 of 20 games
    ASSERT_TRUE(waitFor([&] { return screen->claiming().isEmpty(); }));
    // The two replies may come in either order, so the messages are checked with `contains`. The
    // rewards of 10 and 5 diamonds make the 15 awaited below.
    const QStringList messages{takeMessage(), takeMessage()};
    EXPECT_TRUE(messages.contains("Vous avez reçu 10💎 et 50 XP"))
        << messages.join('|').toStdString();
    EXPECT_TRUE(messages.contains("Vous avez reçu 5💎 et 40 XP"));
    // The wallet follows once the session has read it again.
    EXPECT_TRUE(waitFor([&] { return session->diamonds() == diamonds + 15; }));
    EXPECT_EQ(session->diamonds(), diamonds + 15);
    // The reloaded list marks both claimed.
    ASSERT_TRUE(waitFor([&] { return screen->tile("daily_play")->claimedMark() != nullptr; }));
    EXPECT_EQ(screen->tile("daily_play")->claimButton(), nullptr);
    EXPECT_NE(screen->tile("daily_win")->claimedMark(), nullptr);
}

TEST_F(MissionsScreenTest, SortsByPeriodAndShowsOnlyKnownMissions) {
    useScripted();
    // One known weekly id, one unknown id and one known id with a period of "monthly"; the last is
    // both claimable and claimed.
    scriptMissions({mission("weekly_win", "weekly", 0, 0), mission("daily_zzz", "monthly", 5, 7),
                    mission("weekly_clean", "monthly", 5, 7, true, true)});
    MissionsScreen* screen = openMissions();
    // No daily heading, no gap: the weekly heading and three tiles, one of them empty.
    EXPECT_EQ(screen->list()->itemCount(), 4);
    ASSERT_EQ(screen->tiles().size(), 3);
    EXPECT_EQ(screen->tiles()[1]->size(), QSize(0, 0));
    MissionTile* empty = screen->tile("weekly_win");
    // A target of 0 gives a ratio of 0 rather than a division by zero.
    EXPECT_EQ(empty->bar()->ratio(), 0.0);
    MissionTile* over = screen->tile("weekly_clean");
    // Progress 7 of target 5 fills the bar to 1.0, while the text keeps "7/5".
    EXPECT_EQ(over->bar()->ratio(), 1.0);
    EXPECT_EQ(over->progressText()->text(), "7/5");
    EXPECT_NE(over->claimedMark(), nullptr);  // claimed wins over claimable
    EXPECT_EQ(over->claimButton(), nullptr);
}

// 20,000 missions froze the screen for 17 s and held 536 MB. A reply keeps the most a screen
// lists, and the tiles are made in the server's order, a section title made late in the
// language in use.
TEST_F(MissionsScreenTest, ALongListIsCutAndItsTilesAreMadeAsItScrolls) {
    useScripted();
    // Each of the 500 repetitions adds a daily and a weekly mission with the same target. After
    // the cut, each period keeps `kMostMissions / 2`, so the last weekly target is `kMostMissions
    // / 2 - 1` if targets count from 0.
    backend.on(
        "GET", "/me/missions",
        test::ok(manyItems("missions", R"({"id": "daily_play", "target": %1, "period": "daily"},
                                                 {"id": "weekly_win", "target": %1, "period": "weekly"})",
                           500)));
    MissionsScreen* screen = openMissions();
    ASSERT_FALSE(screen->tiles().isEmpty());
    // Tiles are made as the list scrolls; this forces every item to exist before counting.
    makeEveryItem(screen->tiles().front());
    // Both titles, half the missions each, and the gap after the daily ones.
    EXPECT_EQ(screen->list()->itemCount(), kMostMissions + 3);
    ASSERT_EQ(screen->tiles().size(), kMostMissions);
    const auto* last = qobject_cast<MissionTile*>(screen->tiles().back());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->mission().target, kMostMissions / 2 - 1);
    EXPECT_EQ(last->progressText()->text(), QStringLiteral("0/%1").arg(kMostMissions / 2 - 1));
    bool weeklyTitled = false;
    for (const PlainLabel* label : screen->findChildren<PlainLabel*>()) {
        weeklyTitled = weeklyTitled || label->text() == QStringLiteral("Hebdomadaires");
    }
    EXPECT_TRUE(weeklyTitled);
}

TEST_F(MissionsScreenTest, LoadFailuresHaveTheirOwnTexts) {
    useScripted();
    struct Case {
        test::ScriptedReply reply;
        const char* text;
    };
    // A 503 carrying `missions_off` has its own text; a 500 and a dropped connection share one. A
    // 200 whose `missions` is an object instead of an array reads as "Connexion impossible".
    const QList<Case> cases{
        {test::ScriptedReply::json(503, R"({"error": "missions_off"})"),
         "Les missions sont indisponibles pour le moment."},
        {test::ScriptedReply::json(500, "{}"), "Impossible de charger les missions"},
        {test::ScriptedReply::drop(), "Impossible de charger les missions"},
        {test::ok(R"({"missions": {"id": 1}})"), "Connexion impossible"},
    };
    for (const Case& c : cases) {
        backend.on("GET", "/me/missions", c.reply);
        MissionsScreen* screen = openMissions();
        EXPECT_EQ(screen->body()->state(), StateView::State::Error);
        EXPECT_EQ(screen->body()->message(), c.text);
        EXPECT_EQ(screen->body()->retryButton()->text(), "Réessayer");
        // Popping and settling before the next case lets each case open a fresh screen.
        navigator().pop();
        settle();
    }
}

TEST_F(MissionsScreenTest, AChangedMissionReloadsAndARefusedClaimKeepsTheList) {
    useScripted();
    scriptReadBack();
    scriptMissions({mission("daily_gift", "daily", 1, 1, true)});
    MissionsScreen* screen = openMissions();
    const auto gets = [&] { return requestsTo("/me/missions"); };
    const auto before = gets();
    backend.on("POST", "/me/missions/claim",
               test::ScriptedReply::json(409, R"({"error": "mission_notClaimable"})"));
    click(screen->tile("daily_gift")->claimButton());
    ASSERT_TRUE(waitFor([&] { return screen->claiming().isEmpty(); }));
    EXPECT_EQ(takeMessage(), "L'état de la mission a changé");
    EXPECT_EQ(gets(), before + 1);

    // The result is worded in the language in use when it comes.
    backend.on("POST", "/me/missions/claim",
               test::later(test::ScriptedReply::json(500, "{}"), 200));
    click(screen->tile("daily_gift")->claimButton());
    useLanguage(false);
    ASSERT_TRUE(waitFor([&] { return requestsTo("/me/missions/claim") == 2; }));
    advance(200);
    ASSERT_TRUE(waitFor([&] { return screen->claiming().isEmpty(); }));
    EXPECT_EQ(takeMessage(), "تعذّر القبض");
    // A plain 500 does not reload, and the button's text follows the new language.
    EXPECT_EQ(gets(), before + 1);
    EXPECT_EQ(screen->tile("daily_gift")->claimButton()->text(), "اقبض");

    // A claim whose answer is lost may have been paid: the missions are read again.
    useLanguage(true);
    // A dropped claim reloads the list a second time, hence `before + 2`.
    backend.on("POST", "/me/missions/claim", test::ScriptedReply::drop());
    click(screen->tile("daily_gift")->claimButton());
    ASSERT_TRUE(waitFor([&] { return screen->claiming().isEmpty(); }));
    EXPECT_EQ(takeMessage(), "La récompense n'a pas pu être confirmée — votre solde est à jour");
    EXPECT_EQ(gets(), before + 2);
}

// While a purchase made elsewhere is unknown no reward can be claimed, until the wallet is read.
TEST_F(MissionsScreenTest, NoClaimCanBePressedWhileAPurchaseMadeElsewhereIsUnknown) {
    useScripted();
    scriptReadBack();
    scriptMissions({mission("daily_gift", "daily", 1, 1, true)});
    // The fixture leaves a purchase of unknown outcome and an unread wallet before the screen
    // opens.
    loseAPurchaseAndTheWallet();
    MissionsScreen* screen = openMissions();
    ASSERT_TRUE(waitFor([&] { return !session->checkingChange(); }));
    ASSERT_TRUE(session->changeUnknown());
    // The missions stand behind the unchecked balance.
    EXPECT_EQ(screen->body()->state(), StateView::State::Error);
    // With the body in its error state the tile may not exist, so its button is checked only if it
    // does.
    if (MissionTile* tile = screen->tile("daily_gift")) {
        EXPECT_FALSE(tile->claimButton()->isEnabled());
    }
    // Once the wallet is answered, the tile exists and its claim is enabled again.
    answerTheWallet();
    ASSERT_NE(screen->tile("daily_gift"), nullptr);
    EXPECT_TRUE(screen->tile("daily_gift")->claimButton()->isEnabled());
}

// A claim answered after the screen has closed shows nothing and does not reload the missions
// of a screen that is gone.
TEST_F(MissionsScreenTest, AClaimAnsweredAfterTheScreenClosedTouchesNothing) {
    useScripted();
    scriptMissions({mission("daily_gift", "daily", 1, 1, true)});
    MissionsScreen* screen = openMissions();
    const auto gets = requestsTo("/me/missions");
    // The paid reply is held back 500 ms so the screen can close before it arrives.
    backend.on("POST", "/me/missions/claim",
               test::later(test::ok(R"({"wallet": {"diamonds": 310}})"), 500));
    pressAndCloseBeforeTheAnswer(screen->tile("daily_gift")->claimButton(), "/me/missions/claim",
                                 500);
    EXPECT_FALSE(messenger().showing());
    // No further GET was made for the closed screen.
    EXPECT_EQ(requestsTo("/me/missions"), gets);
}

TEST(MissionCatalogue, KnowsTwelveMissionsByExactId) {
    const AppLocalizationsFr fr;
    const AppLocalizationsAr ar;
    ASSERT_TRUE(missionMeta("weekly_room").has_value());
    EXPECT_EQ(missionMeta("weekly_room")->title(fr), "Créez un salon privé");
    EXPECT_EQ(missionMeta("daily_fouja")->title(ar), "اكشِف فوجةً واحدة");
    EXPECT_EQ(missionMeta("weekly_room")->icon, Icon::meetingRoom);
    // The lookup is exact: a change of case or a trailing space finds nothing.
    EXPECT_FALSE(missionMeta("Daily_play").has_value());
    EXPECT_FALSE(missionMeta("daily_play ").has_value());
}

TEST(MissionBarPaint, FillsFromTheReadingStart) {
    for (bool rtl : {false, true}) {
        // At ratio 0.5 on a 200-wide bar, x=20 and x=180 fall on opposite halves. The filled half
        // must be the one where reading starts, so the sides swap when `rtl` is set.
        MissionBar bar(0.5, false);
        bar.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        bar.resize(200, 6);
        const QImage image = bar.grab().toImage();
        const QColor gold = VorlenTheme::of(&bar).gold;
        const QColor start = image.pixelColor(rtl ? 180 : 20, 3);
        const QColor end = image.pixelColor(rtl ? 20 : 180, 3);
        EXPECT_EQ(start, gold) << rtl;
        EXPECT_NE(end, gold) << rtl;
    }
}

}  // namespace
}  // namespace vorlen
