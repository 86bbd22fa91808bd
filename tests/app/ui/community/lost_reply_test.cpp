// Changes of the community screens whose answer is lost after the game server applied them.
#include "app/ui/community/add_by_tag_sheet.h"
#include "app/ui/community/blocked_sheet.h"
#include "app/ui/community/friend_row.h"
#include "app/ui/community/friends_screen.h"
#include "app/ui/community/player_blocking.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/online/player_sheet.h"
#include "app/ui/routes.h"
#include "tests/app/ui/community/server_fixture.h"
#include "tests/support/resetting_proxy.h"

namespace vorlen::test {
namespace {

const QString kUnconfirmed =
    QStringLiteral("L'action n'a pas pu être confirmée — la liste est à jour");
const QString kUnchecked =
    QStringLiteral("L'action n'a pas pu être confirmée — la liste n'a pas pu être vérifiée");

FriendRow* rowOf(FriendsScreen* screen, const QString& id) {
    for (FriendRow* row : screen->rows())
        if (row->player().id == id) return row;
    return nullptr;
}

// Signed in as u1 through a proxy that loses the answer of every change and lets reads through.
class LostReplyTest : public ServerCommunityTest {
protected:
    LostReplyTest() {
        useLanguage(true);
        proxy.passReads();
        signIn(
            ApiConfig::fromOrigin(proxy.origin(QLatin1String(server::GameServer::basePath))),
            sessionOf(tokenOf(QStringLiteral("u1")), QStringLiteral("u1"), QStringLiteral("u1")));
    }

    FriendsScreen* openFriends() {
        auto* screen = show(new FriendsScreen(frame.scope()));
        waitUntil([&] { return screen->body()->state() == StateView::State::Content; });
        return screen;
    }

    server::Account& me() { return *server.accounts().byId(QStringLiteral("u1")); }

    // Sends a friend request to u5 from the add-by-code sheet; waits for the sheet to go.
    void requestU5() {
        click("friends.add");
        auto* sheet = find<AddByTagSheet>("addByTagSheet");
        ASSERT_NE(sheet, nullptr);
        QTest::keyClicks(sheet->codeField()->editor(), QStringLiteral("KHA005"));
        QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
        waitUntil([&] { return find("addByTagSheet") == nullptr; });
    }

    ResettingProxy proxy{server.port()};
};

TEST_F(LostReplyTest, ARelationChangedWithoutAnAnswerIsReadBackBeforeTheButtonsReturn) {
    FriendsScreen* screen = openFriends();
    const struct {
        const char* name;
        const char* player;
        bool confirm;  // removing a friend asks first
        std::function<bool()> applied;
    } cases[] = {
        {"accept", "u8", false, [&] { return me().friends.contains("u8"); }},
        {"unfriend", "u3", true, [&] { return !me().friends.contains("u3"); }},
        {"cancel a request", "u6", false, [&] { return !me().outgoing.contains("u6"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messenger().hideCurrent();
        const int posts = proxy.forwarded("POST");
        FriendRow* row = rowOf(screen, QString::fromLatin1(c.player));
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(
            c.name == std::string("accept") ? row->acceptButton() : row->removeButton(),
            Qt::LeftButton);
        settle();
        if (c.confirm) click("dialog.confirm");
        ASSERT_TRUE(screen->busy());
        // The buttons come back only with the lists as the server has them.
        waitUntil([&] { return !screen->busy(); });
        EXPECT_EQ(screen->body()->state(), StateView::State::Content);
        EXPECT_EQ(proxy.forwarded("POST"), posts + 1);
        EXPECT_TRUE(c.applied());
        FriendRow* after = rowOf(screen, QString::fromLatin1(c.player));
        if (c.name == std::string("accept")) {
            ASSERT_NE(after, nullptr);
            EXPECT_EQ(after->kind(), FriendRow::Kind::Friend);
        } else {
            EXPECT_EQ(after, nullptr);
        }
        EXPECT_EQ(messenger().currentText(), kUnconfirmed);
    }
}

// The lists cannot be read either: the outcome stays unknown, the screen says so over the
// failed lists and offers no row to act on, until a read gets through (here the user's retry).
TEST_F(LostReplyTest, AnAcceptWithoutAnAnswerStaysUnknownUntilTheListsAreRead) {
    FriendsScreen* screen = openFriends();
    proxy.passReads(false);
    QTest::mouseClick(rowOf(screen, "u8")->acceptButton(), Qt::LeftButton);
    waitUntil([&] { return !screen->busy(); });
    EXPECT_TRUE(screen->changeUnknown());
    EXPECT_EQ(messenger().currentText(), kUnchecked);
    EXPECT_EQ(screen->body()->state(), StateView::State::Error);
    // Nothing to press a second time.
    EXPECT_FALSE(rowOf(screen, "u8")->isVisibleTo(screen));
    EXPECT_FALSE(rowOf(screen, "u8")->acceptButton()->isEnabled());
    EXPECT_TRUE(me().friends.contains("u8"));
    messenger().hideCurrent();

    proxy.passReads();
    QTest::mouseClick(screen->body()->retryButton(), Qt::LeftButton);
    waitUntil([&] { return !screen->changeUnknown(); });
    waitUntil([&] { return screen->body()->state() == StateView::State::Content; });
    EXPECT_EQ(messenger().currentText(), kUnconfirmed);
    ASSERT_NE(rowOf(screen, "u8"), nullptr);
    EXPECT_EQ(rowOf(screen, "u8")->kind(), FriendRow::Kind::Friend);
    EXPECT_EQ(proxy.forwarded("POST"), 1);
}

// A request refused before it left changed nothing: the connection text, and no read-back.
TEST_F(LostReplyTest, AChangeThatCouldNotConnectSaysSoWithoutReadingBack) {
    FriendsScreen* screen = openFriends();
    proxy.refuseConnections();
    waitUntil([&] { return proxy.connections() == 0; });
    QTest::mouseClick(rowOf(screen, "u8")->acceptButton(), Qt::LeftButton);
    waitUntil([&] { return !screen->busy(); });
    EXPECT_EQ(messenger().currentText(), QStringLiteral("Connexion au serveur impossible"));
    EXPECT_FALSE(screen->changeUnknown());
    // A read-back would have met the refused port and shown the lists' failure.
    EXPECT_EQ(screen->body()->state(), StateView::State::Content);
    ASSERT_NE(rowOf(screen, "u8"), nullptr);
    EXPECT_EQ(rowOf(screen, "u8")->kind(), FriendRow::Kind::Incoming);
    EXPECT_FALSE(me().friends.contains("u8"));
    EXPECT_EQ(proxy.forwarded("POST"), 0);
}

TEST_F(LostReplyTest, AFriendRequestWithoutAnAnswerClosesTheSheetAndTheListShowsIt) {
    FriendsScreen* screen = openFriends();
    // Not a second request into a 409: the sheet goes and the lists are read again.
    requestU5();
    EXPECT_EQ(messenger().currentText(), kUnconfirmed);
    waitUntil([&] { return rowOf(screen, "u5") != nullptr; });
    EXPECT_EQ(rowOf(screen, "u5")->kind(), FriendRow::Kind::Outgoing);
    EXPECT_EQ(server.accounts().byId("u5")->incoming.count("u1"), 1);
    EXPECT_EQ(proxy.forwarded("POST"), 1);
}

// Nor can the lists be read: the request may have gone, and nothing offers to send one again
// until a read tells.
TEST_F(LostReplyTest, AFriendRequestWithoutAnAnswerOrListsHoldsTheAddButtonUntilARead) {
    FriendsScreen* screen = openFriends();
    proxy.passReads(false);
    requestU5();
    EXPECT_EQ(messenger().currentText(), kUnchecked);
    ASSERT_TRUE(screen->changeUnknown());
    settle();
    EXPECT_FALSE(screen->addButton()->isEnabled());
    click("friends.add");
    EXPECT_EQ(find("addByTagSheet"), nullptr);
    EXPECT_EQ(proxy.forwarded("POST"), 1);

    proxy.passReads();
    QTest::mouseClick(screen->body()->retryButton(), Qt::LeftButton);
    waitUntil([&] { return !screen->changeUnknown(); });
    settle();
    EXPECT_TRUE(screen->addButton()->isEnabled());
    ASSERT_NE(rowOf(screen, "u5"), nullptr);
    EXPECT_EQ(rowOf(screen, "u5")->kind(), FriendRow::Kind::Outgoing);
    EXPECT_EQ(server.accounts().byId("u5")->incoming.count("u1"), 1);
}

// An accept already under way as the sheet opens loses its answer, and the lists cannot be
// read: the open sheet sends nothing, by its button or by Enter, until a read tells.
TEST_F(LostReplyTest, AnOpenAddSheetSendsNothingWhileAnotherChangeIsUnknown) {
    FriendsScreen* screen = openFriends();
    proxy.passReads(false);
    FriendRow* row = rowOf(screen, "u8");
    click("friends.add");
    auto* sheet = find<AddByTagSheet>("addByTagSheet");
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(row->acceptButton(), Qt::LeftButton);
    waitUntil([&] { return !screen->busy(); });
    ASSERT_TRUE(screen->changeUnknown());
    settle();
    EXPECT_FALSE(sheet->sendButton()->isEnabled());
    QTest::keyClicks(sheet->codeField()->editor(), QStringLiteral("KHA005"));
    QTest::keyClick(sheet->codeField()->editor(), Qt::Key_Return);
    QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(sheet->busy());
    EXPECT_EQ(proxy.forwarded("POST"), 1);
    EXPECT_EQ(server.accounts().byId("u5")->incoming.count("u1"), 0);

    proxy.passReads();
    screen->reload();
    waitUntil([&] { return !screen->changeUnknown(); });
    settle();
    EXPECT_TRUE(sheet->sendButton()->isEnabled());
}

TEST_F(LostReplyTest, AnUnblockWithoutAnAnswerReadsTheBlockedPlayersAgain) {
    openFriends();
    click("friends.blocked");
    auto* sheet = find<BlockedSheet>("blockedSheet");
    ASSERT_NE(sheet, nullptr);
    waitUntil([&] { return sheet->players().has_value(); });
    ASSERT_EQ(sheet->players()->size(), 1);
    click("blocked.unblock");
    waitUntil([&] { return messenger().showing(); });
    EXPECT_EQ(messenger().currentText(), kUnconfirmed);
    ASSERT_TRUE(sheet->players().has_value());
    EXPECT_TRUE(sheet->players()->isEmpty());
    EXPECT_EQ(sheet->message(), QStringLiteral("Personne n'est bloqué."));
    EXPECT_TRUE(me().blocked.isEmpty());
    EXPECT_EQ(proxy.forwarded("POST"), 1);
}

TEST_F(LostReplyTest, AReportWithoutAnAnswerSaysItCouldNotBeConfirmed) {
    Outcome<bool> outcome;
    QCoro::Task<> flow =
        record(showReportDialog(navigator(), frame.scope().apiClient(), QStringLiteral("message"),
                                QStringLiteral("u2"), QStringLiteral("Sidi")),
               outcome);
    settle();
    click("reportDialog.send");
    waitUntil([&] { return outcome.done(); });
    EXPECT_FALSE(*outcome.value);  // the caller's "sent" is not shown
    EXPECT_EQ(messenger().currentText(),
              QStringLiteral("Le signalement n'a pas pu être confirmé — il est peut-être arrivé"));
    EXPECT_EQ(proxy.forwarded("POST"), 1);
}

TEST_F(LostReplyTest, ARequestFromThePlayerSheetWithoutAnAnswerShowsTheRelationReadBack) {
    PlayerSheetArgs args;
    args.api = &frame.scope().apiClient();
    args.playerId = QStringLiteral("u5");
    args.name = QStringLiteral("Khadija");
    auto* sheet = new PlayerSheet(std::move(args));
    navigator().showSheet(sheet);
    waitUntil([&] { return !sheet->loading(); });
    ASSERT_NE(sheet->friendButton(), nullptr);
    QTest::mouseClick(sheet->friendButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(sheet->busy());
    waitUntil([&] { return !sheet->busy(); });
    // The request stands: no second press into a refusal.
    EXPECT_EQ(sheet->relation(), QStringLiteral("outgoing"));
    EXPECT_FALSE(sheet->friendButton()->isEnabled());
    EXPECT_EQ(sheet->error(),
              QStringLiteral("L'action n'a pas pu être confirmée — sa fiche est à jour"));
    EXPECT_EQ(server.accounts().byId("u5")->incoming.count("u1"), 1);
    EXPECT_EQ(proxy.forwarded("POST"), 1);
}

TEST_F(LostReplyTest, ABlockWithoutAnAnswerHoldsOnceTheBlockedPlayersShowIt) {
    const Settled<Json> end =
        runSync(blockAndConfirm(frame.scope().apiClient(), QStringLiteral("u2")));
    EXPECT_FALSE(end.failure);
    EXPECT_TRUE(me().blocked.contains("u2"));
    EXPECT_EQ(proxy.forwarded("POST"), 1);
}

}  // namespace
}  // namespace vorlen::test
