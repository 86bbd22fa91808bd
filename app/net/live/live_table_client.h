#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/scheduler.h"
#include "app/net/json.h"
#include "app/net/live/table_channel.h"
#include "app/net/live/table_event.h"

namespace vorlen {

// What a socket client announces: the first text frame of a connection, or its loss.
enum class ConnStatus { connected, reconnecting };

// "ConnStatus.connected", "ConnStatus.reconnecting"
std::string_view debugName(ConnStatus status);

// One JSON-over-WebSocket connection to the back end's table endpoint. It opens when created
// and opens again 2 s after every end (on the project Scheduler) until disposed; every text
// frame that reads as a table event is emitted, any other frame is dropped silently. The URL
// carries the token: it is never logged or put in an error.
//
// A connection that goes silent (a frozen server or network, which no reset reveals) is given
// up like a lost one: the client pings every kPingIntervalMs (or the period it is given), and a
// connection from which nothing came (no frame, no pong) for two periods ends. A server that
// refuses the token
// ("unauthorized", or the upgrade answered 401) is not asked again: the client stops for good and
// reports the token to RejectedTokens, which ends the session that holds it.
//
// A long frame is read on the work pool, so that no frame holds up the window; the frames behind
// it wait for it, and the events come out in arrival order all the same. Frames still waiting
// when their connection ends are dropped with it. A server that sends more than the client can
// read is given up like a silent one.
class LiveTableClient : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultRetryMs = 2000;
    static constexpr qint64 kPingIntervalMs = 5000;
    static constexpr qint64 kSilenceLimitMs = 2 * kPingIntervalMs;
    // The game's own frames stay under 10 KB and are read where they arrive; longer ones
    // (characters, up to the channel's 1 MiB) go to the work pool, one at a time.
    static constexpr qsizetype kFrameReadInPlace = 64 * 1024;
    // More than this many characters arrived and not yet delivered: the server sends faster
    // than its frames can be read, and the connection is given up.
    static constexpr qsizetype kMaxWaitingChars = 4 * 1024 * 1024;

    // Creates the client and opens the first connection before returning. Without a factory
    // the channel is a WebSocket.
    static std::unique_ptr<LiveTableClient> connect(QUrl url, ChannelFactory channelFactory = {},
                                                    qint64 retryMs = kDefaultRetryMs,
                                                    qint64 pingMs = kPingIntervalMs);
    ~LiveTableClient() override;

    // Runs at every later open, before any frame of the new connection is read; a command it
    // sends is the first thing on the new connection.
    void setOnOpen(std::function<void()> onOpen) { _onOpen = std::move(onOpen); }

    // Stops for good: no reconnect, nothing emitted but closed(), the connection is closed
    // without waiting. Safe to call twice and from inside a signal of this client.
    void dispose();
    bool disposed() const { return _disposed; }
    // The server refused the token; nothing is opened again.
    bool tokenRefused() const { return _refused; }

    // Whether a command was written to its connection: then it may have reached the server, even
    // when that connection was lost right after. One sent while no connection was held, or still
    // waiting for one that never came up, never left. Commands are numbered from 0 in the order
    // sent; play() gives its number.
    bool written(qint64 command) const;

    // The sixteen table commands; "type" comes first, integers are JSON integers.
    void joinByCode(const QString& code, std::optional<int> seat = std::nullopt);
    void spectate(const QString& tableId);
    void spectateStop();
    void chat(const QString& phrase);
    void chatText(const QString& text);
    void react(const QString& emoji);
    void accuse(int seat);
    void startFoujaClaim();
    void cancelFoujaClaim();
    void bid(int index);
    qint64 play(const QString& card);
    void gift(int seat, const QString& giftId);  // seat -1: the whole table
    void start();
    void invite(const QString& playerId, int seat);
    void createPrivate();
    void quickMatch();

Q_SIGNALS:
    // One per accepted frame, in arrival order.
    void eventReceived(const vorlen::TableEvent& event);
    void statusChanged(vorlen::ConnStatus status);
    // The server refused the token: no reconnection follows.
    void refused();
    // Both streams have ended (after dispose).
    void closed();

private:
    LiveTableClient(QUrl url, ChannelFactory channelFactory, qint64 retryMs, qint64 pingMs);

    void open();
    void attemptEnded();
    void heard();
    void beat();
    void giveUpConnection();
    void refuse();
    void ingest(const QString& text);
    void readNextOffThread();
    void deliverArrived();
    void deliver(const std::optional<TableEvent>& event);
    void dropArrivals();
    qint64 emitCommand(const Json& command);
    void neverWritten(qint64 from, qint64 to);
    void releaseChannel();

    // A frame of the current connection on its way to eventReceived.
    struct Arrival;

    QUrl _url;
    ChannelFactory _channelFactory;
    qint64 _retryMs;
    qint64 _pingMs;
    std::unique_ptr<TableChannel> _channel;
    qint64 _commandsSent = 0;
    qint64 _firstOnChannel = 0;  // the commands from this one on went to the channel held now
    // Commands that never left, as ranges [first, end), ascending; neighbours are merged.
    std::vector<std::pair<qint64, qint64>> _neverWritten;
    bool _firstFrameSeen = false;
    bool _disposed = false;
    bool _refused = false;
    std::function<void()> _onOpen;
    TimerHandle _retry;
    TimerHandle _heartbeat;
    qint64 _lastHeardMs = 0;
    // Oldest first; a frame read in place goes straight out when nothing waits before it.
    std::deque<std::shared_ptr<Arrival>> _arrivals;
    qsizetype _waitingChars = 0;
    bool _readingOffThread = false;
};

}  // namespace vorlen
