/*
 * Runs the game server's table sockets: it takes authenticated WebSocket connections, parses each
 * text frame as a JSON command and sends it to the matching handler, and pushes table state back.
 * The hub owns every ServerTable in `_tables` by id and wires each table's onChange to `broadcast`
 * and its onMatchOver to `matchOver`, so the engine never talks to sockets itself. A connection is
 * either a presence socket, which only receives, or a table socket, which plays, chats or watches
 * one table through `watching`. Three side maps hold state that outlives a socket or a lobby.
 * `_quickFill` holds timers that start waiting tables, `_reserved` holds the seating of cup
 * tables, and `_finished` holds the end-of-match frames for players who were away.
 */
#include "tools/fake_backend/server/table_hub.h"

#include <QPointer>
#include <QWebSocket>

#include <algorithm>
#include <set>
#include <vector>

#include "app/game/gift_catalogue.h"
#include "tools/fake_backend/server/http_api.h"
#include "tools/fake_backend/server/json_text.h"

namespace vorlen::server {
namespace {

// Free chat text is trimmed and then cut to this many characters; a longer line is shortened, not
// refused.
constexpr int kChatTextLimit = 200;
// The only phrase words `chat` accepts; any other phrase is refused with chat_unknownPhrase, so
// clients must send words from this list.
constexpr const char* kPhrases[] = {"salam", "nice",  "bravo",  "luck",
                                    "hurry", "sorry", "thanks", "bye"};
// Applied once per seated human in `matchOver`; the result is clamped at zero, so a loss at rating
// 4 leaves 0, though the frame still reports a delta of -10.
constexpr int kWinRating = 15;
constexpr int kLossRating = -10;
// How long the end of a match waits for a player who was away when it ended.
constexpr qint64 kFinishedKeptMs = 10 * 60 * 1000;

// Gives nothing when the key is absent or holds a non-string, so a numeric "type" counts as
// missing; callers use value_or("") where absent and empty mean the same.
std::optional<std::string> textOf(const Json& frame, const char* name) {
    const auto found = frame.find(name);
    if (found == frame.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Accepts only JSON integers, so 2.0 is refused; the range check keeps the cast to int in bounds,
// e.g. 5000000000 gives nothing rather than a wrapped value.
std::optional<int> intOf(const Json& frame, const char* name) {
    const auto found = frame.find(name);
    if (found == frame.end() || !found->is_number_integer()) return std::nullopt;
    const auto value = found->get<std::int64_t>();
    if (value < -1000000 || value > 1000000) return std::nullopt;
    return static_cast<int>(value);
}

// Letters and digits that cannot be mistaken for one another.
QString tableCode(Lcg& rng) {
    // 32 symbols; sizeof counts the terminating null, hence the minus one. Six draws give 32^6,
    // about 1.07 billion codes, and nothing here checks for a code already in use.
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString code;
    for (int i = 0; i < 6; ++i) code += QLatin1Char(kAlphabet[rng.below(sizeof kAlphabet - 1)]);
    return code;
}

// A seat counts as taken when its playerId is non-empty, whatever its ai or connected flags say.
bool anybodySeated(const ServerTable& table) {
    return std::any_of(table.seats().begin(), table.seats().end(),
                       [](const auto& seat) { return !seat.playerId.isEmpty(); });
}

}  // namespace

// Used before the socket is registered in `_connections`, so no hub handler reacts to its
// disconnection. The error frame is built now and captured by value.
void refuseSocket(QWebSocket* socket, const char* word) {
    // After the reading of the handshake's rest, which Qt has queued already.
    QMetaObject::invokeMethod(
        socket,
        [socket, frame = QString::fromUtf8(toJsonBytes(Json{{"error", word}}))] {
            // The flush comes before the abort so the error frame leaves before the connection is
            // cut. The socket is deleted later because this call runs on the socket itself.
            socket->sendTextMessage(frame);
            socket->flush();
            socket->abort();
            socket->deleteLater();
        },
        Qt::QueuedConnection);
}

// `_seeds` is one generator shared by every table code and every table seed drawn in `newTable`.
TableHub::TableHub(Accounts& accounts, TableOptions options, std::uint32_t seed, QObject* parent)
    : QObject(parent), _accounts(accounts), _options(options), _seeds(seed) {}

// The hub's slots are disconnected first so that a socket's disconnected signal cannot call
// `dropped` on a hub being destroyed.
TableHub::~TableHub() {
    for (auto& [socket, connection] : _connections) {
        disconnect(socket, nullptr, this, nullptr);
        socket->deleteLater();
    }
}

// An unknown token is refused before anything is stored. The entry is stored before the signals
// are connected, so every handler finds it.
void TableHub::accept(QWebSocket* socket, const QString& token, bool presence) {
    Account* account = _accounts.byToken(token);
    if (!account) return refuseSocket(socket, "unauthorized");
    _connections[socket] = {socket, account, presence, {}};
    // Each handler looks the socket up again, because `dropped` may already have erased its entry.
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
        const auto found = _connections.find(socket);
        if (found != _connections.end()) receive(found->second, text);
    });
    // Sent on the peer's close frame, not when the connection is lost.
    connect(socket, &QWebSocket::aboutToClose, this, [this, socket] {
        const auto found = _connections.find(socket);
        // `dropped` reads this flag to tell a lobby given up from a connection that was lost.
        if (found != _connections.end()) found->second.closedByPeer = true;
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { dropped(socket); });
    // Presence sockets get no table state; a table socket gets the kept finished frames, the lobby
    // or the snapshot at once.
    if (!presence) sendState(_connections[socket]);
}

// Counts presence and table sockets alike.
bool TableHub::online(const QString& accountId) const {
    return std::any_of(_connections.begin(), _connections.end(),
                       [&](const auto& entry) { return entry.second.account->id == accountId; });
}

// A linear scan that returns the first table in id order whose seats hold the account, or null.
const ServerTable* TableHub::tableOf(const QString& accountId) const {
    for (const auto& [id, table] : _tables)
        if (table->seatOf(accountId)) return table.get();
    return nullptr;
}

void TableHub::cutTableSockets(const QString& accountId) {
    // An abort drops the connection at once (and so erases it from the map): the sockets are
    // picked first and cut after.
    std::vector<QPointer<QWebSocket>> cut;
    for (const auto& [socket, connection] : _connections)
        if (!connection.presence && connection.account->id == accountId) cut.emplace_back(socket);
    // The QPointer turns null if an earlier abort already led to a socket's deletion, so such a
    // socket is skipped.
    for (const auto& socket : cut)
        if (socket) socket->abort();
}

// Reuses the const lookup; the tables themselves are held non-const by `_tables`.
ServerTable* TableHub::seatedTable(const QString& accountId) {
    return const_cast<ServerTable*>(tableOf(accountId));
}

ServerTable* TableHub::tableById(const QString& id) {
    const auto found = _tables.find(id);
    return found == _tables.end() ? nullptr : found->second.get();
}

// Counts only connections whose `watching` is this table; seated players are not counted.
int TableHub::watchers(const ServerTable& table) const {
    return static_cast<int>(
        std::count_if(_connections.begin(), _connections.end(),
                      [&](const auto& entry) { return entry.second.watching == table.id(); }));
}

// Lobbies and finished matches are left out; only matches in play are listed.
Json TableHub::liveTables() {
    Json tables = Json::array();
    for (const auto& [id, table] : _tables)
        if (table->started() && !table->matchOver())
            tables.push_back(table->live(watchers(*table), _accounts));
    return {{"tables", tables}};
}

// ---------------------------------------------------------------------------------------------
// Frames

void TableHub::send(const Connection& connection, const Json& frame) {
    // Serialised once; `frameSent` reports the same bytes with the receiving account's id.
    const QByteArray bytes = toJsonBytes(frame);
    connection.socket->sendTextMessage(QString::fromUtf8(bytes));
    Q_EMIT frameSent(connection.account->id, bytes);
}

// Reaches every table socket of the account and no presence socket.
void TableHub::sendToPlayer(const QString& accountId, const Json& frame) {
    for (const auto& [socket, connection] : _connections)
        if (!connection.presence && connection.account->id == accountId) send(connection, frame);
}

// An empty unlessBlocked sends to everyone. Otherwise any receiver whose blocked list holds that
// id is skipped, seated or watching.
void TableHub::sendToTable(const ServerTable& table, const Json& frame,
                           const QString& unlessBlocked) {
    for (const auto& [socket, connection] : _connections) {
        const bool seated = !connection.presence && table.seatOf(connection.account->id);
        if (!unlessBlocked.isEmpty() && connection.account->blocked.contains(unlessBlocked))
            continue;
        if (seated || connection.watching == table.id()) send(connection, frame);
    }
}

// Refusals use the same "error" key as `refuseSocket`, so the client reads both the same way.
void TableHub::notice(const Connection& connection, const QString& word) {
    send(connection, Json{{"error", str(word)}});
}

// A player at a table gets the table again on every (re)connection. A match that is over keeps
// nobody: who was there at its end starts afresh, and who was away gets its end first.
void TableHub::sendState(const Connection& connection) {
    // Must run before any new seating. When the account sits at a finished match, its seat is
    // freed here, and with no table left it falls through to the kept end frames.
    ServerTable* table = seatedTable(connection.account->id);
    if (table && table->matchOver()) {
        table->seats()[*table->seatOf(connection.account->id)] = {};
        table = nullptr;
    }
    if (!table) return sendFinished(connection);
    const int seat = *table->seatOf(connection.account->id);
    // In the lobby stage the seat is marked back and every seated player gets the lobby again.
    if (!table->started()) {
        table->seats()[seat].connected = true;
        sendLobby(*table);
    } else if (!table->seats()[seat].connected) {
        table->setConnected(seat, true);  // everybody sees the seat back
    } else {
        // A second socket of a player who is already connected gets only its own snapshot; the
        // others see no change.
        send(connection, table->snapshot(seat, watchers(*table), _accounts));
    }
}

// The entry is moved out and erased before sending, so the kept frames are delivered at most once.
void TableHub::sendFinished(const Connection& connection) {
    const auto found = _finished.find(connection.account->id);
    if (found == _finished.end()) return;
    const std::vector<Json> frames = std::move(found->second.frames);
    _finished.erase(found);
    for (const Json& frame : frames) send(connection, frame);
}

// Replaces any earlier entry for the account. The timer drops the frames after ten minutes (600000
// ms) unless a reconnection through `sendFinished` takes them first.
void TableHub::keepFinished(const QString& accountId, std::vector<Json> frames) {
    _finished[accountId] = {
        std::move(frames), Scheduler::instance().after(
                               kFinishedKeptMs, [this, accountId] { _finished.erase(accountId); })};
}

// Before the start only the seated players get the lobby. After it, each seated table socket gets
// its own seat's view and each watcher gets the spectator view (-1). The watcher count is taken
// once for all frames.
void TableHub::broadcast(ServerTable& table) {
    if (!table.started()) {
        sendLobby(table);
        return;
    }
    const int watching = watchers(table);
    for (const auto& [socket, connection] : _connections) {
        if (connection.presence) continue;
        if (const auto seat = table.seatOf(connection.account->id))
            send(connection, table.snapshot(*seat, watching, _accounts));
        else if (connection.watching == table.id())
            send(connection, table.snapshot(-1, watching, _accounts));
    }
}

// Watchers are not sent lobbies; each seated table socket gets the lobby as seen from its seat.
void TableHub::sendLobby(ServerTable& table) {
    for (const auto& [socket, connection] : _connections)
        if (!connection.presence)
            if (const auto seat = table.seatOf(connection.account->id))
                send(connection, table.lobby(seat, _accounts));
}

// ---------------------------------------------------------------------------------------------
// Connections

void TableHub::receive(Connection& connection, const QString& text) {
    if (connection.presence) return;  // the presence socket only listens
    // A discarded value marks text that did not parse. "type" must be a string; everything else is
    // checked by the handlers.
    const Json frame = parseJson(text.toStdString());
    if (frame.is_discarded() || !frame.is_object() || !textOf(frame, "type")) {
        notice(connection, QStringLiteral("bad_command"));
        return;
    }
    command(connection, frame);
}

void TableHub::dropped(QWebSocket* socket) {
    const auto found = _connections.find(socket);
    if (found == _connections.end()) return;
    // The entry is copied before it is erased, because the iterator and any reference into the map
    // become invalid.
    const Connection connection = found->second;
    _connections.erase(found);
    socket->deleteLater();
    // The count is taken after the erase, so the remaining viewers see it without this connection.
    if (!connection.watching.isEmpty())
        if (ServerTable* table = tableById(connection.watching))
            sendToTable(*table, Json{{"phase", "watchers"}, {"count", watchers(*table)}});
    if (connection.presence) return;
    ServerTable* table = seatedTable(connection.account->id);
    // Another table socket of the same account keeps the seat as it is.
    const bool stillHere =
        std::any_of(_connections.begin(), _connections.end(), [&](const auto& e) {
            return !e.second.presence && e.second.account == connection.account;
        });
    if (!table || stillHere) return;
    const int seat = *table->seatOf(connection.account->id);
    // In a match the seat is kept and only marked away, so the turn limit lets the computer act
    // for it.
    if (table->started()) {
        table->setConnected(seat, false);
    } else if (connection.closedByPeer) {
        leaveLobby(*table, seat);  // a search or a lobby given up
    } else {
        // Lost, maybe for a moment: the seat waits, but only until the match starts.
        table->seats()[seat].connected = false;
        sendLobby(*table);
    }
}

// Lobby, social and spectating commands are dispatched first, with or without a table. Then comes
// "start". Game commands come last and need a match in play.
void TableHub::command(Connection& connection, const Json& frame) {
    const std::string type = *textOf(frame, "type");
    const QString me = connection.account->id;
    ServerTable* table = seatedTable(me);
    // A seat is always present when a table is, because `seatedTable` finds the table through
    // `seatOf`.
    const std::optional<int> seat = table ? table->seatOf(me) : std::nullopt;
    // An empty result means the table took the command; its new state reaches everyone through
    // onChange, so nothing is sent here.
    auto refuse = [&](const std::optional<QString>& word) {
        if (word) notice(connection, *word);
    };
    if (type == "quick") return quickMatch(connection);
    if (type == "create") return createPrivate(connection);
    if (type == "join") return join(connection, frame);
    if (type == "invite") return invite(connection, frame);
    if (type == "chat") return chat(connection, frame);
    if (type == "reaction") return reaction(connection, frame);
    if (type == "gift") return gift(connection, frame);
    if (type == "spectate") return spectate(connection, frame);
    if (type == "spectateStop") return stopSpectating(connection, true);
    const bool playing = table && table->started() && !table->matchOver();
    // Any seated player may start a private table that has not started; quick tables start only by
    // filling up or by their timer.
    if (type == "start") {
        if (!table || table->quick() || table->started())
            return notice(connection, QStringLiteral("start_notAllowed"));
        return startMatch(*table);
    }
    static const std::set<std::string> kGameCommands{"bid", "play", "foujaClaim", "foujaCancel",
                                                     "accuse"};
    // An unknown type is refused as bad_command before any check on the table.
    if (!kGameCommands.contains(type)) return notice(connection, QStringLiteral("bad_command"));
    if (!playing) return notice(connection, QStringLiteral("not_at_table"));
    if (type == "bid") {
        const auto index = intOf(frame, "index");
        // A missing or non-integer index is refused here without reaching the table.
        return refuse(index ? table->bid(*seat, *index) : QStringLiteral("bid_invalid"));
    }
    if (type == "play") {
        const auto card = textOf(frame, "card");
        return refuse(card ? table->play(*seat, *card) : QStringLiteral("card_invalid"));
    }
    if (type == "foujaClaim") return refuse(table->claim(*seat));
    if (type == "foujaCancel") return refuse(table->cancelClaim(*seat));
    // Only "accuse" can reach here; its target is read from the "seat" key.
    const auto accused = intOf(frame, "seat");
    refuse(accused ? table->accuse(*seat, *accused) : QStringLiteral("fouja_badSeat"));
}

// ---------------------------------------------------------------------------------------------
// Tables

ServerTable& TableHub::newTable(bool quick, const QString& code) {
    // The counter is raised first, so the first table is "t1".
    const QString id = QStringLiteral("t%1").arg(++_tableIds);
    // Quick tables have no code; a private table gets the given code or a new random one.
    const QString shown = quick ? QString() : code.isEmpty() ? tableCode(_seeds) : code;
    auto table = std::make_unique<ServerTable>(
        id, shown, quick, _options, static_cast<std::uint32_t>(_seeds.next() * 4294967296.0));
    ServerTable* raw = table.get();
    // The callbacks hold a raw pointer, which stays valid while `_tables` owns the table;
    // `matchOver` defers `closeTable` for this reason.
    raw->onChange = [this, raw] { broadcast(*raw); };
    raw->onMatchOver = [this, raw] { matchOver(*raw); };
    _tables[id] = std::move(table);
    return *raw;
}

// A player who starts something new leaves a table that has not started or is over; a match
// in play keeps its players, who get it again.
static bool leaveOrResume(TableHub* hub, ServerTable* table, const QString& me,
                          const std::function<void()>& resume) {
    Q_UNUSED(hub);
    if (!table) return false;
    // A match in play is resumed and the caller stops there. In every other case the result is
    // false, including when there is no table.
    if (table->started() && !table->matchOver()) {
        resume();
        return true;
    }
    const int seat = *table->seatOf(me);
    // A lobby or finished seat is freed, but this does not close the table; callers decide that.
    table->seats()[seat] = {};
    return false;
}

// Leaving happens before the play limit check, so a player refused with play_limit has already
// lost an old lobby seat.
bool TableHub::readyForNewTable(Connection& connection) {
    const QString me = connection.account->id;
    _finished.erase(me);
    ServerTable* old = seatedTable(me);
    if (leaveOrResume(this, old, me, [&] { sendState(connection); })) return false;
    // A finished table is not passed to `leftLobby`; its closing is already queued by `matchOver`.
    if (old && !old->started()) leftLobby(*old);
    if (!connection.account->canPlay(wallNowMs())) {
        notice(connection, QStringLiteral("play_limit"));
        return false;
    }
    stopSpectating(connection, false);
    return true;
}

void TableHub::quickMatch(Connection& connection) {
    if (!readyForNewTable(connection)) return;
    const QString me = connection.account->id;
    ServerTable* table = nullptr;
    // The loop does not stop early, so it keeps the last quick lobby with a free seat in id order.
    for (auto& [id, candidate] : _tables)
        if (candidate->quick() && !candidate->started() && candidate->freeSeat())
            table = candidate.get();
    if (!table) table = &newTable(true);
    table->seats()[*table->freeSeat()] = {me, false, true};
    sendLobby(*table);
    // The fourth player starts the match at once, and `startMatch` cancels the fill timer.
    if (!table->freeSeat()) return startMatch(*table);
    // The timer is set only by the first player and is not reset by later joins. With quickFillMs
    // at 3000, players arriving at 0 s and 2 s start at 3 s.
    if (!_quickFill.contains(table->id())) {
        const QString id = table->id();
        _quickFill[id] = Scheduler::instance().after(_options.quickFillMs, [this, id] {
            if (ServerTable* waiting = tableById(id); waiting && !waiting->started())
                startMatch(*waiting);
        });
    }
}

void TableHub::createPrivate(Connection& connection) {
    if (!readyForNewTable(connection)) return;
    ServerTable& table = newTable(false);
    // The creator always takes seat 0.
    table.seats()[0] = {connection.account->id, false, true};
    sendLobby(table);
}

void TableHub::join(Connection& connection, const Json& frame) {
    const QString me = connection.account->id;
    // The code is trimmed and upper-cased, so " abc123 " matches "ABC123".
    const QString code =
        QString::fromStdString(textOf(frame, "code").value_or("")).trimmed().toUpper();
    ServerTable* table = nullptr;
    for (auto& [id, candidate] : _tables)
        if (!candidate->quick() && candidate->code() == code) table = candidate.get();
    if (!table || table->started()) return notice(connection, QStringLiteral("join_failed"));
    // A player already at this table just gets its state again.
    if (table->seatOf(me)) return sendState(connection);  // already there
    ServerTable* old = seatedTable(me);
    if (leaveOrResume(this, old, me, [&] { sendState(connection); })) return;
    if (old) leftLobby(*old);
    // The default is the first free seat; a reservation or a requested seat overrides it.
    std::optional<int> seat = table->freeSeat();
    const auto reserved = _reserved.find(table->id());
    if (reserved != _reserved.end()) {
        // A kept table seats its own players only, each where the draw put them.
        const auto& players = reserved->second;
        // On a reserved table the seat is the player's index in the reservation, and anyone not
        // listed gets no_seat.
        const auto mine = std::find(players.begin(), players.end(), me);
        seat =
            mine == players.end() ? std::nullopt : std::optional<int>(int(mine - players.begin()));
    } else if (frame.contains("seat")) {
        const auto wanted = intOf(frame, "seat");
        const bool free = wanted && *wanted >= 0 && *wanted < 4 && !table->seats()[*wanted].ai &&
                          table->seats()[*wanted].playerId.isEmpty();
        seat = free ? wanted : std::nullopt;
    }
    if (!seat) return notice(connection, QStringLiteral("no_seat"));
    stopSpectating(connection, false);
    _finished.erase(me);
    table->seats()[*seat] = {me, false, true};
    // Invitations are keyed "tableId/playerId"; the reward is paid once and the key is then
    // erased.
    const auto invited = _invitedBy.find(table->id() + u'/' + me);
    if (invited != _invitedBy.end()) {
        // The friend came: the inviter earns one more game today.
        if (Account* inviter = _accounts.byId(invited->second)) {
            inviter->bonusGames += 1;
            sendToPlayer(inviter->id, Json{{"phase", "inviteReward"}});
        }
        _invitedBy.erase(invited);
    }
    sendLobby(*table);
    // Each join to a reserved table checks again whether everyone listed is present.
    if (reserved != _reserved.end()) startWhenPresent(*table, reserved->second);
}

void TableHub::startWhenPresent(ServerTable& table, const std::array<QString, 4>& players) {
    // Empty entries of the reservation count as present, so a cup table of three starts once those
    // three are seated.
    const bool everyone = std::all_of(players.begin(), players.end(), [&](const QString& id) {
        return id.isEmpty() || table.seatOf(id).has_value();
    });
    if (everyone) return startMatch(table);
    // A fill timer that is already running is kept, so later joins do not push the start back.
    if (_quickFill.contains(table.id())) return;
    const QString id = table.id();
    _quickFill[id] = Scheduler::instance().after(_options.quickFillMs, [this, id] {
        if (ServerTable* waiting = tableById(id); waiting && !waiting->started())
            startMatch(*waiting);
    });
}

// Clears out private tables with the same code that have not started and are empty, with their
// timers and reservations, before the new reservation is made.
void TableHub::openReservedTable(const QString& code, const std::array<QString, 4>& players) {
    for (auto it = _tables.begin(); it != _tables.end();) {
        const bool stale = !it->second->quick() && it->second->code() == code &&
                           !it->second->started() && !anybodySeated(*it->second);
        if (stale) {
            _quickFill.erase(it->first);
            _reserved.erase(it->first);
            it = _tables.erase(it);
        } else {
            ++it;
        }
    }
    // A reservation with no player at all creates no table.
    if (std::all_of(players.begin(), players.end(), [](const QString& id) { return id.isEmpty(); }))
        return;
    const ServerTable& table = newTable(false, code);
    _reserved[table.id()] = players;
}

void TableHub::leaveLobby(ServerTable& table, int seat) {
    table.seats()[seat] = {};
    leftLobby(table);
}

void TableHub::leftLobby(ServerTable& table) {
    // While anyone remains, they get the updated lobby.
    if (anybodySeated(table)) return sendLobby(table);
    // A cup's table waits, empty, for its players to come back; it starts when they do.
    if (_reserved.contains(table.id())) return void(_quickFill.erase(table.id()));
    closeTable(table.id());
}

void TableHub::closeTable(const QString& id) {
    // Timers and the reservation go before the table, whose ownership ends with the erase.
    _quickFill.erase(id);
    _reserved.erase(id);
    _tables.erase(id);
}

void TableHub::startMatch(ServerTable& table) {
    _quickFill.erase(table.id());
    // Whoever is away when the match starts is not taken into it, nor charged for it.
    for (auto& seat : table.seats())
        if (!seat.playerId.isEmpty() && !seat.connected) seat = {};
    // With nobody left, a reserved table keeps waiting and any other table is closed.
    if (!anybodySeated(table)) return leftLobby(table);
    const qint64 now = wallNowMs();
    // A cup's table was paid for with its entry fee: it takes no game of the day.
    const bool paid = _reserved.contains(table.id());
    // Each human at an unpaid table without a pass or VIP uses one game of the day; charging
    // happens before the first deal.
    for (const auto& seat : table.seats())
        if (Account* player = _accounts.byId(seat.playerId))
            if (!paid && !player->hasPass(now) && !player->vip(now)) player->playsUsed += 1;
    table.start();
}

void TableHub::matchOver(ServerTable& table) {
    for (int seat = 0; seat < 4; ++seat) {
        Account* player = _accounts.byId(table.seats()[seat].playerId);
        if (!player) continue;
        // Seats 0 and 2 form team 0, and seats 1 and 3 form team 1; with winnerTeam 1, seats 1 and
        // 3 win.
        const bool won = (seat & 1) == table.winnerTeam();
        const int delta = won ? kWinRating : kLossRating;
        player->matches += 1;
        player->dayMatches += 1;
        player->weekMatches += 1;
        player->rating = std::max(0, player->rating + delta);
        // Winners get 60 XP and losers 25.
        player->xp += won ? 60 : 25;
        if (won) {
            player->wins += 1;
            player->dayWins += 1;
            player->weekWins += 1;
            player->winStreak += 1;
            player->bestStreak = std::max(player->bestStreak, player->winStreak);
        } else {
            player->winStreak = 0;
        }
        const Json rating{{"phase", "rating"},
                          {"rating", player->rating},
                          {"delta", delta},
                          {"rank", rankJson(player->rating, player->matches)}};
        sendToPlayer(player->id, rating);
        // A player away at the end gets the last snapshot of the match and the rating frame, kept
        // through `keepFinished`.
        if (!table.seats()[seat].connected)
            keepFinished(player->id, {table.snapshot(seat, watchers(table), _accounts), rating});
    }
    // Watchers are released and told, so no connection points at the table once it is freed.
    for (auto& [socket, connection] : _connections) {
        if (connection.watching != table.id()) continue;
        connection.watching.clear();
        send(connection, Json{{"phase", "spectateEnd"}});
    }
    // What a player away at the end needs is kept above, so nothing needs the table any more.
    // It is freed once the table's own call that ended the match has returned.
    QMetaObject::invokeMethod(
        this, [this, id = table.id()] { closeTable(id); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------
// Invitations, chat, reactions and gifts

void TableHub::invite(Connection& connection, const Json& frame) {
    Account& me = *connection.account;
    ServerTable* table = seatedTable(me.id);
    const QString friendId = QString::fromStdString(textOf(frame, "playerId").value_or(""));
    const auto seat = intOf(frame, "seat");
    // Checks run in order: private table, not started, a friend who exists, and a free seat in
    // 0..3.
    if (!table || table->quick()) return notice(connection, QStringLiteral("invite_notPrivate"));
    if (table->started()) return notice(connection, QStringLiteral("invite_started"));
    Account* invitee = _accounts.byId(friendId);
    if (!invitee || !me.friends.contains(friendId))
        return notice(connection, QStringLiteral("invite_notFriend"));
    if (!seat || *seat < 0 || *seat > 3 || !table->seats()[*seat].playerId.isEmpty())
        return notice(connection, QStringLiteral("invite_seatTaken"));
    // A later invitation to the same friend at the same table overwrites the inviter who will be
    // rewarded.
    _invitedBy[table->id() + u'/' + friendId] = me.id;
    const Json invitation{{"phase", "invite"},
                          {"from",
                           {{"id", str(me.id)},
                            {"displayName", str(me.displayName)},
                            {"tag", str(me.tag)},
                            {"avatarUrl", str(me.avatarUrl)}}},
                          {"code", str(table->code())},
                          {"seat", *seat}};
    // The invitee's table socket when one is open (the online page pauses presence), else the
    // presence socket.
    bool delivered = false;
    const bool tableOpen = std::any_of(
        _connections.begin(), _connections.end(),
        [&](const auto& c) { return c.second.account == invitee && !c.second.presence; });
    for (const auto& [socket, other] : _connections) {
        // When the invitee has a table socket open, only table sockets get the invitation;
        // otherwise only presence sockets do.
        if (other.account != invitee || other.presence == tableOpen) continue;
        send(other, invitation);
        delivered = true;
    }
    if (!delivered) {
        // With no socket at all, a stored notification is made instead, and the inviter is told
        // invite_offline. Here the seat is carried as a string.
        _accounts.notify(*invitee, {_accounts.nextId("n"), QStringLiteral("invite"),
                                    QStringLiteral("Invitation"), me.displayName,
                                    Json{{"type", "invite"},
                                         {"code", str(table->code())},
                                         {"seat", std::to_string(*seat)}},
                                    wallNowMs(), false});
        return notice(connection, QStringLiteral("invite_offline"));
    }
    send(connection, Json{{"phase", "inviteSent"}, {"playerId", str(friendId)}, {"seat", *seat}});
}

void TableHub::chat(Connection& connection, const Json& frame) {
    ServerTable* table = seatedTable(connection.account->id);
    if (!table) return notice(connection, QStringLiteral("not_at_table"));
    Json out{{"phase", "chat"}, {"seat", *table->seatOf(connection.account->id)}};
    // A string "phrase" takes precedence, and any "text" is then ignored.
    if (const auto phrase = textOf(frame, "phrase")) {
        if (std::find(std::begin(kPhrases), std::end(kPhrases), *phrase) == std::end(kPhrases))
            return notice(connection, QStringLiteral("chat_unknownPhrase"));
        out["phrase"] = *phrase;
    } else {
        const QString text = QString::fromStdString(textOf(frame, "text").value_or("")).trimmed();
        if (text.isEmpty()) return notice(connection, QStringLiteral("chat_empty"));
        out["text"] = str(text.left(kChatTextLimit));
    }
    // Whoever blocked the speaker does not get the line.
    sendToTable(*table, out, connection.account->id);
}

void TableHub::reaction(Connection& connection, const Json& frame) {
    ServerTable* table = seatedTable(connection.account->id);
    const QString emoji = QString::fromStdString(textOf(frame, "emoji").value_or(""));
    // The emoji may be up to 16 UTF-16 units long; reactions go to the table without the block
    // filter that chat uses.
    if (!table) return notice(connection, QStringLiteral("not_at_table"));
    if (emoji.isEmpty() || emoji.size() > 16)
        return notice(connection, QStringLiteral("reaction_invalid"));
    sendToTable(*table, Json{{"phase", "reaction"},
                             {"seat", *table->seatOf(connection.account->id)},
                             {"emoji", str(emoji)}});
}

void TableHub::gift(Connection& connection, const Json& frame) {
    Account& me = *connection.account;
    ServerTable* table = seatedTable(me.id);
    // Only a player with no seated table counts as a spectator, even one seated at a lobby.
    const bool spectator = !table && !connection.watching.isEmpty();
    if (spectator) table = tableById(connection.watching);
    if (!table || !table->started()) return notice(connection, QStringLiteral("gift_notOnTable"));
    const QString giftId = QString::fromStdString(textOf(frame, "gift").value_or(""));
    const auto target = intOf(frame, "seat");
    const std::optional<int> from = spectator ? std::nullopt : table->seatOf(me.id);
    std::vector<int> receivers;
    // A missing seat compares unequal to -1 and ends in the last branch.
    if (target == -1) {
        // Everybody is every other person at the table, as the gift sheet counts and prices it:
        // computer players receive nothing and cost nothing.
        for (int seat = 0; seat < 4; ++seat) {
            const ServerTable::Seat& s = table->seats()[static_cast<std::size_t>(seat)];
            // For a spectator `from` is empty, so every human seat receives.
            if (seat != from && !s.ai && !s.playerId.isEmpty()) receivers.push_back(seat);
        }
        if (receivers.empty()) return notice(connection, QStringLiteral("gift_notOnTable"));
    } else if (target && *target >= 0 && *target < 4) {
        // Targeting a single seat does not check whether the seat holds a computer or is empty.
        if (*target == from) return notice(connection, QStringLiteral("gift_self"));
        receivers.push_back(*target);
    } else {
        return notice(connection, QStringLiteral("gift_notOnTable"));
    }
    const auto n = static_cast<qint64>(receivers.size());
    const qint64 now = wallNowMs();
    if (vipGiftAsset(giftId)) {
        if (!me.vip(now)) return notice(connection, QStringLiteral("vipgift_notVip"));
        if (me.vipGiftStock < n) return notice(connection, QStringLiteral("vipgift_empty"));
        me.vipGiftStock -= static_cast<int>(n);
    } else {
        const auto item =
            std::find_if(giftCatalogue().begin(), giftCatalogue().end(),
                         [&](const GiftItem& g) { return giftId == QLatin1String(g.id); });
        if (item == giftCatalogue().end())
            return notice(connection, QStringLiteral("gift_unknownGift"));
        // Gifts owned go first, the rest is paid in diamonds.
        const qint64 owned = std::min(n, me.gifts(giftId));
        const qint64 price = (n - owned) * item->price;
        if (me.diamonds() < price) return notice(connection, QStringLiteral("gift_insufficient"));
        me.addGifts(giftId, -owned);
        me.addDiamonds(-price);
    }
    // One event per receiving seat: each client turns "to" into its own view seat.
    for (const int to : receivers) {
        if (spectator)
            sendToTable(*table, Json{{"phase", "spectatorGift"},
                                     {"name", str(me.displayName)},
                                     {"to", to},
                                     {"gift", str(giftId)},
                                     {"vip", me.vip(now)}});
        else
            sendToTable(
                *table,
                Json{{"phase", "gift"}, {"from", *from}, {"to", to}, {"gift", str(giftId)}});
    }
}

void TableHub::spectate(Connection& connection, const Json& frame) {
    const ServerTable* seated = seatedTable(connection.account->id);
    // A player in a match in play cannot watch another table.
    if (seated && seated->started() && !seated->matchOver())
        return notice(connection, QStringLiteral("spectate_seated"));
    ServerTable* table = tableById(QString::fromStdString(textOf(frame, "tableId").value_or("")));
    if (!table || !table->started() || table->matchOver())
        return notice(connection, QStringLiteral("spectate_unavailable"));
    // Switching tables updates the old table's watcher count without sending spectateEnd.
    if (connection.watching != table->id()) stopSpectating(connection, false);
    connection.watching = table->id();
    send(connection, table->snapshot(-1, watchers(*table), _accounts));
    // The count now includes this connection, and every viewer of the table gets it.
    sendToTable(*table, Json{{"phase", "watchers"}, {"count", watchers(*table)}});
}

void TableHub::stopSpectating(Connection& connection, bool tell) {
    if (connection.watching.isEmpty()) return;
    ServerTable* table = tableById(connection.watching);
    connection.watching.clear();
    // spectateEnd is sent only when the client asked to stop; leaving for a new table or a switch
    // is silent.
    if (tell) send(connection, Json{{"phase", "spectateEnd"}});
    if (table) sendToTable(*table, Json{{"phase", "watchers"}, {"count", watchers(*table)}});
}

}  // namespace vorlen::server
