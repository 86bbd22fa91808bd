// The player sheet never keeps a spinner and lets no failure escape.
#include <QTest>

#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/progress.h"
#include "app/ui/online/player_sheet.h"
#include "tests/support/recorded_replies.h"
#include "tests/support/session_fixture.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

using namespace Qt::StringLiterals;

// Profile reply shared by the tests. Its "friendship" value is none of the relations the sheet
// names, so the friend button starts from the unknown case, and the icon test swaps that word for
// each relation it checks.
constexpr const char* kProfile =
    R"({"id": "p2", "tag": "ALI002", "displayName": "Ali", "avatarUrl": "",
        "stats": {"rating": 1180, "matches": 12, "wins": 7, "winRate": 58},
        "vip": false, "isMe": false, "friendship": "cousins"})";

// Each test runs with French texts and a plain root page under the navigator, so sheets open above
// it and a depth of 1 means only the root is left.
class PlayerSheetTest : public test::UiTest {
protected:
    PlayerSheetTest() {
        AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
        navigator().setRoot(new QWidget);
    }
    // Clears the current texts so the French ones are not left in place after the test.
    ~PlayerSheetTest() override { AppText::setCurrent(nullptr); }

    // Opens a sheet for player p2 against the recorded backend. Its gift callback only counts
    // calls in gifts, so a test can see that it ran.
    PlayerSheet* open() {
        PlayerSheetArgs args;
        args.api = &backend;
        args.playerId = u"p2"_s;
        args.name = u"Ali"_s;
        args.onGift = [this] { ++gifts; };
        auto* sheet = new PlayerSheet(std::move(args));
        navigator().showSheet(sheet);
        return sheet;
    }

    // Pumps events until the sheet neither loads nor runs an action. It is false if test::until
    // gives up, which every caller turns into a fatal assertion.
    bool settled(const PlayerSheet* sheet) {
        return test::until([&] {
            settle();
            return !sheet->loading() && !sheet->busy();
        });
    }

    // Only spinners visible with the sheet count, so a hidden spinner kept as a child does not
    // fail the check.
    static bool spinning(const PlayerSheet* sheet) {
        for (const auto* spinner : sheet->findChildren<Spinner*>()) {
            if (spinner->isVisibleTo(sheet)) return true;
        }
        return false;
    }

    test::RecordedReplies backend;
    int gifts = 0;
};

TEST_F(PlayerSheetTest, AFailedLoadShowsItsTextAndNoSpinnerOrActions) {
    const QString connection = u"Connexion au serveur impossible"_s;
    struct Case {
        test::ScriptedReply reply;
        QString error;
    };
    // An API error whose code is shown as it stands, then a dropped connection.
    for (const Case& c : {Case{test::ScriptedReply::json(404, R"({"error": "player_notFound"})"),
                               u"player_notFound"_s},
                          // No answer at all: the client's connection text.
                          Case{test::ScriptedReply::drop(), connection}}) {
        backend.on("GET", "/players/p2", c.reply);
        PlayerSheet* sheet = open();
        ASSERT_TRUE(settled(sheet));
        settle();
        EXPECT_EQ(sheet->error(), c.error);
        EXPECT_FALSE(spinning(sheet));
        EXPECT_EQ(sheet->friendButton(), nullptr);
        EXPECT_EQ(sheet->giftButton(), nullptr);
        // Closing each sheet before the next case keeps the next open() from stacking a second
        // sheet above it.
        navigator().close(sheet);
        settle();
    }
    // Any failure that is not the API's own gives the connection text.
    EXPECT_EQ(PlayerSheet::failureText(std::runtime_error("decode")), connection);
    // An ApiException shows its own code text, here with status 409.
    EXPECT_EQ(PlayerSheet::failureText(ApiException(409, u"state_changed"_s)), u"state_changed"_s);
}

TEST_F(PlayerSheetTest, FriendshipFollowsTheLastActionAndAFailureFreesTheButton) {
    // The request's answer gives a number where the status word is expected, so the sheet cannot
    // read whether it went through.
    backend.on("GET", "/players/p2", test::ok(kProfile));
    backend.on("POST", "/me/friends/request", test::ok(R"({"status": 5})"));
    PlayerSheet* sheet = open();
    ASSERT_TRUE(settled(sheet));
    settle();
    EXPECT_FALSE(spinning(sheet));
    ASSERT_NE(sheet->friendButton(), nullptr);
    // An unknown relation offers the request.
    EXPECT_EQ(sheet->friendButton()->text(), u"Ajouter en ami"_s);
    // An answer that cannot be read may hide a request sent: the player is read again.
    QTest::mouseClick(sheet->friendButton(), Qt::LeftButton);
    ASSERT_TRUE(settled(sheet));
    settle();
    EXPECT_EQ(sheet->error(), u"L'action n'a pas pu être confirmée — sa fiche est à jour"_s);
    // Three requests: the profile GET, the friend POST, and a second GET that reads the player
    // again.
    EXPECT_EQ(backend.requests().size(), 3);
    EXPECT_TRUE(sheet->friendButton()->isEnabled());

    // The second click gets this reply, set after the first one.
    backend.on("POST", "/me/friends/request", test::ok(R"({"status": "accepted"})"));
    QTest::mouseClick(sheet->friendButton(), Qt::LeftButton);
    ASSERT_TRUE(settled(sheet));
    settle();
    // Though the answer says "accepted", the relation shown is outgoing, waiting on the other
    // player, and the button is disabled.
    EXPECT_EQ(sheet->relation(), u"outgoing"_s);
    EXPECT_EQ(sheet->friendButton()->text(), u"En attente de sa réponse"_s);
    EXPECT_FALSE(sheet->friendButton()->isEnabled());
    EXPECT_FALSE(sheet->error());

    // "Lui offrir" closes the sheet, then opens the gift.
    QTest::mouseClick(sheet->giftButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(gifts, 1);
    // Depth 1 means only the root page is left: the sheet was closed and the gift callback ran
    // once.
    EXPECT_EQ(navigator().depth(), 1);
}

TEST_F(PlayerSheetTest, TheFriendshipButtonShowsTheIconOfTheRelation) {
    struct Case {
        const char* friendship;
        Icon icon;
    };
    // Incoming and none share the add icon.
    for (const Case& c : {Case{"friends", Icon::personCheck}, Case{"outgoing", Icon::hourglass},
                          Case{"incoming", Icon::personAdd}, Case{"none", Icon::personAdd}}) {
        SCOPED_TRACE(c.friendship);
        backend.on(
            "GET", "/players/p2",
            test::ScriptedReply::json(200, QByteArray(kProfile).replace("cousins", c.friendship)));
        PlayerSheet* sheet = open();
        ASSERT_TRUE(settled(sheet));
        settle();
        GoldButton* button = sheet->friendButton();
        ASSERT_NE(button, nullptr);
        // The same button drawn with the expected icon, and without any.
        const auto drawn = [&](std::optional<Icon> icon) {
            GoldButton reference(button->text(), button->parentWidget());
            reference.setFont(button->font());
            reference.setEnabled(button->isEnabled());
            if (icon) reference.setLeadingIcon(*icon);
            reference.setGeometry(button->geometry());
            return reference.grab().toImage();
        };
        const QImage painted = button->grab().toImage();
        EXPECT_EQ(painted, drawn(c.icon));
        // Differing from the icon-less drawing proves an icon is drawn at all.
        EXPECT_NE(painted, drawn(std::nullopt));
        navigator().close(sheet);
        settle();
    }
}

TEST_F(PlayerSheetTest, AReplyAfterTheSheetClosedChangeNothing) {
    // The profile reply is held back 500 ms so the sheet closes while the request is pending.
    backend.on("GET", "/players/p2", test::later(test::ok(kProfile), 500));
    QPointer<PlayerSheet> sheet = open();
    ASSERT_TRUE(test::until([&] { return !backend.requests().isEmpty(); }));
    navigator().close(sheet);
    settle();
    // Advancing 600 ms, past the 500 ms hold, delivers the held reply; waiting() at 0 checks that
    // it was sent.
    advance(600);
    ASSERT_EQ(backend.waiting(), 0);
    settle();
    // Either the sheet is gone, or it took no player from the late reply.
    EXPECT_TRUE(sheet.isNull() || !sheet->player());
}

}  // namespace
}  // namespace vorlen
