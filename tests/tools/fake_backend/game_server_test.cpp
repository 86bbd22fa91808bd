/*
 * Exercises the fake game server end to end over real WebSockets and HTTP, checking both the
 * frames it sends and the state it keeps in its accounts and hub. Player wraps one QWebSocket per
 * connection, appends every incoming frame as parsed JSON, and can answer its own turns by taking
 * the first choice offered. GameServerTest adds a blocking http helper to the server, clock and
 * patience it inherits. A typical test opens players, sends command objects keyed by type, pumps
 * until() while players call actIfAsked, then asserts on the recorded frames. A reconnect reuses a
 * Player: open() swaps in a new socket, and clearing old frames is left to the test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QWebSocket>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/core/virtual_scheduler.h"
#include "app/net/json.h"
#include "app/net/live/table_event.h"
#include "tests/support/log_capture.h"
#include "tests/tools/fake_backend/checked_server_test.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen::server {
namespace {

// A player's socket that records every frame and can play by the first legal choice.
class Player {
public:
    // Connecting starts here but finishes asynchronously, so tests wait for connected() before
    // sending anything.
    Player(const GameServer& server, QString token)
        : _url(server.origin()), _token(std::move(token)) {
        open();
    }

    // Each call replaces the socket and destroys the previous one; recorded frames are kept, so a
    // test clears them when it wants only what a reconnect brings.
    void open(const QString& mode = {}) {
        _socket = std::make_unique<QWebSocket>();
        QObject::connect(
            _socket.get(), &QWebSocket::textMessageReceived,
            [this](const QString& text) { frames.push_back(parseJson(text.toStdString())); });
        QString url = _url + QStringLiteral("/ws?token=") + _token;
        url.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
        if (!mode.isEmpty()) url += QStringLiteral("&mode=") + mode;
        _socket->open(QUrl(url));
    }
    // Abort sends no close frame, so the server sees a lost connection; close() below is the
    // orderly leave, and the ghost-seat test tells the two apart.
    void drop() { _socket->abort(); }
    // Leaves as the client does when its page closes: with a close frame.
    void close() { _socket->close(); }
    bool connected() const { return _socket->state() == QAbstractSocket::ConnectedState; }
    void send(const Json& command) {
        _socket->sendTextMessage(QString::fromUtf8(toJsonBytes(command)));
    }

    // The last snapshot or lobby frame; null when none came.
    const Json* last(const char* phase = nullptr) const {
        // Scans newest first; any frame carrying a phase key qualifies, so last("rating") or
        // last("chat") find those frames too, and with no argument the newest such frame is
        // returned.
        for (auto it = frames.rbegin(); it != frames.rend(); ++it)
            if (it->contains("phase") && (!phase || (*it)["phase"] == phase)) return &*it;
        return nullptr;
    }
    // Keeps only game-state frames (bidding, playing, done) in arrival order, leaving out lobby,
    // chat, gift and other frames that carry a phase.
    std::vector<Json> snapshots() const {
        std::vector<Json> out;
        for (const Json& f : frames)
            if (f.contains("phase") &&
                (f["phase"] == "bidding" || f["phase"] == "playing" || f["phase"] == "done"))
                out.push_back(f);
        return out;
    }
    // A frame without a phase reads as the empty string, so it never matches.
    bool has(const char* phase) const {
        return std::any_of(frames.begin(), frames.end(),
                           [&](const Json& f) { return f.value("phase", "") == phase; });
    }
    // A frame without an error reads as the empty string, so only real error frames match.
    bool hasError(const char* word) const {
        return std::any_of(frames.begin(), frames.end(),
                           [&](const Json& f) { return f.value("error", "") == word; });
    }
    // Answers the last snapshot when it asks this player to act.
    void actIfAsked() {
        const auto snaps = snapshots();
        // Returns when there is no snapshot yet, or when the newest one has already been answered.
        if (snaps.empty() || snaps.size() == _answered) return;
        const Json& s = snaps.back();
        // A snapshot that is not this player's turn is left unmarked; only the newest snapshot is
        // ever examined.
        if (!s.value("yourTurn", false)) return;
        _answered = snaps.size();
        // Bids index 0 and plays the first legal card, which keeps a whole match moving with no
        // strategy at all.
        if (s["phase"] == "bidding")
            send({{"type", "bid"}, {"index", 0}});
        else
            send({{"type", "play"}, {"card", s["legalCards"][0]}});
    }

    std::vector<Json> frames;

private:
    QString _url;
    QString _token;
    std::unique_ptr<QWebSocket> _socket;
    // Snapshot count at the last answer, so repeated calls from a polling loop answer each
    // snapshot at most once.
    std::size_t _answered = 0;
};

class GameServerTest : public CheckedServerTest {
protected:
    GameServerTest() : CheckedServerTest(7) {}

    // Opens a socket for a seeded account by id, signed in with the token the server issued for
    // it.
    std::unique_ptr<Player> player(const char* id) {
        return std::make_unique<Player>(*server,
                                        server->accounts().tokenFor(QString::fromLatin1(id)));
    }

    // Blocking request helper: it waits for the reply, stores its status in lastStatus and returns
    // the parsed body; a null body sends no payload, and an empty token sends no authorization
    // header.
    Json http(const QByteArray& method, const QString& path, const QString& token = {},
              const Json& body = {}) {
        QNetworkRequest request(QUrl(server->origin() + path));
        request.setRawHeader("content-type", "application/json");
        if (!token.isEmpty()) request.setRawHeader("authorization", "Bearer " + token.toUtf8());
        QNetworkReply* reply = manager.sendCustomRequest(
            request, method, body.is_null() ? QByteArray() : toJsonBytes(body));
        until([reply] { return reply->isFinished(); }, 0);
        lastStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray bytes = reply->readAll();
        // deleteLater frees the reply through the event loop after its body has been read.
        reply->deleteLater();
        return parseJson(bytes.toStdString());
    }

    QNetworkAccessManager manager;
    // Status of the latest http() call; 0 until one has finished.
    int lastStatus = 0;
};

// The integer members of a snapshot, which the client reads strictly.
void expectWholeNumbers(const Json& s) {
    // Checks the type, not the value, so a score sent as 3.0 fails here even though it equals 3.
    for (const char* key : {"seat", "usScore", "themScore", "dealerSeat", "turn", "watchers"})
        EXPECT_TRUE(s[key].is_number_integer()) << key;
    for (const Json& n : s["handCounts"]) EXPECT_TRUE(n.is_number_integer());
    for (const Json& t : s["trick"]) EXPECT_TRUE(t["seat"].is_number_integer());
    for (const Json& p : s["players"]) EXPECT_TRUE(p["seat"].is_number_integer());
}

// Four humans search together, so no computer is seated; the loop lets each player answer its own
// turns until all four have a rating frame.
TEST_F(GameServerTest, FourPlayersPlayAWholeOneRoundMatchOneSnapshotPerAction) {
    ASSERT_TRUE(server->listening());
    std::vector<std::unique_ptr<Player>> players;
    for (const char* id : {"u1", "u2", "u3", "u4"}) players.push_back(player(id));
    ASSERT_TRUE(until([&] {
        return std::all_of(players.begin(), players.end(), [](auto& p) { return p->connected(); });
    }));
    for (auto& p : players) p->send({{"type", "quick"}});
    const bool over = until([&] {
        for (auto& p : players) p->actIfAsked();
        return std::all_of(players.begin(), players.end(),
                           [](auto& p) { return p->has("rating"); });
    });
    ASSERT_TRUE(over);

    for (auto& p : players) {
        EXPECT_TRUE(p->has("lobby"));
        const auto snaps = p->snapshots();
        // Eight tricks of four cards give 32 playing snapshots on their own, so more than 40 also
        // covers the bids and the result.
        ASSERT_GT(snaps.size(), 40U);
        const int seat = snaps.front()["seat"];
        // The deal shows five cards each, the first playing snapshot eight.
        EXPECT_EQ(snaps.front()["phase"], "bidding");
        EXPECT_EQ(snaps.front()["handCounts"], Json::array({5, 5, 5, 5}));
        const auto firstPlay = std::find_if(snaps.begin(), snaps.end(),
                                            [](const Json& s) { return s["phase"] == "playing"; });
        ASSERT_NE(firstPlay, snaps.end());
        EXPECT_EQ((*firstPlay)["handCounts"], Json::array({8, 8, 8, 8}));
        EXPECT_EQ((*firstPlay)["myHand"].size(), 8U);
        // Never two cards at once, and a full trick is shown before it is collected.
        int fullTricks = 0;
        for (std::size_t i = 1; i < snaps.size(); ++i) {
            const auto before = snaps[i - 1]["trick"].size();
            const auto after = snaps[i]["trick"].size();
            // The trick may grow by at most one card per snapshot, and a trick of four must be
            // followed by an empty one.
            EXPECT_TRUE(after <= before + 1) << "batched cards at snapshot " << i;
            if (before == 4) {
                ++fullTricks;
                EXPECT_EQ(after, 0U);
            }
            // The viewer's seat never changes, and every snapshot keeps whole numbers.
            EXPECT_EQ(snaps[i]["seat"], seat);
            expectWholeNumbers(snaps[i]);
            if (snaps[i]["yourTurn"] == true) {
                // On the viewer's turn there must be something to choose, either a card or a bid.
                EXPECT_FALSE(snaps[i]["legalCards"].empty() && snaps[i]["legalBids"].empty()) << i;
            }
        }
        EXPECT_EQ(fullTricks, 8);  // the eighth too, before the result
        const Json& last = snaps.back();
        EXPECT_EQ(last["phase"], "done");
        EXPECT_TRUE(last["matchOver"]);
        ASSERT_TRUE(last.contains("roundResult"));
        ASSERT_TRUE(last.contains("insights"));
        EXPECT_EQ(last["insights"]["seats"].size(), 4U);
        // Scores are seen from the viewer's side.
        const Json& result = last["roundResult"];
        EXPECT_EQ(last["usScore"], result["us"]);
        EXPECT_EQ(last["themScore"], result["them"]);
        // matchWinner 0 is the viewer's side: 0 when usScore is higher, otherwise 1, so a tie also
        // gives 1 here.
        EXPECT_EQ(last["matchWinner"], last["usScore"] > last["themScore"] ? 0 : 1);
        const Json* rating = p->last("rating");
        EXPECT_TRUE((*rating)["delta"].is_number_integer());
    }
    // u1's seeded 31 matches plus this one.
    EXPECT_EQ(server->accounts().byId(QStringLiteral("u1"))->matches, 31 + 1);
}

TEST_F(GameServerTest, ADroppedSocketComesBackToTheSameSeatAndTheMatchGoesOn) {
    std::vector<std::unique_ptr<Player>> players;
    for (const char* id : {"u1", "u2", "u3", "u4"}) players.push_back(player(id));
    ASSERT_TRUE(until([&] {
        return std::all_of(players.begin(), players.end(), [](auto& p) { return p->connected(); });
    }));
    for (auto& p : players) p->send({{"type", "quick"}});
    // Play until the fourth trick, then lose player 2's socket.
    ASSERT_TRUE(until([&] {
        for (auto& p : players) p->actIfAsked();
        const Json* s = players[2]->last("playing");
        // Seat 0 holding 5 of its 8 cards has played three, so the fourth trick is under way.
        return s && (*s)["handCounts"][0] == 5;
    }));
    const int seat = (*players[2]->last("playing"))["seat"];
    // The other three keep acting, and the wait ends once player 0 sees the dropped seat marked as
    // disconnected.
    players[2]->drop();
    ASSERT_TRUE(until([&] {
        for (std::size_t i : {0U, 1U, 3U}) players[i]->actIfAsked();
        const Json* s = players[0]->last();
        return s && s->contains("players") && (*s)["players"][seat]["connected"] == false;
    }));
    // Back with the same token: the state comes at once, seat and hand unchanged.
    players[2]->frames.clear();
    // With the frames cleared, snapshots().front() is the first state after the comeback, and it
    // must arrive without being asked for.
    players[2]->open();
    ASSERT_TRUE(until([&] { return !players[2]->snapshots().empty(); }));
    EXPECT_EQ(players[2]->snapshots().front()["seat"], seat);
    EXPECT_EQ(players[2]->snapshots().front()["players"][seat]["connected"], true);
    // All four then finish the match, which shows the returned socket can act again.
    EXPECT_TRUE(until([&] {
        for (auto& p : players) p->actIfAsked();
        return players[2]->has("rating");
    }));
}

// Cutting a player cuts each of their table sockets (however many) and nobody else's.
TEST_F(GameServerTest, CuttingAPlayersTableSocketsLeavesTheirPresenceAndOthersConnected) {
    // Three table sockets share u1's token; presence first opens as a plain socket and is then
    // replaced by one in presence mode.
    const QString token = server->accounts().tokenFor(QStringLiteral("u1"));
    std::vector<std::unique_ptr<Player>> own;
    for (int i = 0; i < 3; ++i) own.push_back(std::make_unique<Player>(*server, token));
    Player presence(*server, token);
    presence.open(QStringLiteral("presence"));
    auto other = player("u2");
    const auto all = [&] {
        return std::all_of(own.begin(), own.end(), [](auto& p) { return p->connected(); }) &&
               presence.connected() && other->connected();
    };
    ASSERT_TRUE(until(all));
    // Only u1's table sockets are cut; the presence socket keeps u1 online, and u2 is untouched.
    server->hub().cutTableSockets(QStringLiteral("u1"));
    ASSERT_TRUE(until([&] {
        return std::none_of(own.begin(), own.end(), [](auto& p) { return p->connected(); });
    }));
    EXPECT_TRUE(presence.connected());
    EXPECT_TRUE(other->connected());
    EXPECT_TRUE(server->hub().online(QStringLiteral("u1")));
}

TEST_F(GameServerTest, AQuickMatchFillsWithComputersAndAWatcherFollowsIt) {
    auto alone = player("u1");
    auto watcher = player("u2");
    ASSERT_TRUE(until([&] { return alone->connected() && watcher->connected(); }));
    alone->send({{"type", "quick"}});
    // Searching alone first yields a lobby marked searching with no private code, then a table
    // with three computers.
    ASSERT_TRUE(until([&] { return !alone->snapshots().empty(); }));
    const Json& lobby = *alone->last("lobby");
    EXPECT_EQ(lobby["searching"], true);
    EXPECT_FALSE(lobby.contains("code"));
    const Json first = alone->snapshots().front();
    int computers = 0;
    for (const Json& p : first["players"]) computers += p["ai"].get<bool>() ? 1 : 0;
    EXPECT_EQ(computers, 3);

    // The live list, read as u2, shows the one table with integer scores; its tableId is what the
    // spectate command needs.
    const Json live =
        http("GET", "/tables/live", server->accounts().tokenFor(QStringLiteral("u2")));
    ASSERT_EQ(live["tables"].size(), 1U);
    EXPECT_TRUE(live["tables"][0]["usScore"].is_number_integer());
    watcher->send({{"type", "spectate"}, {"tableId", live["tables"][0]["tableId"]}});
    // Waits for both sides: the watcher's first snapshot and the player's watchers frame.
    ASSERT_TRUE(until([&] { return !watcher->snapshots().empty() && alone->has("watchers"); }));
    const Json seen = watcher->snapshots().front();
    // A spectator has seat -1 and no hand.
    EXPECT_EQ(seen["seat"], -1);
    EXPECT_EQ(seen["spectator"], true);
    EXPECT_TRUE(seen["myHand"].empty());
    EXPECT_EQ((*alone->last("watchers"))["count"], 1);
    // spectateStop is answered with a spectateEnd frame.
    watcher->send({{"type", "spectateStop"}});
    EXPECT_TRUE(until([&] { return watcher->has("spectateEnd"); }));
}

// A search left before the match starts leaves no ghost seat: whoever searches next is not
// matched with the absent player, who is not charged a game and is at no table when back. A
// search closed by its player frees the seat at once; one whose connection was lost keeps it
// for a comeback, but only until the match starts.
TEST_F(GameServerTest, AQuickSearchLeftBeforeTheStartLeavesNoGhostSeat) {
    // Each case uses its own accounts, so the first case's search cannot affect the second.
    const struct {
        const char* name;
        const char* leaver;
        const char* next;
        bool lost;
    } cases[] = {{"search closed", "u1", "u2", false}, {"connection lost", "u3", "u5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString leaverId = QString::fromLatin1(c.leaver);
        auto leaver = player(c.leaver);
        auto next = player(c.next);
        ASSERT_TRUE(until([&] { return leaver->connected() && next->connected(); }));
        // Plays used before the search, to show that the abandoned search charges none.
        const int used = server->accounts().byId(leaverId)->playsUsed;
        leaver->send({{"type", "quick"}});
        ASSERT_TRUE(until([&] { return leaver->has("lobby"); }, 0));
        // close() for the closed search, drop() for the lost connection.
        c.lost ? leaver->drop() : leaver->close();
        // The next search starts only after the hub no longer counts the leaver as online.
        ASSERT_TRUE(until([&] { return !server->hub().online(leaverId); }, 0));

        next->send({{"type", "quick"}});
        ASSERT_TRUE(until([&] { return next->has("lobby"); }, 0));
        // Only a closed search must already be gone from the next lobby; a lost one may still hold
        // its seat there until the start.
        if (!c.lost) {
            for (const Json& seat : (*next->last("lobby"))["seats"])
                EXPECT_NE(seat.value("playerId", ""), c.leaver);
        }
        ASSERT_TRUE(until([&] { return !next->snapshots().empty(); }));
        const Json first = next->snapshots().front();
        int humans = 0;
        for (const Json& p : first["players"]) humans += p["ai"].get<bool>() ? 0 : 1;
        // At the start the table has one human, the next player, alongside three computers.
        EXPECT_EQ(humans, 1);
        EXPECT_EQ(server->accounts().byId(leaverId)->playsUsed, used);
        // The leaver ends up at no table, whichever way the search was left.
        EXPECT_EQ(server->hub().tableOf(leaverId), nullptr);
    }
}

TEST_F(GameServerTest, PrivateTableInvitationsChatAndGifts) {
    auto host = player("u1");
    auto guest = player("u2");
    guest->drop();
    // The guest has only a presence socket at first, which is enough to receive an invitation.
    guest->open(QStringLiteral("presence"));
    auto stranger = player("u5");
    ASSERT_TRUE(
        until([&] { return host->connected() && guest->connected() && stranger->connected(); }));
    host->send({{"type", "create"}});
    ASSERT_TRUE(until([&] { return host->has("lobby"); }));
    const std::string code = (*host->last("lobby"))["code"];
    // A private table gets a six-character join code.
    EXPECT_EQ(code.size(), 6U);

    // u5 is not the host's friend and is refused with invite_notFriend; u2 is invited to seat 2.
    host->send({{"type", "invite"}, {"playerId", "u5"}, {"seat", 1}});
    host->send({{"type", "invite"}, {"playerId", "u2"}, {"seat", 2}});
    ASSERT_TRUE(until([&] { return guest->has("invite") && host->has("inviteSent"); }));
    EXPECT_TRUE(host->hasError("invite_notFriend"));
    const Json& invitation = *guest->last("invite");
    EXPECT_EQ(invitation["code"], code);
    EXPECT_EQ(invitation["seat"], 2);
    EXPECT_EQ(invitation["from"]["id"], "u1");

    guest->drop();
    // The guest now opens a table socket in order to join, while a made-up code fails for the
    // stranger.
    guest->open();
    stranger->send({{"type", "join"}, {"code", "NOPE00"}});
    ASSERT_TRUE(until([&] { return guest->connected() && stranger->hasError("join_failed"); }));
    guest->send({{"type", "join"}, {"code", code}, {"seat", 2}});
    // The invited guest taking seat 2 gives the host an inviteReward frame; the same seat is then
    // refused to the stranger with no_seat.
    ASSERT_TRUE(until([&] { return host->has("inviteReward") && guest->has("lobby"); }));
    EXPECT_EQ((*guest->last("lobby"))["you"], 2);
    stranger->send({{"type", "join"}, {"code", code}, {"seat", 2}});
    ASSERT_TRUE(until([&] { return stranger->hasError("no_seat"); }));

    host->send({{"type", "start"}});
    ASSERT_TRUE(until([&] { return !guest->snapshots().empty(); }));
    guest->send({{"type", "chat"}, {"phrase", "salam"}});
    guest->send({{"type", "reaction"}, {"emoji", "😂"}});
    const qint64 diamonds = server->accounts().byId(QStringLiteral("u1"))->diamonds();
    // The whole table is the one other person: the computers get nothing and cost nothing.
    host->send({{"type", "gift"}, {"seat", -1}, {"gift", "rose"}});
    // Seat 0 is the host's own seat and gets gift_self; an unknown gift name gets
    // gift_unknownGift.
    host->send({{"type", "gift"}, {"seat", 0}, {"gift", "rose"}});
    host->send({{"type", "gift"}, {"seat", 1}, {"gift", "nope"}});
    // Waiting for the reply to the last of the three gift commands before checking the others
    // relies on one socket's commands being handled in order.
    ASSERT_TRUE(until([&] { return host->hasError("gift_unknownGift"); }));
    EXPECT_TRUE(host->hasError("gift_self"));
    int gifts = 0;
    for (const Json& f : guest->frames)
        if (f.value("phase", "") == "gift") {
            ++gifts;
            EXPECT_EQ(f["from"], 0);
            EXPECT_NE(f["to"], 0);
        }
    // Exactly one gift frame reaches the guest, sent from seat 0 to another seat.
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(server->accounts().byId(QStringLiteral("u1"))->gifts(QStringLiteral("rose")), 2);
    // Diamonds are unchanged: the delivered rose cost the host no diamonds.
    EXPECT_EQ(server->accounts().byId(QStringLiteral("u1"))->diamonds(), diamonds);

    // From the stands the whole table is both people, at the price of two.
    stranger->send({{"type", "spectate"},
                    {"tableId", server->hub().tableOf(QStringLiteral("u1"))->id().toStdString()}});
    // The stranger spectates the table the hub holds for the host.
    ASSERT_TRUE(until([&] { return !stranger->snapshots().empty(); }));
    const qint64 strangerDiamonds = server->accounts().byId(QStringLiteral("u5"))->diamonds();
    // From the stands, seat -1 sends a spectatorGift to each of the two humans, so the guest sees
    // two frames and the stranger pays 2 × 5 = 10 diamonds.
    stranger->send({{"type", "gift"}, {"seat", -1}, {"gift", "rose"}});
    ASSERT_TRUE(until([&] {
        return std::count_if(guest->frames.begin(), guest->frames.end(), [](const Json& f) {
                   return f.value("phase", "") == "spectatorGift";
               }) == 2;
    }));
    EXPECT_EQ(server->accounts().byId(QStringLiteral("u5"))->diamonds(), strangerDiamonds - 2 * 5);
    // The guest's chat and reaction reached the host, marked with the guest's seat 2.
    const Json* chat = host->last("chat");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ((*chat)["seat"], 2);
    EXPECT_EQ((*chat)["phrase"], "salam");
    EXPECT_EQ((*host->last("reaction"))["emoji"], "😂");
}

TEST_F(GameServerTest, ABlockedPlayersChatLinesDoNotReachWhoBlockedThem) {
    // u1 blocks u2 before anyone connects, through the account's block list set directly.
    server->accounts().byId(QStringLiteral("u1"))->blocked << QStringLiteral("u2");
    auto host = player("u1");
    auto guest = player("u2");
    auto third = player("u3");
    ASSERT_TRUE(
        until([&] { return host->connected() && guest->connected() && third->connected(); }));
    host->send({{"type", "create"}});
    ASSERT_TRUE(until([&] { return host->has("lobby"); }));
    const std::string code = (*host->last("lobby"))["code"];
    guest->send({{"type", "join"}, {"code", code}});
    third->send({{"type", "join"}, {"code", code}});
    ASSERT_TRUE(until([&] { return guest->has("lobby") && third->has("lobby"); }));
    host->send({{"type", "start"}});
    ASSERT_TRUE(until([&] { return !third->snapshots().empty(); }));
    // The guest chats by text and the third player by phrase; both arrive as chat frames.
    guest->send({{"type", "chat"}, {"text", "hello"}});
    third->send({{"type", "chat"}, {"phrase", "salam"}});
    const auto lines = [](const Player& p) {
        std::vector<Json> out;
        for (const Json& f : p.frames)
            if (f.value("phase", "") == "chat") out.push_back(f);
        return out;
    };
    // The guest and the third player get both lines; the host only the third player's.
    ASSERT_TRUE(until([&] { return lines(*guest).size() == 2 && lines(*third).size() == 2; }));
    // A short patience, then a wait that is expected to run out: afterwards the host must still
    // have only one line, the third player's.
    patience = 30;
    until([&] { return lines(*host).size() > 1; }, 0);
    ASSERT_EQ(lines(*host).size(), 1U);
    EXPECT_EQ(lines(*host)[0]["phrase"], "salam");
}

TEST_F(GameServerTest, AFinishedMatchIsNotSentAgainToAPlayerWhoComesBack) {
    auto alone = player("u1");
    ASSERT_TRUE(until([&] { return alone->connected(); }));
    alone->send({{"type", "create"}});
    ASSERT_TRUE(until([&] { return alone->has("lobby"); }));
    alone->send({{"type", "start"}});
    ASSERT_TRUE(until([&] {
        alone->actIfAsked();
        return alone->has("rating");
    }));
    // Nothing is sent from a finished table again, so the server does not keep it.
    EXPECT_TRUE(until([&] { return server->hub().tableCount() == 0; }, 0));
    // The page closes and opens again: the menu, not the last result.
    alone->drop();
    alone->frames.clear();
    alone->open();
    ASSERT_TRUE(until([&] { return alone->connected(); }));
    // A wait that always runs out, giving any resent frame time to arrive before the checks.
    patience = 50;
    until([] { return false; }, 0);
    EXPECT_TRUE(alone->snapshots().empty());
    EXPECT_FALSE(alone->has("lobby"));
    EXPECT_EQ(server->hub().tableOf(QStringLiteral("u1")), nullptr);
    // The player can still create a new table afterwards.
    alone->send({{"type", "create"}});
    EXPECT_TRUE(until([&] { return alone->has("lobby"); }));
}

// Players away when their match ends get its end once when they come back, if they come back
// in time; the server keeps nothing after that.
TEST_F(GameServerTest, APlayerAwayAtTheEndOfTheMatchGetsItsEndOnceWhenComingBackInTime) {
    auto host = player("u1");
    auto guest = player("u2");
    ASSERT_TRUE(until([&] { return host->connected() && guest->connected(); }));
    host->send({{"type", "create"}});
    ASSERT_TRUE(until([&] { return host->has("lobby"); }));
    guest->send({{"type", "join"}, {"code", (*host->last("lobby"))["code"]}});
    ASSERT_TRUE(until([&] { return guest->has("lobby"); }));
    host->send({{"type", "start"}});
    ASSERT_TRUE(until([&] { return !host->snapshots().empty() && !guest->snapshots().empty(); }));
    // The seat is kept so the end frame can be checked against it after the comeback.
    const int seat = host->snapshots().back()["seat"];
    // Both humans drop, so the computers play out the match.
    host->drop();
    guest->drop();
    // The computer plays for both until the match is over and its table freed.
    ASSERT_TRUE(until([&] { return server->hub().tableCount() == 0; }, 1000));
    // The seeded 31 plus the match finished while the player was away.
    EXPECT_EQ(server->accounts().byId(QStringLiteral("u1"))->matches, 31 + 1);

    host->frames.clear();
    host->open();
    // On return the host gets the end once: one done snapshot at the same seat, then a rating.
    ASSERT_TRUE(until([&] { return host->has("rating"); }));
    ASSERT_EQ(host->snapshots().size(), 1U);
    const Json last = host->snapshots().front();
    EXPECT_EQ(last["phase"], "done");
    EXPECT_EQ(last["seat"], seat);
    EXPECT_TRUE(last["matchOver"]);
    EXPECT_TRUE(last.contains("roundResult"));
    EXPECT_TRUE(last.contains("insights"));
    // The rating delta is 15 for a win and -10 for a loss, with matchWinner 0 meaning the host's
    // side.
    EXPECT_EQ((*host->last("rating"))["delta"], last["matchWinner"] == 0 ? 15 : -10);

    // Once only: the page opened again later shows the menu.
    host->drop();
    host->frames.clear();
    host->open();
    ASSERT_TRUE(until([&] { return host->connected(); }));
    // The guest comes back too late: the end is no longer kept.
    clock.advance(11 * 60 * 1000);
    guest->frames.clear();
    guest->open();
    ASSERT_TRUE(until([&] { return guest->connected(); }));
    patience = 50;
    until([] { return false; }, 0);
    // Nothing arrives on either comeback: the host's end was already delivered, and the guest's
    // has expired.
    EXPECT_TRUE(host->frames.empty());
    EXPECT_TRUE(guest->frames.empty());
}

TEST_F(GameServerTest, AnEmptyPrivateLobbyLeftForAnotherTableIsFreed) {
    auto host = player("u1");
    ASSERT_TRUE(until([&] { return host->connected(); }));
    host->send({{"type", "create"}});
    ASSERT_TRUE(until([&] { return host->has("lobby"); }));
    // The private table's id, kept to tell it apart from the quick table.
    const QString privateId = server->hub().tableOf(QStringLiteral("u1"))->id();
    // Cleared so the has("lobby") wait below ends on the quick search's lobby, not the private
    // one.
    host->frames.clear();
    host->send({{"type", "quick"}});
    ASSERT_TRUE(until([&] { return host->has("lobby"); }));
    EXPECT_NE(server->hub().tableOf(QStringLiteral("u1"))->id(), privateId);
    // One table in all: the empty private lobby was freed when its only player moved on.
    EXPECT_EQ(server->hub().tableCount(), 1U);
}

TEST_F(GameServerTest, RefusedSocketsAreClosedWithoutWarnings) {
    // Captures log lines for the whole test; they are checked at the end.
    const test::LogCapture log;
    // A forged token is answered with an unauthorized error frame.
    Player intruder(*server, QStringLiteral("forged"));
    ASSERT_TRUE(until([&] { return intruder.hasError("unauthorized"); }));
    QWebSocket lost;
    // A WebSocket to an unknown path receives some text reply; its content is not checked.
    QString url = server->origin() + QStringLiteral("/nowhere");
    url.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    QString refused;
    QObject::connect(&lost, &QWebSocket::textMessageReceived,
                     [&](const QString& text) { refused = text; });
    lost.open(QUrl(url));
    ASSERT_TRUE(until([&] { return !refused.isEmpty(); }));
    // Lets the refused sockets finish closing before the log is read; no line may mention "not
    // open".
    patience = 50;
    until([] { return false; });
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("not open"))) << line.toStdString();
}

TEST_F(GameServerTest, UnknownTokensCommandsAndBidsAreRefusedInTheServersWords) {
    Player intruder(*server, QStringLiteral("forged"));
    ASSERT_TRUE(until([&] { return intruder.hasError("unauthorized"); }));
    // Its quick search must be refused with play_limit.
    auto spent = player("u7");  // today's games are used up
    auto p = player("u1");
    ASSERT_TRUE(until([&] { return p->connected() && spent->connected(); }));
    spent->send({{"type", "quick"}});
    ASSERT_TRUE(until([&] { return spent->hasError("play_limit"); }, 0));
    // Commands sent before joining any table: a bid gets not_at_table, and an unknown type gets
    // bad_command.
    p->send({{"type", "bid"}, {"index", 0}});
    p->send({{"type", "dance"}});
    ASSERT_TRUE(until([&] { return p->hasError("not_at_table") && p->hasError("bad_command"); }));
    p->send({{"type", "quick"}});
    ASSERT_TRUE(until([&] { return !p->snapshots().empty(); }));
    // Time stands still from here: the table stays in its first bidding turn.
    p->send({{"type", "bid"}, {"index", 99}});
    p->send({{"type", "play"}, {"card", "S7"}});
    p->send({{"type", "accuse"}, {"seat", 1}});
    ASSERT_TRUE(until([&] { return p->hasError("fouja_notNow"); }, 0));
    EXPECT_TRUE(p->hasError("play_notNow"));
    // Which error the bid gets depends on whose turn the first bidding snapshot gives: bid_invalid
    // on the player's own turn, otherwise not_your_turn.
    const bool mine = p->snapshots().back()["yourTurn"];
    EXPECT_TRUE(p->hasError(mine ? "bid_invalid" : "not_your_turn"));
}

// A wrong password gets 401 with auth_invalidCredentials; the seeded password signs in as u5.
TEST_F(GameServerTest, HttpSignInWalletAndPurchases) {
    const Json wrong =
        http("POST", "/auth/login", {}, {{"phone", "+22220000001"}, {"password", "nope"}});
    EXPECT_EQ(lastStatus, 401);
    EXPECT_EQ(wrong["error"], "auth_invalidCredentials");
    const Json session =
        http("POST", "/auth/login", {}, {{"phone", "+22220000005"}, {"password", kSeededPassword}});
    ASSERT_EQ(lastStatus, 200);
    const QString token = QString::fromStdString(session["token"]);
    EXPECT_EQ(session["player"]["id"], "u5");
    // The player object carries exactly seven fields.
    EXPECT_EQ(session["player"].size(), 7U);

    // The wallet without a token gets 401; with the token, u5 holds 10 diamonds.
    http("GET", "/me/wallet");
    EXPECT_EQ(lastStatus, 401);
    EXPECT_EQ(http("GET", "/me/wallet", token)["diamonds"], 10);
    EXPECT_TRUE(http("GET", "/me/stats", token)["rating"].is_number_integer());
    EXPECT_EQ(http("GET", "/me/play-limit", token)["canPlay"], true);
    // 10 diamonds cannot buy the 24-hour pass, so the answer is 402.
    http("POST", "/me/tickets/buy", token, {{"ticket", "pass24h"}});
    EXPECT_EQ(lastStatus, 402);
    const Json trial = http("POST", "/me/tickets/trial", token, Json::object());
    EXPECT_EQ(lastStatus, 200);
    ASSERT_TRUE(trial["passUntil"].is_string());
    // The free day is a whole day, as the offer says.
    const qint64 grantedMs = QDateTime::currentDateTimeUtc().msecsTo(QDateTime::fromString(
        QString::fromStdString(trial["passUntil"].get<std::string>()), Qt::ISODateWithMs));
    // The minutes from now until passUntil must be 1440 within 5, so for example 1439 minutes
    // passes.
    EXPECT_NEAR(double(grantedMs) / 60000.0, 24 * 60, 5);
    // A second trial is refused with 409.
    http("POST", "/me/tickets/trial", token, Json::object());
    EXPECT_EQ(lastStatus, 409);
    http("GET", "/me/nothing", token);
    EXPECT_EQ(lastStatus, 404);
    const Json friends = http("GET", "/me/friends", token);
    ASSERT_EQ(friends["friends"].size(), 1U);
    EXPECT_EQ(friends["friends"][0]["online"], false);
    // Reading notifications with a limit returns an integer unread count.
    const Json page = http("GET", "/me/notifications?limit=50", token);
    EXPECT_TRUE(page["unread"].is_number_integer());
    // The leaderboard needs no token and lists eight entries.
    EXPECT_EQ(http("GET", "/leaderboard")["entries"].size(), 8U);
}

}  // namespace
}  // namespace vorlen::server
