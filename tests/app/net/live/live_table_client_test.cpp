#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/core/work_pool.h"
#include "app/l10n/app_localizations.h"
#include "app/net/live/live_table_client.h"
#include "app/net/rejected_tokens.h"
#include "tests/support/fake_table_channel.h"
#include "tests/support/virtual_time.h"

namespace vorlen::test {
namespace {

// A client on channel doubles, recording what it announces.
class LiveTableClientTest : public VirtualTimeTest {
protected:
    LiveTableClientTest() { connectClient(); }
    ~LiveTableClientTest() override {
        client.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void connectClient() {
        client = LiveTableClient::connect(QUrl("ws://127.0.0.1:1/vorlen/ws?token=t"),
                                          channels.factory());
        QObject::connect(client.get(), &LiveTableClient::eventReceived,
                         [this](const TableEvent& event) { events.push_back(event); });
        QObject::connect(client.get(), &LiveTableClient::statusChanged,
                         [this](ConnStatus status) { statuses.push_back(status); });
        QObject::connect(client.get(), &LiveTableClient::closed, [this] { ++closedCount; });
    }

    FakeTableChannel& channel() { return *channels.last(); }

    FakeChannels channels;
    std::unique_ptr<LiveTableClient> client;
    std::vector<TableEvent> events;
    std::vector<ConnStatus> statuses;
    int closedCount = 0;
};

using Reconnecting = std::vector<ConnStatus>;
constexpr ConnStatus kUp = ConnStatus::connected;
constexpr ConnStatus kDown = ConnStatus::reconnecting;

TEST_F(LiveTableClientTest, EachCommandSendsItsExactFrame) {
    const struct {
        std::function<void(LiveTableClient&)> call;
        const char* frame;
    } cases[] = {
        {[](auto& c) { c.joinByCode("K7Q2"); }, R"({"type":"join","code":"K7Q2"})"},
        {[](auto& c) { c.joinByCode("K7Q2", 2); }, R"({"type":"join","code":"K7Q2","seat":2})"},
        {[](auto& c) { c.spectate("t-9"); }, R"({"type":"spectate","tableId":"t-9"})"},
        {[](auto& c) { c.spectateStop(); }, R"({"type":"spectateStop"})"},
        {[](auto& c) { c.chat("gg"); }, R"({"type":"chat","phrase":"gg"})"},
        {[](auto& c) { c.chatText("\"salut\" 👋"); }, R"({"type":"chat","text":"\"salut\" 👋"})"},
        {[](auto& c) { c.react("😂"); }, R"({"type":"reaction","emoji":"😂"})"},
        {[](auto& c) { c.accuse(3); }, R"({"type":"accuse","seat":3})"},
        {[](auto& c) { c.startFoujaClaim(); }, R"({"type":"foujaClaim"})"},
        {[](auto& c) { c.cancelFoujaClaim(); }, R"({"type":"foujaCancel"})"},
        {[](auto& c) { c.bid(0); }, R"({"type":"bid","index":0})"},
        {[](auto& c) { c.play("H10"); }, R"({"type":"play","card":"H10"})"},
        {[](auto& c) { c.gift(-1, "rose"); }, R"({"type":"gift","seat":-1,"gift":"rose"})"},
        {[](auto& c) { c.start(); }, R"({"type":"start"})"},
        {[](auto& c) { c.invite("p9", 1); }, R"({"type":"invite","playerId":"p9","seat":1})"},
        {[](auto& c) { c.createPrivate(); }, R"({"type":"create"})"},
        {[](auto& c) { c.quickMatch(); }, R"({"type":"quick"})"},
    };
    for (const auto& c : cases) {
        channel().sent.clear();
        c.call(*client);
        ASSERT_EQ(channel().sent.size(), 1);
        EXPECT_EQ(channel().sent[0], QString::fromUtf8(c.frame));
    }
}

TEST_F(LiveTableClientTest, ConnectedAtTheFirstTextFrameWhetherOrNotItReads) {
    channel().deliverBinary();
    EXPECT_TRUE(statuses.empty());  // a binary frame is not a first frame
    channel().deliver("{not json");
    EXPECT_EQ(statuses, Reconnecting{kUp});
    for (const char* dropped : {"[1,2]", "7", R"({"phase":"chat"})", R"({"phase":"lobby"})"}) {
        channel().deliver(dropped);
    }
    channel().deliverBinary();
    EXPECT_TRUE(events.empty());
    channel().deliver(R"({"phase":"watchers","count":2})");
    channel().deliver(R"({"phase":"spectateEnd"})");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], TableEvent(WatchersEvent{2}));
    EXPECT_EQ(events[1], TableEvent(SpectateEndEvent{}));
    EXPECT_EQ(statuses, Reconnecting{kUp});
    EXPECT_FALSE(channel().closed);
}

TEST_F(LiveTableClientTest, ReopensTwoSecondsAfterEveryEndOnTheSameUrl) {
    channel().deliver("{}");
    channel().end();
    EXPECT_EQ(statuses, (Reconnecting{kUp, kDown}));
    advance(1999);
    EXPECT_EQ(channels.opened().size(), 1);
    advance(1);
    ASSERT_EQ(channels.opened().size(), 2);
    channel().end();  // an attempt that never came up is retried the same way
    advance(2000);
    ASSERT_EQ(channels.opened().size(), 3);
    channel().deliver(R"({"phase":"watchers"})");
    EXPECT_EQ(statuses, (Reconnecting{kUp, kDown, kDown, kUp}));
    EXPECT_EQ(channels.urls(), QList<QUrl>(3, channels.urls().first()));
    // The old channels were closed and let go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(channels.opened()[0], nullptr);
}

TEST_F(LiveTableClientTest, OnOpenSendsFirstOnEveryReopenButNotOnTheFirstOpen) {
    client->setOnOpen([this] { client->spectate("t-9"); });
    EXPECT_TRUE(channel().sent.isEmpty());
    channel().end();
    advance(2000);
    client->play("T7");
    EXPECT_EQ(channel().sent, QStringList({R"({"type":"spectate","tableId":"t-9"})",
                                           R"({"type":"play","card":"T7"})"}));
}

TEST_F(LiveTableClientTest, AThrowingFactoryCountsAsAFailedAttempt) {
    channels.throwNext(2);
    channel().end();
    advance(2000);  // throws
    EXPECT_EQ(statuses, (Reconnecting{kDown, kDown}));
    advance(2000);  // throws again
    advance(2000);
    EXPECT_EQ(channels.urls().size(), 4);
    EXPECT_EQ(channels.opened().size(), 2);
    channel().deliver("{}");
    EXPECT_EQ(statuses, (Reconnecting{kDown, kDown, kDown, kUp}));
}

TEST_F(LiveTableClientTest, NothingOpensOrIsAnnouncedAfterDispose) {
    channel().end();
    client->dispose();
    EXPECT_TRUE(channel().closed);
    EXPECT_EQ(closedCount, 1);
    advance(10'000);
    EXPECT_EQ(channels.urls().size(), 1);
    client->quickMatch();
    EXPECT_TRUE(channel().sent.isEmpty());
    client->dispose();
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(statuses, Reconnecting{kDown});
}

TEST_F(LiveTableClientTest, AnOwnerMayDisposeFromInsideAnEvent) {
    QObject::connect(client.get(), &LiveTableClient::eventReceived, [this] { client->dispose(); });
    QPointer<FakeTableChannel> first = &channel();
    first->deliver(R"({"phase":"watchers"})");
    first->deliver(R"({"phase":"watchers"})");  // already let go: reaches nobody
    EXPECT_EQ(events.size(), 1u);
    client.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first, nullptr);
    advance(10'000);
    EXPECT_EQ(channels.urls().size(), 1);
}

// A connection that goes silent without ending (a frozen server) is given up like a lost one;
// one that answers pings, or sends frames, stays however quiet the table is.
TEST_F(LiveTableClientTest, ASilentConnectionIsGivenUpAndOpenedAgain) {
    channel().deliver(R"({"phase":"watchers"})");
    advance(60'000);
    EXPECT_EQ(channels.opened().size(), 1) << "pongs keep a quiet connection";
    EXPECT_EQ(channel().pings, 12);

    channel().answersPings = false;
    for (int i = 0; i < 6; ++i) {
        advance(5000);
        channel().deliver(R"({"phase":"watchers"})");
    }
    EXPECT_EQ(channels.opened().size(), 1) << "frames keep it too";

    QPointer<FakeTableChannel> frozen = &channel();
    advance(9999);
    EXPECT_EQ(statuses, Reconnecting{kUp});
    advance(5001);  // the check after ten silent seconds
    EXPECT_EQ(statuses, (Reconnecting{kUp, kDown}));
    EXPECT_TRUE(!frozen || frozen->closed);
    advance(2000);
    ASSERT_EQ(channels.opened().size(), 2);
    if (frozen) frozen->end();  // the old socket's own end, late: no second reconnection
    advance(2000);
    EXPECT_EQ(channels.opened().size(), 2);
    channel().deliver(R"({"phase":"watchers"})");
    EXPECT_EQ(statuses, (Reconnecting{kUp, kDown, kUp}));
}

// "unauthorized" is the server refusing the token: the frame is still an event, but no attempt
// follows and the token is reported, whatever the connection does next. Any other end retries.
TEST_F(LiveTableClientTest, ARefusedTokenIsNotTriedAgainAndIsReported) {
    client.reset();
    channels = {};
    statuses.clear();
    events.clear();
    client = LiveTableClient::connect(QUrl("ws://127.0.0.1:1/vorlen/ws?token=a%2Bb%2Fc%3D"),
                                      channels.factory());
    QObject::connect(client.get(), &LiveTableClient::statusChanged,
                     [this](ConnStatus status) { statuses.push_back(status); });
    QObject::connect(client.get(), &LiveTableClient::eventReceived,
                     [this](const TableEvent& event) { events.push_back(event); });
    QSignalSpy refused(client.get(), &LiveTableClient::refused);
    QSignalSpy reported(&RejectedTokens::instance(), &RejectedTokens::rejected);

    channel().deliver(R"({"error":"server_full"})");
    channel().end();
    advance(2000);
    ASSERT_EQ(channels.opened().size(), 2);
    EXPECT_EQ(reported.count(), 0);

    channel().deliver(R"({"error":"unauthorized"})");
    EXPECT_EQ(events.back(), TableEvent(ServerError{"unauthorized"}));
    EXPECT_EQ(refused.count(), 1);
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported[0][0].toString(), "a+b/c=");
    EXPECT_TRUE(channel().closed);
    EXPECT_TRUE(client->tokenRefused());
    channel().end();
    advance(60'000);
    EXPECT_EQ(channels.opened().size(), 2);
    EXPECT_EQ(statuses, (Reconnecting{kUp, kDown, kUp}));
    EXPECT_EQ(refused.count(), 1);
}

// Long frames: read on the work pool, delivered in order.

// A frame past the length read in place: `head`, an object without its closing brace, padded.
QString longFrame(const char* head, qsizetype length = LiveTableClient::kFrameReadInPlace + 1) {
    QString frame = QString::fromUtf8(head) + QStringLiteral(R"(,"pad":")");
    frame += QString(std::max<qsizetype>(length - frame.size() - 2, 0), QLatin1Char('x'));
    return frame + QStringLiteral(R"("})");
}

// Keeps every thread of the work pool busy until released (or destroyed): what is queued there
// meanwhile waits, whatever the UI thread does.
class BusyWorkPool {
public:
    BusyWorkPool() : _threads(workPool().maxThreadCount()) {
        for (int i = 0; i < _threads; ++i) {
            workPool().start([this] {
                _started.release();
                _held.acquire();
            });
        }
        _started.acquire(_threads);
    }
    ~BusyWorkPool() { release(); }
    void release() { _held.release(std::exchange(_threads, 0)); }

private:
    int _threads;
    QSemaphore _started;
    QSemaphore _held;
};

// Lets every read on the work pool end and its result reach the UI thread, including the reads
// that results start.
void finishReadsOffThread() {
    do {
        workPool().waitForDone();
        QCoreApplication::sendPostedEvents();
    } while (workPool().activeThreadCount() > 0);
}

TEST_F(LiveTableClientTest, ALongFrameIsReadOffTheUiThreadAndTheFramesAfterItWaitForIt) {
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
    BusyWorkPool busy;
    channel().deliver(longFrame(R"({"phase":"invite","code":"K7")"));
    channel().deliver(R"({"phase":"watchers","count":2})");
    channel().deliver("{not json");
    channel().deliver(longFrame(R"({"phase":"watchers","count":3)"));
    channel().deliver(R"({"phase":"spectateEnd"})");
    EXPECT_EQ(statuses, Reconnecting{kUp});
    // The UI thread goes on while the long frame waits; a change of language meanwhile is not
    // the one the frame arrived in.
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(events.empty());
    AppText::setCurrent(nullptr);

    busy.release();
    finishReadsOffThread();
    const std::vector<TableEvent> inOrder{InviteEvent{.displayName = "Votre ami", .code = "K7"},
                                          WatchersEvent{2}, WatchersEvent{3}, SpectateEndEvent{}};
    EXPECT_EQ(events, inOrder);
    channel().deliver(R"({"phase":"watchers","count":4})");  // nothing waits: at once
    EXPECT_EQ(events.back(), TableEvent(WatchersEvent{4}));
}

// Whatever ends the connection or the client while a long frame is read, nothing of it comes
// out, then or later; the next connection's frames do.
TEST_F(LiveTableClientTest, FramesStillBeingReadEndWithTheirConnection) {
    const struct {
        const char* what;
        std::function<void()> end;
    } cases[] = {
        {"the connection ends", [this] { channel().end(); }},
        {"the connection goes silent",
         [this] {
             channel().answersPings = false;
             advance(LiveTableClient::kSilenceLimitMs + LiveTableClient::kPingIntervalMs);
         }},
        {"the client is disposed", [this] { client->dispose(); }},
        {"the client is destroyed", [this] { client.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        client.reset();
        channels = {};
        events.clear();
        connectClient();
        BusyWorkPool busy;
        channel().deliver(longFrame(R"({"phase":"watchers","count":1)"));
        channel().deliver(R"({"phase":"watchers","count":2})");
        c.end();
        busy.release();
        finishReadsOffThread();
        EXPECT_TRUE(events.empty());
    }
    client.reset();
    channels = {};
    connectClient();
    channel().deliver(longFrame(R"({"phase":"watchers","count":1)"));
    channel().end();
    advance(LiveTableClient::kDefaultRetryMs);
    channel().deliver(longFrame(R"({"phase":"watchers","count":5)"));
    finishReadsOffThread();
    EXPECT_EQ(events, std::vector<TableEvent>{WatchersEvent{5}});
}

// Long frames come faster than they are read: the connection is given up and opened again
// rather than holding an ever longer backlog.
TEST_F(LiveTableClientTest, ABacklogOfLongFramesGivesUpTheConnection) {
    BusyWorkPool busy;
    const QString frame = longFrame(R"({"phase":"watchers","count":1)", 1'000'000);
    const qsizetype fitting = LiveTableClient::kMaxWaitingChars / frame.size();
    for (qsizetype i = 0; i < fitting; ++i) channel().deliver(frame);
    EXPECT_EQ(statuses, Reconnecting{kUp});
    EXPECT_FALSE(channel().closed);
    channel().deliver(frame);
    EXPECT_EQ(statuses, (Reconnecting{kUp, kDown}));
    EXPECT_TRUE(channel().closed);
    advance(LiveTableClient::kDefaultRetryMs);
    EXPECT_EQ(channels.opened().size(), 2);
    busy.release();
    finishReadsOffThread();
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace vorlen::test
