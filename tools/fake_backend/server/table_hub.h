#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/net/json.h"
#include "tools/fake_backend/server/accounts.h"
#include "tools/fake_backend/server/server_table.h"

class QWebSocket;

namespace vorlen::server {

// Answers a socket that may not stay with {"error": word} and drops it, once Qt has read what
// it queued of the handshake: a socket closed at once would be read after its end, which Qt
// reports as a warning ("device not open"). The frame is flushed before the connection is cut.
void refuseSocket(QWebSocket* socket, const char* word);

// The socket side of the game server: table sockets and presence sockets, the tables and their
// lobbies, invitations, chat, reactions, gifts and spectators.
class TableHub : public QObject {
    Q_OBJECT
public:
    TableHub(Accounts& accounts, TableOptions options, std::uint32_t seed,
             QObject* parent = nullptr);
    ~TableHub() override;

    // Takes a socket whose upgrade asked for the given query; answers an unknown token with
    // {"error": "unauthorized"} and closes it.
    void accept(QWebSocket* socket, const QString& token, bool presence);

    bool online(const QString& accountId) const;
    Json liveTables();
    const ServerTable* tableOf(const QString& accountId) const;
    // The tables held: lobbies and matches in play (tests).
    std::size_t tableCount() const { return _tables.size(); }
    // Cuts a player's table sockets as a failing network would (tests and tools).
    void cutTableSockets(const QString& accountId);
    // Opens a table under `code` whose seats are kept for `players` (an empty id: a computer).
    // Only they may join, each at their own seat; the match starts once all are there, or
    // with computers for the absent a while after the first came. An unstarted table of the
    // same code gives way.
    void openReservedTable(const QString& code, const std::array<QString, 4>& players);

Q_SIGNALS:
    // Every frame sent, to whom: for tests that read the whole conversation.
    void frameSent(const QString& accountId, const QByteArray& frame);

private:
    struct Connection {
        QWebSocket* socket = nullptr;
        Account* account = nullptr;
        bool presence = false;
        QString watching;           // the id of a table watched
        bool closedByPeer = false;  // the player closed it: left, rather than lost
    };

    void receive(Connection& connection, const QString& text);
    void command(Connection& connection, const Json& frame);
    void dropped(QWebSocket* socket);
    void send(const Connection& connection, const Json& frame);
    void sendToPlayer(const QString& accountId, const Json& frame);
    // To everybody at the table and watching it; with `unlessBlocked`, not to those who
    // blocked that player.
    void sendToTable(const ServerTable& table, const Json& frame,
                     const QString& unlessBlocked = {});
    void sendState(const Connection& connection);
    // Hands a player who was away when their match ended its last frames, once.
    void sendFinished(const Connection& connection);
    void notice(const Connection& connection, const QString& word);

    ServerTable& newTable(bool quick, const QString& code = {});
    ServerTable* tableById(const QString& id);
    ServerTable* seatedTable(const QString& accountId);
    void broadcast(ServerTable& table);
    void sendLobby(ServerTable& table);
    void startMatch(ServerTable& table);
    // Gives a seat of a table not yet started back; a table nobody is left at is closed.
    void leaveLobby(ServerTable& table, int seat);
    // After a seat was given up: the others see the lobby, or the empty table is closed.
    void leftLobby(ServerTable& table);
    void closeTable(const QString& id);
    void matchOver(ServerTable& table);
    // Keeps a finished match's last frames for a player away at its end, for a while.
    void keepFinished(const QString& accountId, std::vector<Json> frames);
    int watchers(const ServerTable& table) const;

    // Frees the player to sit at a new table; false when they stay (a match in play, resumed)
    // or may not play now (told why).
    bool readyForNewTable(Connection& connection);
    void quickMatch(Connection& connection);
    void createPrivate(Connection& connection);
    void join(Connection& connection, const Json& frame);
    // Starts a kept table once all its players sat down, or arms the start without the rest.
    void startWhenPresent(ServerTable& table, const std::array<QString, 4>& players);
    void invite(Connection& connection, const Json& frame);
    void chat(Connection& connection, const Json& frame);
    void reaction(Connection& connection, const Json& frame);
    void gift(Connection& connection, const Json& frame);
    void spectate(Connection& connection, const Json& frame);
    void stopSpectating(Connection& connection, bool tell);

    Accounts& _accounts;
    TableOptions _options;
    Lcg _seeds;
    std::map<QWebSocket*, Connection> _connections;
    std::map<QString, std::unique_ptr<ServerTable>> _tables;
    std::map<QString, TimerHandle> _quickFill;
    std::map<QString, QString> _invitedBy;                // "<table>/<player>" -> inviter
    std::map<QString, std::array<QString, 4>> _reserved;  // table id -> its players by seat
    // The last frames of a finished match, kept for its players who were away at its end
    // until they come back, sit at another table, or a while has passed.
    struct Finished {
        std::vector<Json> frames;
        TimerHandle expiry;
    };
    std::map<QString, Finished> _finished;  // account id -> their finished match
    int _tableIds = 0;
};

}  // namespace vorlen::server
