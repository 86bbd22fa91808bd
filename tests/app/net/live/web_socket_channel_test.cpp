/*
 * Integration tests for LiveTableClient over a real QWebSocket, talking to the fake back end
 * through SocketHub. Timers run on the virtual clock, while settle and until let real socket I/O
 * proceed. The tests cover commands queued before the handshake, token encoding, and retry every
 * kDefaultRetryMs after server closes and refused upgrades. They also cover a 401 ending the token
 * through RejectedTokens, ping-based detection of a frozen server, which commands were written,
 * the connect time-out, incoming size limits, dispose, and that no log line carries the token.
 */
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/net/live/live_table_client.h"
#include "app/net/live/web_socket_channel.h"
#include "app/net/rejected_tokens.h"
#include "app/net/reply_decoding.h"
#include "tests/support/fake_table_channel.h"
#include "tests/support/log_capture.h"
#include "tests/support/socket_hub.h"
#include "tests/support/virtual_time.h"

namespace vorlen::test {
namespace {

constexpr ConnStatus kConnected = ConnStatus::connected;
constexpr ConnStatus kReconnecting = ConnStatus::reconnecting;
using Statuses = std::vector<ConnStatus>;

// Resident memory of this process in KiB.
qint64 residentKiB() {
    // Reads the Linux proc status file. On any system without it the function returns 0, so the
    // memory check compares zeros.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// A LiveTableClient on a real QWebSocket against the fake back end's socket hub, with the
// project scheduler on the virtual clock (the retry and the connect time-out wait for it).
class WebSocketChannelTest : public VirtualTimeTest {
protected:
    ~WebSocketChannelTest() override {
        // Destroys the client first and then flushes the deletions it posted, while the hub and
        // back end are still alive.
        client.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void connectClient(const QString& token = "t0k") {
        // The back end's config builds the socket URL with the given query items.
        connectTo(backend.config().ws({{"token", token}}));
    }

    void connectTo(const QUrl& url) {
        // Assigning to the unique_ptr destroys any previous client before its signals are
        // reconnected.
        client = LiveTableClient::connect(url);
        QObject::connect(client.get(), &LiveTableClient::eventReceived,
                         [this](const TableEvent& event) { events.push_back(event); });
        QObject::connect(client.get(), &LiveTableClient::statusChanged,
                         [this](ConnStatus status) { statuses.push_back(status); });
    }

    bool waitForStatuses(std::size_t count) {
        // True once at least count statuses have arrived, false if until gives up waiting.
        return until([&] { return statuses.size() >= count; });
    }

    // Lets real sockets talk for a while without moving the virtual clock.
    static void settle(int ms = 150) { QTest::qWait(ms); }

    FakeBackend backend;
    SocketHub hub{backend};
    std::unique_ptr<LiveTableClient> client;
    std::vector<TableEvent> events;
    Statuses statuses;
};

TEST_F(WebSocketChannelTest, CommandsSentBeforeTheHandshakeArriveInOrder) {
    connectClient();
    // All three commands are issued before the upgrade completes and must arrive in issue order.
    client->joinByCode("K7Q2", 2);
    client->chatText("سلام");
    client->quickMatch();
    ASSERT_TRUE(hub.waitForFrames(0, 3));
    EXPECT_EQ(hub.connection(0).received,
              QStringList({R"({"type":"join","code":"K7Q2","seat":2})",
                           QString::fromUtf8(R"({"type":"chat","text":"سلام"})"),
                           R"({"type":"quick"})"}));
    // The server's first frame is what makes the client report connected, so the status wait
    // follows the push.
    hub.push(0, R"({"phase":"watchers","count":3})");
    ASSERT_TRUE(waitForStatuses(1));
    ASSERT_TRUE(until([&] { return !events.empty(); }));
    EXPECT_EQ(events[0], TableEvent(WatchersEvent{3}));
}

TEST_F(WebSocketChannelTest, TheTokenArrivesWholeAndOnlyInTheQuery) {
    // Contains plus, slash, equals, ampersand, space, percent and a non-ASCII letter, each of
    // which must be percent-encoded.
    const QString token = QString::fromUtf8("a+b/c=d&e f%é");
    connectClient(token);
    ASSERT_TRUE(hub.waitForConnections(1));
    EXPECT_EQ(hub.connection(0).token, token);
    // Space goes out as %20 rather than plus, and é as its UTF-8 bytes %C3%A9.
    EXPECT_EQ(hub.connection(0).rawQuery, "token=a%2Bb%2Fc%3Dd%26e%20f%25%C3%A9");
    // The table client adds no mode parameter.
    EXPECT_EQ(hub.connection(0).mode, "");
}

TEST_F(WebSocketChannelTest, ReconnectsTwoSecondsAfterAServerCloseAndAfterARefusedUpgrade) {
    connectClient();
    ASSERT_TRUE(hub.waitForConnections(1));
    hub.push(0, "{}");
    ASSERT_TRUE(waitForStatuses(1));
    // The next upgrade, the retry after the close below, is refused with 503.
    hub.refuseNext(1, "503 Service Unavailable");
    hub.closeFromServer(0);
    ASSERT_TRUE(waitForStatuses(2));
    // At 1999 ms no retry has been made yet; the retry fires exactly at 2000.
    advance(1999);
    settle();
    EXPECT_EQ(hub.attempts(), 1);
    advance(1);
    ASSERT_TRUE(waitForStatuses(3));  // refused: one end, although Qt reports it twice
    settle();
    // Two reconnecting statuses: one for the server close and one for the refused retry.
    EXPECT_EQ(statuses, (Statuses{kConnected, kReconnecting, kReconnecting}));
    advance(2000);
    ASSERT_TRUE(hub.waitForConnections(2));
    hub.push(1, "{}");
    ASSERT_TRUE(waitForStatuses(4));
    EXPECT_EQ(statuses, (Statuses{kConnected, kReconnecting, kReconnecting, kConnected}));
    // Each attempt starts 2000 ms after the previous one ended: at 0, 2000 and 4000.
    EXPECT_EQ(hub.attemptTimesMs(), QList<qint64>({0, 2000, 4000}));
}

// An upgrade answered 401 is the server refusing the token, as a 401 to a request is: the
// token is reported once and never tried again. Any other refusal is retried every 2 s.
TEST_F(WebSocketChannelTest, AnUpgradeRefusedFor401EndsTheTokenOnceAndOthersAreRetried) {
    const struct {
        QByteArray status;
        bool tokenRefused;
    } cases[] = {
        {"401 Unauthorized", true}, {"403 Forbidden", false}, {"503 Service Unavailable", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        // The hub persists across cases, so attempts are counted from where the previous case left
        // off.
        const int attempts = hub.attempts();
        // Refuses the next three upgrades. A retried token is refused three times, and its fourth
        // attempt succeeds.
        hub.refuseNext(3, c.status);
        // The spy is attached before connecting so a report during the first attempt is caught.
        QSignalSpy reported(&RejectedTokens::instance(), &RejectedTokens::rejected);
        connectClient(QStringLiteral("a+b/c="));
        QSignalSpy refused(client.get(), &LiveTableClient::refused);
        ASSERT_TRUE(until([&] { return hub.attempts() == attempts + 1; }));
        settle();
        // Three retry periods allow the three further attempts that a retried token makes.
        for (int i = 0; i < 3; ++i) {
            advance(LiveTableClient::kDefaultRetryMs);
            settle();
        }
        EXPECT_EQ(client->tokenRefused(), c.tokenRefused);
        EXPECT_EQ(refused.count(), c.tokenRefused ? 1 : 0);
        ASSERT_EQ(reported.count(), c.tokenRefused ? 1 : 0);
        if (c.tokenRefused) {
            EXPECT_EQ(reported[0][0].toString(), "a+b/c=");
        }
        // A 401 stops after one attempt. Other statuses make four: three refused, then one
        // accepted.
        EXPECT_EQ(hub.attempts() - attempts, c.tokenRefused ? 1 : 4);
        // Drops the client and clears leftover refusals so the next case starts clean.
        client.reset();
        hub.refuseNext(0, {});
    }
}

// A server that stops answering without closing (a stopped process): nothing shows the end but
// the unanswered pings, after which the connection is given up and the next attempt reaches the
// server again. A live server answers every ping, however quiet the table.
TEST_F(WebSocketChannelTest, AFrozenServerIsGivenUpAndALiveOneIsKeptByItsPongs) {
    connectClient();
    ASSERT_TRUE(hub.waitForConnections(1));
    hub.push(0, "{}");
    ASSERT_TRUE(waitForStatuses(1));
    // Six ping periods on a live server: each pong keeps the connection, with no status change and
    // no new attempt.
    for (int i = 0; i < 6; ++i) {
        advance(LiveTableClient::kPingIntervalMs);
        settle();  // the pong's turn
    }
    EXPECT_EQ(statuses, Statuses{kConnected});
    EXPECT_EQ(hub.attempts(), 1);

    // The next connection sends its greeting and then stops answering, pings included.
    hub.freezeNext();
    hub.closeFromServer(0);
    ASSERT_TRUE(waitForStatuses(2));
    advance(LiveTableClient::kDefaultRetryMs);
    ASSERT_TRUE(waitForStatuses(3));  // up: the greeting came, then nothing
    ASSERT_EQ(hub.frozenOpen(), 1);
    // One millisecond before the silence limit the frozen connection is still considered up.
    advance(LiveTableClient::kSilenceLimitMs - 1);
    settle();
    EXPECT_EQ(statuses.size(), 3u);
    // The next ping period crosses the limit, so the connection is given up and the hub's frozen
    // socket closes.
    advance(LiveTableClient::kPingIntervalMs);
    ASSERT_TRUE(waitForStatuses(4));
    EXPECT_TRUE(until([&] { return hub.frozenOpen() == 0; }));
    advance(LiveTableClient::kDefaultRetryMs);
    ASSERT_TRUE(hub.waitForConnections(2));
    hub.push(1, "{}");
    ASSERT_TRUE(waitForStatuses(5));
    EXPECT_EQ(statuses,
              (Statuses{kConnected, kReconnecting, kConnected, kReconnecting, kConnected}));
}

// A command written to a connection may have reached the server, even when the connection froze
// right after; one held for a connection that never came up, or sent while none was, never left.
TEST_F(WebSocketChannelTest, TheClientTellsCommandsThatLeftFromThoseThatNeverDid) {
    hub.refuseNext(1, "503 Service Unavailable");
    connectClient();
    // Issued during an attempt that will be refused, so it is held and then dropped unwritten.
    const qint64 refused = client->play("H7");
    ASSERT_TRUE(waitForStatuses(1));
    EXPECT_FALSE(client->written(refused));
    hub.freezeNext();
    advance(LiveTableClient::kDefaultRetryMs);
    // Held while the frozen attempt is still connecting, so it is not yet written.
    const qint64 heldThenWritten = client->play("H8");
    EXPECT_FALSE(client->written(heldThenWritten));
    ASSERT_TRUE(waitForStatuses(2));  // up: the greeting came, then nothing
    const qint64 written = client->play("SA");
    // Once the connection came up, the held command was flushed and counts as written, although
    // the server never answers.
    EXPECT_TRUE(client->written(heldThenWritten));
    EXPECT_TRUE(client->written(written));

    advance(LiveTableClient::kSilenceLimitMs);
    ASSERT_TRUE(waitForStatuses(3));
    // Issued while no connection is up, so it never leaves, even after the later reconnect.
    const qint64 whileDown = client->play("S7");
    advance(LiveTableClient::kDefaultRetryMs);
    ASSERT_TRUE(hub.waitForConnections(1));
    hub.push(0, "{}");
    ASSERT_TRUE(waitForStatuses(4));
    EXPECT_EQ(statuses, (Statuses{kReconnecting, kConnected, kReconnecting, kConnected}));
    const std::vector<std::pair<qint64, bool>> expected{
        {refused, false}, {heldThenWritten, true}, {written, true}, {whileDown, false}};
    for (const auto& [command, left] : expected) EXPECT_EQ(client->written(command), left);
    // An id the client never issued reads as not written.
    EXPECT_FALSE(client->written(whileDown + 1));
}

TEST_F(WebSocketChannelTest, CommandsOfAFailedAttemptAreDroppedNotSentLater) {
    hub.refuseNext(1, "503 Service Unavailable");
    connectClient();
    // Held during the refused attempt and dropped with it, so the next connection receives only
    // create.
    client->quickMatch();
    ASSERT_TRUE(waitForStatuses(1));
    advance(2000);
    ASSERT_TRUE(hub.waitForConnections(1));
    client->createPrivate();
    ASSERT_TRUE(hub.waitForFrames(0, 1));
    settle();
    EXPECT_EQ(hub.connection(0).received, QStringList({R"({"type":"create"})"}));
}

TEST_F(WebSocketChannelTest, AnAttemptThatHangsEndsAfterTheConnectTimeOut) {
    // The listener accepts TCP but never completes the WebSocket upgrade.
    QTcpServer silent;  // accepts and never answers the upgrade
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    connectTo(QUrl(QStringLiteral("ws://127.0.0.1:%1/vorlen/ws?token=t").arg(silent.serverPort())));
    settle();
    advance(WebSocketChannel::kConnectTimeoutMs - 1);
    settle();
    // Just before kConnectTimeoutMs nothing has been reported.
    EXPECT_TRUE(statuses.empty());
    advance(1);
    ASSERT_TRUE(waitForStatuses(1));
    // At the time-out the attempt ends with reconnecting, and no connected status came before it.
    EXPECT_EQ(statuses, Statuses{kReconnecting});
}

TEST_F(WebSocketChannelTest, MessagesAboveOneMebibyteAreRefused) {
    connectClient();
    ASSERT_TRUE(hub.waitForConnections(1));
    // The largest accepted message: a chat line that fills the limit exactly.
    const QString head = R"({"phase":"chat","seat":1,"text":")";
    // The 2 covers the closing quote and brace. All characters are ASCII, so the message is
    // exactly kMaxIncomingBytes bytes.
    const qsizetype fill = WebSocketChannel::kMaxIncomingBytes - head.size() - 2;
    hub.push(0, head + QString(fill, u'a') + "\"}");
    ASSERT_TRUE(until([&] { return !events.empty(); }));
    // Read whole, then cut as every outside text is.
    EXPECT_EQ(std::get<ChatEvent>(events[0]).text->size(), decode::kMaxBodyLength);
    // One byte over the limit: the connection is dropped with reconnecting and no event is
    // delivered.
    hub.push(0, head + QString(fill + 1, u'a') + "\"}");
    ASSERT_TRUE(waitForStatuses(2));
    EXPECT_EQ(statuses, (Statuses{kConnected, kReconnecting}));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(WebSocketChannelTest, AHugeAnnouncedFrameIsRefusedBeforeItIsBuffered) {
    constexpr qint64 kAnnounced = 512LL * 1024 * 1024;
    // The next connection announces a 512 MiB frame in its header and starts streaming it.
    hub.streamOversizedNext(kAnnounced);
    const qint64 before = residentKiB();
    connectClient();
    ASSERT_TRUE(until([&] { return hub.oversizedPeerGone(); }));
    // The client must hang up before 64 MiB arrive, and resident memory must grow by less than 64
    // MiB, that is 64 × 1024 KiB.
    EXPECT_LT(hub.oversizedBytesSent(), 64LL * 1024 * 1024);
    EXPECT_LT(residentKiB() - before, 64 * 1024);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(waitForStatuses(1));
    EXPECT_EQ(statuses.back(), kReconnecting);
}

TEST_F(WebSocketChannelTest, DisposeClosesTheSocketAndNothingOpensAfterIt) {
    connectClient();
    ASSERT_TRUE(hub.waitForConnections(1));
    int closed = 0;
    QObject::connect(client.get(), &LiveTableClient::closed, [&] { ++closed; });
    client->dispose();
    // dispose emits closed once, synchronously, before the socket finishes closing.
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(until([&] { return hub.openConnections() == 0; }));
    advance(10'000);
    settle();
    // Ten virtual seconds after dispose there is still only the one attempt and no status at all.
    EXPECT_EQ(hub.attempts(), 1);
    EXPECT_TRUE(statuses.empty());
}

TEST_F(WebSocketChannelTest, TheHubRefusesUpgradesOutsideTheSocketPath) {
    QUrl elsewhere = backend.config().ws({{"token", "t"}});
    elsewhere.setPath("/vorlen/other");
    connectTo(elsewhere);
    ASSERT_TRUE(waitForStatuses(1));
    // A refused path ends the attempt like any refusal. No connection is recorded and no HTTP
    // request reached the back end.
    EXPECT_EQ(statuses, Statuses{kReconnecting});
    EXPECT_EQ(hub.attempts(), 1);
    EXPECT_EQ(hub.connectionCount(), 0);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(WebSocketChannelTest, NoLogLineOfASessionCarriesTheToken) {
    const QString token = QStringLiteral("s3cr3t+T0k/en=");
    // The log is also searched for the percent-encoded form and a fragment of the token.
    const QByteArray encoded = QUrl::toPercentEncoding(token);
    // Turns on debug output for the project's categories so debug lines are captured too.
    QLoggingCategory::setFilterRules(QStringLiteral("vorlen.*.debug=true"));
    LogCapture everything;
    hub.refuseNext(1, "503 Service Unavailable");
    connectClient(token);
    ASSERT_TRUE(waitForStatuses(1));
    advance(2000);
    ASSERT_TRUE(hub.waitForConnections(1));
    hub.push(0, R"({"phase":"chat","seat":1})");
    hub.closeFromServer(0);
    ASSERT_TRUE(waitForStatuses(3));
    client->dispose();
    // A factory whose own error quotes the URL.
    FakeChannels failing;
    // The fake factory throws on its next channel creation with an error that quotes the URL.
    failing.throwNext(1);
    auto other =
        LiveTableClient::connect(backend.config().ws({{"token", token}}), failing.factory());
    other->dispose();
    // Logging rules are reset before the assertions, so later tests run with the default filters.
    QLoggingCategory::setFilterRules({});
    // Guards against an empty capture, which would make the token check pass without checking
    // anything.
    EXPECT_FALSE(everything.lines().isEmpty());
    for (const QString& line : everything.lines()) {
        EXPECT_FALSE(line.contains(token) || line.contains(QString::fromLatin1(encoded)) ||
                     line.contains(QStringLiteral("s3cr3t")))
            << line.toStdString();
    }
}

}  // namespace
}  // namespace vorlen::test
