#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <vector>

#include "app/core/scheduler.h"
#include "app/net/api_config.h"

class QTcpSocket;

namespace vorlen::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// The value of the first header with this name (case-insensitive), or a null array.
QByteArray headerIn(const HeaderList& headers, const QByteArray& name);

// One request as it arrived on the wire.
struct RecordedRequest {
    QByteArray method;
    QByteArray path;        // below the base path, e.g. "/me/wallet"
    QByteArray fullPath;    // as sent, base path included
    QByteArray rawQuery;    // exactly as sent, without "?"; empty when none
    bool hasQuery = false;  // a "?" was sent, even with nothing after it
    HeaderList headers;     // names as sent, in order
    QByteArray body;

    // The value of the first header with this name (case-insensitive), or a null array.
    QByteArray header(const QByteArray& name) const;
};

// What the fake back end does with a request.
struct ScriptedReply {
    enum class Kind { Answer, NoAnswer, Drop };

    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray body = "{}";
    QByteArray contentType = "application/json; charset=utf-8";  // empty: no such header
    HeaderList headers;  // further headers, such as "location"
    // The headers name the body's framing themselves (a content-length that lies, a chunked
    // body): no content-length is added.
    bool ownFraming = false;
    qint64 delayMs = 0;  // before answering or dropping (through the project scheduler)

    static ScriptedReply json(int status, QByteArray body);
    // Keeps the connection open and never answers.
    static ScriptedReply noAnswer();
    // Closes the connection without answering.
    static ScriptedReply drop();
};

// The back end on 127.0.0.1 for client tests: serves "/vorlen/...", records every request and
// plays the reply scripted for its method and path (404 {"error": "notFound"} otherwise).
// Written on a plain QTcpServer so that the bytes on the wire, a delay, a silent server and a
// dropped connection are all under the test's control. A WebSocket upgrade is handed to
// setWebSocketHandler's handler untouched, e.g. QWebSocketServer::handleConnection, so a
// socket hub can share the port.
class FakeBackend : public QObject {
    Q_OBJECT
public:
    static constexpr const char* basePath = "/vorlen";

    explicit FakeBackend(QObject* parent = nullptr);
    ~FakeBackend() override;

    quint16 port() const { return _server.serverPort(); }
    // "http://127.0.0.1:<port>/vorlen"
    QString origin() const;
    ApiConfig config() const { return ApiConfig::fromOrigin(origin()); }

    // Every later request with this method and path (below the base path) gets this reply.
    void on(const QByteArray& method, const QByteArray& path, ScriptedReply reply);
    // A request with no scripted reply gets what `fallback` makes of it (404 without one).
    void setFallback(std::function<ScriptedReply(const RecordedRequest&)> fallback);
    const QList<RecordedRequest>& requests() const { return _requests; }
    // Sockets currently open to this server.
    int openConnections() const;
    // Open sockets that have carried a request: those whose answers may still be unread. The
    // network stack may open a connection ahead for a request that is then cancelled, and keep
    // it idle; such a connection holds no answer.
    int connectionsInUse() const;

    void setWebSocketHandler(std::function<void(QTcpSocket*)> handler);

    // Requests every fake back end of the process holds on purpose: those that wait for the
    // virtual clock (a scripted delay) or are never answered. Their clients' replies stay open
    // however long a test waits in real time; allWorkLanded() leaves them out.
    static int heldRequests();

Q_SIGNALS:
    void requestReceived();

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void handle(QTcpSocket* socket, RecordedRequest request);
    void play(QTcpSocket* socket, const ScriptedReply& reply);
    void answer(QTcpSocket* socket, const ScriptedReply& reply);
    void hold(QTcpSocket* socket);
    void release(QTcpSocket* socket, int count = 1);

    QTcpServer _server;
    QHash<QByteArray, ScriptedReply> _script;
    QList<RecordedRequest> _requests;
    QHash<QTcpSocket*, QByteArray> _buffers;
    QSet<QTcpSocket*> _used;
    QHash<QTcpSocket*, int> _held;
    std::vector<TimerHandle> _delayed;
    std::function<void(QTcpSocket*)> _webSocketHandler;
    std::function<ScriptedReply(const RecordedRequest&)> _fallback;
};

// A loopback port on which nothing listens.
quint16 refusedPort();

}  // namespace vorlen::test
