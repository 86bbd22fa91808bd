#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QString>

#include <deque>
#include <memory>

#include "tools/fake_backend/server/accounts.h"
#include "tools/fake_backend/server/http_api.h"
#include "tools/fake_backend/server/server_table.h"
#include "tools/fake_backend/server/table_hub.h"

namespace vorlen::server {

struct GameServerOptions {
    quint16 port = 8765;     // 0: any free port
    std::uint32_t seed = 0;  // deals, computer players and table codes
    TableOptions table;
    QString seededPassword = QString::fromLatin1(kSeededPassword);
};

// The game-level fake back end: the HTTP API under "/vorlen" and the table and presence
// sockets on "/vorlen/ws", on one port of 127.0.0.1 only.
class GameServer final : public QAbstractHttpServer {
    Q_OBJECT
public:
    static constexpr const char* basePath = "/vorlen";

    explicit GameServer(GameServerOptions options, QObject* parent = nullptr);

    // False when the port could not be bound.
    bool listening() const { return _port != 0; }
    quint16 port() const { return _port; }
    // "http://127.0.0.1:<port>/vorlen"
    QString origin() const;

    Accounts& accounts() { return _accounts; }
    TableHub& hub() { return *_hub; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void acceptSockets();

    // A change that arrives again with the same "x-request-id" gets the reply it had the first
    // time and is not applied again. The latest few thousand are kept.
    HttpReply applyOnce(const QByteArray& requestKey, HttpCall call);

    Accounts _accounts;  // before the hub and the API, which hold it
    TableHub* _hub;
    std::unique_ptr<HttpApi> _api;
    QHash<QByteArray, HttpReply> _applied;
    std::deque<QByteArray> _appliedOrder;
    quint16 _port = 0;
};

}  // namespace vorlen::server
