/*
 * Keeps one reconnecting text channel to the table endpoint, turns its frames into TableEvents and
 * writes table commands as JSON frames. open() makes a channel through the factory, wires its
 * signals and starts a heartbeat; each end, silence or overflow passes through attemptEnded, which
 * schedules the next open() unless the client is disposed or refused. Incoming frames go through
 * ingest into the _arrivals queue: long ones are read one at a time on the work pool, and
 * deliverArrived releases events only from the head, so order holds. Each command gets a number,
 * and the ranges kept by neverWritten, together with the current channel's framesWritten, let
 * written() tell which ones left.
 */
#include "app/net/live/live_table_client.h"

#include <QLoggingCategory>
#include <QUrlQuery>

#include <algorithm>

#include "app/core/heap.h"
#include "app/core/off_thread.h"
#include "app/core/release_later.h"
#include "app/net/live/web_socket_channel.h"
#include "app/net/rejected_tokens.h"

namespace vorlen {
namespace {

// Never log the URL or anything taken from it: it carries the token.
Q_LOGGING_CATEGORY(lcSocket, "vorlen.socket")

Json command(std::string_view type) {
    // ordered_json keeps insertion order, so "type", set first, stays the first member of the
    // frame.
    Json frame = Json::object();
    frame["type"] = type;
    return frame;
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// A frame that does not read as an event gives none; the stream goes on. Never throws: it may
// run on the work pool, where nothing would catch it.
std::optional<TableEvent> readTableFrame(const QString& text, const AppLocalizations& language) {
    try {
        const QByteArray bytes = text.toUtf8();
        // A discarded value is not an object, so text that is not JSON also gives no event.
        const Json object = parseJson(std::string_view(bytes.constData(), bytes.size()));
        if (!object.is_object()) return std::nullopt;
        return parseTableEvent(object, language);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The language of the moment, as an object of its own: the shell may replace the current one
// while a frame is read off the UI thread.
std::shared_ptr<const AppLocalizations> frameLanguageNow() {
    return lookupAppLocalizations(QLocale(AppText::current().localeName()));
}

}  // namespace

// An Arrival is shared with the work pool's completion, which checks dropped before touching the
// client, so it may outlive its place in _arrivals.
struct LiveTableClient::Arrival {
    qsizetype chars = 0;
    QString text;  // until it is handed to the work pool
    std::shared_ptr<const AppLocalizations> language;
    bool read = false;
    std::optional<TableEvent> event;  // once read; none when the frame is not an event
    bool dropped = false;             // its connection ended while it waited
};

std::string_view debugName(ConnStatus status) {
    return status == ConnStatus::connected ? "ConnStatus.connected" : "ConnStatus.reconnecting";
}

LiveTableClient::LiveTableClient(QUrl url, ChannelFactory channelFactory, qint64 retryMs,
                                 qint64 pingMs)
    : _url(std::move(url)),
      _channelFactory(channelFactory ? std::move(channelFactory) : &WebSocketChannel::open),
      _retryMs(retryMs),
      _pingMs(pingMs) {}

std::unique_ptr<LiveTableClient> LiveTableClient::connect(QUrl url, ChannelFactory channelFactory,
                                                          qint64 retryMs, qint64 pingMs) {
    std::unique_ptr<LiveTableClient> client(
        new LiveTableClient(std::move(url), std::move(channelFactory), retryMs, pingMs));
    client->open();
    return client;
}

LiveTableClient::~LiveTableClient() {
    // dispose runs here too, so closed() is emitted during destruction unless the client was
    // disposed earlier.
    dispose();
}

void LiveTableClient::open() {
    // A retry timer that fires after a refusal or dispose ends here.
    if (_disposed || _refused) return;
    // The old channel goes first: its unwritten commands are recorded and its waiting frames
    // dropped before a new one is made.
    releaseChannel();
    try {
        _channel = _channelFactory(_url);
    } catch (...) {
        // What a factory throws may quote the URL: it is not logged.
        qCInfo(lcSocket) << "a socket channel could not be made";
    }
    // A factory that threw or gave nothing counts as an ended attempt, so a retry follows.
    if (!_channel) {
        attemptEnded();
        return;
    }
    // Set before onOpen, so that commands onOpen sends count as commands of this channel in
    // written().
    _firstOnChannel = _commandsSent;
    if (_onOpen) _onOpen();
    if (_disposed || !_channel) return;  // onOpen disposed the client
    _firstFrameSeen = false;
    TableChannel* channel = _channel.get();
    // Silence is measured from the open, so a channel that never answers is given up like any
    // other.
    heard();
    QObject::connect(channel, &TableChannel::textReceived, this, [this](const QString& text) {
        heard();
        // Only the first text frame announces connected; an open that gets no frame never
        // announces it.
        if (!_firstFrameSeen) {
            _firstFrameSeen = true;
            Q_EMIT statusChanged(ConnStatus::connected);
        }
        if (!_disposed) ingest(text);
    });
    // An error or a pong also counts as hearing from the server.
    QObject::connect(channel, &TableChannel::streamError, this, &LiveTableClient::heard);
    QObject::connect(channel, &TableChannel::pong, this, &LiveTableClient::heard);
    QObject::connect(channel, &TableChannel::ended, this, &LiveTableClient::attemptEnded);
    QObject::connect(channel, &TableChannel::refused, this, [this] {
        if (!_disposed && !_refused) refuse();
    });
    _heartbeat = Scheduler::instance().every(_pingMs, [this] { beat(); });
}

void LiveTableClient::attemptEnded() {
    // Example with retryMs 2000: a loss at time t emits reconnecting and opens again at t + 2000
    // ms.
    _heartbeat.cancel();
    dropArrivals();
    if (_disposed || _refused) return;
    qCInfo(lcSocket) << "socket ended; next attempt in" << _retryMs << "ms";
    Q_EMIT statusChanged(ConnStatus::reconnecting);
    _retry = Scheduler::instance().after(_retryMs, [this] { open(); });
}

void LiveTableClient::heard() {
    _lastHeardMs = Scheduler::instance().nowMs();
}

void LiveTableClient::beat() {
    if (!_channel) return;
    const qint64 silentMs = Scheduler::instance().nowMs() - _lastHeardMs;
    // Example with pingMs 5000: after heard() at the open, the beat at 5000 ms of silence pings,
    // and the one at 10000 ms with nothing back gives up.
    if (silentMs >= 2 * _pingMs) {
        qCInfo(lcSocket) << "nothing from the server for" << silentMs << "ms: connection given up";
        giveUpConnection();
        return;
    }
    _channel->ping();
}

void LiveTableClient::giveUpConnection() {
    releaseChannel();
    attemptEnded();
}

void LiveTableClient::refuse() {
    // Reached from the channel's refused signal and from deliver; both check _refused first, so it
    // runs once.
    qCInfo(lcSocket) << "the server refused the token: no further attempt";
    _refused = true;
    _heartbeat.cancel();
    _retry.cancel();
    releaseChannel();
    RejectedTokens::instance().report(
        QUrlQuery(_url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded));
    if (!_disposed) Q_EMIT refused();
}

void LiveTableClient::ingest(const QString& text) {
    // A short frame is read on the spot, but when earlier frames still wait, its event is queued
    // behind theirs.
    const bool inPlace = text.size() <= kFrameReadInPlace;
    if (inPlace && _arrivals.empty()) {
        deliver(readTableFrame(text, AppText::current()));
        return;
    }
    auto arrival = std::make_shared<Arrival>();
    arrival->chars = text.size();
    if (inPlace) {
        arrival->event = readTableFrame(text, AppText::current());
        arrival->read = true;
    } else {
        // A long frame keeps its text and the language of the moment until the work pool takes it.
        arrival->text = text;
        arrival->language = frameLanguageNow();
    }
    _arrivals.push_back(std::move(arrival));
    _waitingChars += text.size();
    // Example: four waiting frames of 1,048,576 characters make exactly 4,194,304 and stay; one
    // more character gives the connection up.
    if (_waitingChars > kMaxWaitingChars) {
        qCInfo(lcSocket) << "frames arrive faster than they can be read: connection given up";
        giveUpConnection();
        return;
    }
    readNextOffThread();
}

void LiveTableClient::readNextOffThread() {
    // One frame at a time is read off the thread; the completion starts the next unread one.
    if (_readingOffThread) return;
    const auto next = std::find_if(_arrivals.begin(), _arrivals.end(),
                                   [](const auto& arrival) { return !arrival->read; });
    if (next == _arrivals.end()) return;
    _readingOffThread = true;
    std::shared_ptr<Arrival> arrival = *next;
    // The text is moved out of the arrival, so the queue holds no second copy while the pool reads
    // it.
    auto read = [text = std::exchange(arrival->text, {}), language = arrival->language] {
        std::optional<TableEvent> event = readTableFrame(text, *language);
        // A long frame's tree leaves holes in the heap of the thread that read it.
        releaseFreeHeap();
        return event;
    };
    runOffThread(this, std::move(read), [this, arrival](const std::optional<TableEvent>& event) {
        // A dropped arrival belongs to an ended connection. Its result is ignored and
        // _readingOffThread is left as dropArrivals set it, since a read for a newer connection
        // may be running.
        if (arrival->dropped) return;
        _readingOffThread = false;
        arrival->event = event;
        arrival->read = true;
        // The next read starts before finished events go out, so the pool works while they are
        // emitted.
        readNextOffThread();
        deliverArrived();
    });
}

void LiveTableClient::deliverArrived() {
    while (!_disposed && !_arrivals.empty() && _arrivals.front()->read) {
        // Taken off the queue before delivery, since delivering may clear the queue; the local
        // pointer keeps it alive.
        const std::shared_ptr<Arrival> arrival = std::move(_arrivals.front());
        _arrivals.pop_front();
        _waitingChars -= arrival->chars;
        deliver(arrival->event);  // may drop the rest: a refusal, an owner disposing
    }
}

void LiveTableClient::deliver(const std::optional<TableEvent>& event) {
    if (!event) return;
    const auto* error = std::get_if<ServerError>(&*event);
    // The event is emitted first, so listeners see the server's error before refused().
    const bool refusal = error && error->error == u"unauthorized";
    Q_EMIT eventReceived(*event);
    if (refusal && !_disposed && !_refused) refuse();
}

// What arrived on a connection that is over is not delivered, even once read.
void LiveTableClient::dropArrivals() {
    // Marking each arrival lets a read still on the pool find its result unwanted; clearing
    // _readingOffThread lets the next connection start reading at once.
    for (const auto& arrival : _arrivals) arrival->dropped = true;
    _arrivals.clear();
    _waitingChars = 0;
    _readingOffThread = false;
}

qint64 LiveTableClient::emitCommand(const Json& frame) {
    // Every call takes a number, sent or not; without a channel the command is recorded as never
    // written, and _firstOnChannel moves past it.
    const qint64 number = _commandsSent++;
    if (!_channel || _disposed) {
        neverWritten(number, _commandsSent);
        _firstOnChannel = _commandsSent;
    } else {
        _channel->send(QString::fromUtf8(toJsonBytes(frame)));
    }
    return number;
}

bool LiveTableClient::written(qint64 command) const {
    if (command < 0 || command >= _commandsSent) return false;
    // Example: with _firstOnChannel 10 and three frames written, commands 10 to 12 are written and
    // 13 is not yet.
    if (_channel && command >= _firstOnChannel)
        return command - _firstOnChannel < _channel->framesWritten();
    // Otherwise a command is written unless a recorded range holds it; only the range before the
    // first one starting after it can. Example with [3,5) and [8,9): 4 is not written, 6 and 2
    // are.
    const auto after = std::upper_bound(
        _neverWritten.begin(), _neverWritten.end(), command,
        [](qint64 number, const std::pair<qint64, qint64>& lost) { return number < lost.first; });
    return after == _neverWritten.begin() || command >= std::prev(after)->second;
}

void LiveTableClient::neverWritten(qint64 from, qint64 to) {
    if (from >= to) return;
    // Ranges arrive in ascending order, so only the last can touch a new one: [3,4) then [4,5)
    // become [3,5).
    if (!_neverWritten.empty() && _neverWritten.back().second == from)
        _neverWritten.back().second = to;
    else
        _neverWritten.emplace_back(from, to);
}

void LiveTableClient::releaseChannel() {
    dropArrivals();
    if (!_channel) return;
    // What the connection has not written by now is dropped with it.
    neverWritten(_firstOnChannel + _channel->framesWritten(), _commandsSent);
    // Commands of the next channel are counted from here.
    _firstOnChannel = _commandsSent;
    _channel->close();
    releaseLater(_channel, this);
}

void LiveTableClient::dispose() {
    if (_disposed) return;
    // The flag is set before the release, so signals emitted while releasing see a disposed
    // client.
    _disposed = true;
    _retry.cancel();
    _heartbeat.cancel();
    releaseChannel();
    Q_EMIT closed();
}

void LiveTableClient::joinByCode(const QString& code, std::optional<int> seat) {
    Json frame = command("join");
    frame["code"] = utf8(code);
    // Without a seat the member is left out rather than written as null.
    if (seat) frame["seat"] = *seat;
    emitCommand(frame);
}

void LiveTableClient::spectate(const QString& tableId) {
    Json frame = command("spectate");
    frame["tableId"] = utf8(tableId);
    emitCommand(frame);
}

void LiveTableClient::spectateStop() {
    emitCommand(command("spectateStop"));
}

void LiveTableClient::chat(const QString& phrase) {
    Json frame = command("chat");
    frame["phrase"] = utf8(phrase);
    emitCommand(frame);
}

void LiveTableClient::chatText(const QString& text) {
    Json frame = command("chat");
    frame["text"] = utf8(text);
    emitCommand(frame);
}

void LiveTableClient::react(const QString& emoji) {
    Json frame = command("reaction");
    frame["emoji"] = utf8(emoji);
    emitCommand(frame);
}

void LiveTableClient::accuse(int seat) {
    Json frame = command("accuse");
    frame["seat"] = seat;
    emitCommand(frame);
}

void LiveTableClient::startFoujaClaim() {
    emitCommand(command("foujaClaim"));
}

void LiveTableClient::cancelFoujaClaim() {
    emitCommand(command("foujaCancel"));
}

void LiveTableClient::bid(int index) {
    Json frame = command("bid");
    frame["index"] = index;
    emitCommand(frame);
}

// Only play returns its command's number, for a later call to written().
qint64 LiveTableClient::play(const QString& card) {
    Json frame = command("play");
    frame["card"] = utf8(card);
    return emitCommand(frame);
}

void LiveTableClient::gift(int seat, const QString& giftId) {
    Json frame = command("gift");
    frame["seat"] = seat;
    frame["gift"] = utf8(giftId);
    emitCommand(frame);
}

void LiveTableClient::start() {
    emitCommand(command("start"));
}

void LiveTableClient::invite(const QString& playerId, int seat) {
    Json frame = command("invite");
    frame["playerId"] = utf8(playerId);
    frame["seat"] = seat;
    emitCommand(frame);
}

void LiveTableClient::createPrivate() {
    emitCommand(command("create"));
}

void LiveTableClient::quickMatch() {
    emitCommand(command("quick"));
}

}  // namespace vorlen
