/*
 * Tests that PresenceLink keeps exactly one presence socket open while a token is set, the window
 * is in the foreground, no pause is outstanding and the link is not disposed. FakeChannels records
 * every channel URL the link opens, and the virtual clock drives pings and retries. The fixture
 * counts changed signals, collects invite events and counts invitesClosed, so each test can check
 * what listeners saw. The last test runs a real PresenceLink against FakeBackend through SocketHub
 * to check the query that goes over the wire.
 */
#include <QCoreApplication>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "app/net/live/presence_link.h"
#include "tests/support/fake_table_channel.h"
#include "tests/support/socket_hub.h"
#include "tests/support/virtual_time.h"

namespace vorlen::test {
namespace {

class PresenceLinkTest : public VirtualTimeTest {
protected:
    PresenceLinkTest() {
        // Counts changed emissions. The tests expect one each time isOpen flips, not one per
        // setter call.
        QObject::connect(&link, &PresenceLink::changed, [this] { ++notified; });
        QObject::connect(&link, &PresenceLink::invite,
                         [this](const InviteEvent& invite) { invites.push_back(invite); });
        QObject::connect(&link, &PresenceLink::invitesClosed, [this] { ++invitesClosed; });
    }
    ~PresenceLinkTest() override {
        // Flushes deferred deletions so objects scheduled with deleteLater during a test are
        // destroyed before the fixture's members go away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Channels opened and still open.
    int openChannels() const {
        int open = 0;
        // A null entry counts as closed, like a channel whose closed flag is set.
        for (const auto& channel : channels.opened()) open += channel && !channel->closed ? 1 : 0;
        return open;
    }
    QString tokenOfLast() const {
        // Reads the token back fully decoded, so a token containing reserved characters compares
        // equal to what was passed to setToken.
        return QUrlQuery(channels.urls().last()).queryItemValue("token", QUrl::FullyDecoded);
    }

    FakeChannels channels;
    // Declared after channels, so the factory exists when the link is built and is destroyed after
    // it, since members are destroyed in reverse order.
    PresenceLink link{ApiConfig::fromOrigin("https://api.example.test/vorlen"), channels.factory()};
    int notified = 0;
    std::vector<InviteEvent> invites;
    int invitesClosed = 0;
};

TEST_F(PresenceLinkTest, OpensWhileSignedInAndClosesOnSignOut) {
    EXPECT_FALSE(link.isOpen());
    // A token alone is enough to open: the fixture starts in the foreground with no pause
    // outstanding.
    link.setToken("tok+1");
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(notified, 1);
    ASSERT_EQ(channels.urls().size(), 1);
    // The plus sign in the token goes out as %2B, and mode=presence follows the token in the
    // query.
    EXPECT_EQ(channels.urls()[0].toString(QUrl::FullyEncoded),
              "wss://api.example.test/vorlen/ws?token=tok%2B1&mode=presence");
    // Repeating the current token and the current foreground state opens nothing and notifies
    // nobody, as the unchanged count below shows.
    link.setToken("tok+1");
    link.setForeground(true);
    EXPECT_EQ(notified, 1);
    // nullopt means signed out: the channel is closed and listeners are notified once more.
    link.setToken(std::nullopt);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(openChannels(), 0);
    EXPECT_EQ(notified, 2);
    link.setToken("");  // an empty token still counts as signed in
    EXPECT_TRUE(link.isOpen());
}

TEST_F(PresenceLinkTest, PausesNestAndAResumeWithoutPauseKeepsTheSocket) {
    link.setToken("t");
    // A resume with no pause outstanding leaves the socket alone and is not banked. Otherwise the
    // two pauses and one resume below would leave it open.
    link.resume();
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(notified, 1);
    link.pause();
    link.pause();
    // Two pauses and one resume leave one pause outstanding, so the link stays closed.
    link.resume();
    EXPECT_FALSE(link.isOpen());
    link.resume();
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(channels.urls().size(), 2);  // every open is a new connection
    EXPECT_EQ(openChannels(), 1);
    // Three notifications: the open, the close at the first pause, and the reopen at the last
    // resume.
    EXPECT_EQ(notified, 3);
}

TEST_F(PresenceLinkTest, TheBackgroundClosesTheSocketAndTheForegroundOpensANewOne) {
    link.setToken("t");
    link.setForeground(false);
    EXPECT_FALSE(link.isOpen());
    link.setToken("u");  // no socket wanted: nothing opens
    EXPECT_EQ(channels.urls().size(), 1);
    link.setForeground(true);
    // Coming to the foreground opens a fresh channel carrying the latest token, set while the link
    // was in the background.
    EXPECT_EQ(channels.urls().size(), 2);
    EXPECT_EQ(tokenOfLast(), "u");
    EXPECT_EQ(openChannels(), 1);
}

TEST_F(PresenceLinkTest, AnotherTokenReplacesTheOpenSocket) {
    link.setToken("account-a");
    link.setToken("account-b");
    EXPECT_EQ(channels.urls().size(), 2);
    EXPECT_EQ(tokenOfLast(), "account-b");
    EXPECT_EQ(openChannels(), 1);
    // An invitation arriving on the replaced first channel reaches no listener.
    channels.opened()[0]->deliver(R"({"phase":"invite","code":"OLD"})");
    EXPECT_TRUE(invites.empty());
}

TEST_F(PresenceLinkTest, OnlyInvitationsReachTheListeners) {
    link.setToken("t");
    // Chat, lobby, game-snapshot and error frames are all dropped. Only the invite frame is
    // relayed.
    for (const char* frame :
         {R"({"phase":"chat","seat":1,"text":"hi"})",
          R"({"phase":"lobby","tableId":"x","seats":[]})", R"({"phase":"bidding","seat":0})",
          R"({"error":"invite_offline"})",
          R"({"phase":"invite","from":{"displayName":"Sidi"},"code":"K7Q2","seat":2})"}) {
        channels.last()->deliver(frame);
    }
    ASSERT_EQ(invites.size(), 1u);
    // A sender without avatarUrl decodes to an empty avatar.
    EXPECT_EQ(invites[0],
              (InviteEvent{.displayName = "Sidi", .avatarUrl = "", .code = "K7Q2", .seat = 2}));
    // The presence client retries by itself; the link does not watch its status.
    channels.last()->end();
    // After the channel ends and 2000 ms pass, a second channel has been opened, but notified
    // stays at 1 because isOpen never changed.
    advance(2000);
    EXPECT_EQ(channels.urls().size(), 2);
    EXPECT_EQ(notified, 1);
}

// The presence socket waits for invitations, mostly in silence: a window at rest is not woken
// every few seconds for it, and a socket that went silent is still given up and opened again.
TEST_F(PresenceLinkTest, AQuietSocketIsPingedSeldomAndAFrozenOneIsGivenUp) {
    link.setToken("t");
    FakeTableChannel* first = channels.last();
    // No ping is sent before a full kPingMs has elapsed.
    advance(PresenceLink::kPingMs - 1);
    EXPECT_EQ(first->pings, 0);
    advance(1);
    EXPECT_EQ(first->pings, 1);  // answered
    // From here on pings go unanswered.
    first->answersPings = false;
    // One millisecond short of two more ping periods, the silent socket has not yet been given up.
    advance(2 * PresenceLink::kPingMs - 1);
    EXPECT_EQ(channels.urls().size(), 1);
    // After the give-up the client waits kDefaultRetryMs before opening a new channel, and only
    // that new channel is left open.
    advance(1 + LiveTableClient::kDefaultRetryMs);
    EXPECT_EQ(channels.urls().size(), 2);
    EXPECT_EQ(openChannels(), 1);
}

TEST_F(PresenceLinkTest, AfterDisposeNothingOpensAndNobodyIsNotified) {
    link.setToken("t");
    FakeTableChannel* open = channels.last();
    // dispose closes the channel at once and emits invitesClosed, and no later setter, pause,
    // resume or clock move opens anything or notifies.
    link.dispose();
    EXPECT_TRUE(open->closed);
    EXPECT_EQ(invitesClosed, 1);
    link.setToken("u");
    link.setForeground(false);
    link.setForeground(true);
    link.pause();
    link.resume();
    advance(10'000);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(channels.urls().size(), 1);
    EXPECT_EQ(notified, 1);
    // A second dispose does not emit invitesClosed again.
    link.dispose();
    EXPECT_EQ(invitesClosed, 1);
}

// The real socket: one connection, the token then the presence mode in the query.
TEST_F(PresenceLinkTest, ThePresenceSocketReachesTheBackEndWithItsMode) {
    FakeBackend backend;
    SocketHub hub(backend);
    // Built without a fake factory, so it opens a real socket to the hub.
    PresenceLink real(backend.config());
    std::vector<InviteEvent> received;
    QObject::connect(&real, &PresenceLink::invite,
                     [&](const InviteEvent& invite) { received.push_back(invite); });
    real.setToken("a+b");
    ASSERT_TRUE(hub.waitForConnections(1));
    // The raw query shows the wire form: the token percent-encoded, then the presence mode.
    EXPECT_EQ(hub.connection(0).rawQuery, "token=a%2Bb&mode=presence");
    hub.push(0, R"({"phase":"invite","code":"K7Q2","seat":1})");
    ASSERT_TRUE(until([&] { return !received.empty(); }));
    EXPECT_EQ(received[0].code, "K7Q2");
    real.setForeground(false);
    ASSERT_TRUE(until([&] { return hub.openConnections() == 0; }));
    // One connection in total: going to the background closed the socket without any reconnect.
    EXPECT_EQ(hub.connectionCount(), 1);
}

}  // namespace
}  // namespace vorlen::test
