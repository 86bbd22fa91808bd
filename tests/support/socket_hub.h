#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QWebSocketServer>

#include <memory>
#include <optional>
#include <vector>

#include "tests/support/fake_backend.h"

class QTcpSocket;
class QWebSocket;

namespace vorlen::test {

// One accepted socket of the hub and what it received.
struct HubConnection {
    QByteArray rawQuery;  // exactly as sent
    QString token;        // decoded
    QString mode;
    QStringList received;  // text frames, in order
    qint64 openedAtMs = 0;
    bool open = true;
    std::unique_ptr<QWebSocket> socket;
};

// The table-socket side of the fake back end, on its port under "/vorlen/ws". Upgrades on any
// other path are refused with 404. Times come from the project scheduler, so a test on the
// virtual clock sees when each attempt arrived.
class SocketHub : public QObject {
    Q_OBJECT
public:
    explicit SocketHub(FakeBackend& backend);
    ~SocketHub() override;

    // Upgrade requests so far (refused ones included) and when each arrived.
    const QList<qint64>& attemptTimesMs() const { return _attemptTimes; }
    int attempts() const { return static_cast<int>(_attemptTimes.size()); }
    // Accepted connections, oldest first.
    int connectionCount() const { return static_cast<int>(_connections.size()); }
    HubConnection& connection(int index) { return *_connections.at(index); }
    int openConnections() const;

    void push(int index, const QString& text);
    void pushBinary(int index, const QByteArray& bytes);
    void closeFromServer(int index);
    // The next n upgrades are answered with this status (e.g. "401 Unauthorized") and closed.
    void refuseNext(int n, QByteArray status) {
        _refuse = n;
        _refusal = std::move(status);
    }
    // The next upgrade is accepted by hand, greeted with one text frame (`greeting`, under 64 KiB)
    // and then frozen, as a stopped server would be: the connection stays open, nothing more is
    // read from it or sent on it, pings go unanswered.
    void freezeNext(QByteArray greeting = "{}") { _freezeGreeting = std::move(greeting); }
    // Frozen connections whose peer has not hung up yet.
    int frozenOpen() const { return _frozen; }
    // The next upgrade is accepted by hand and answered with one text frame that announces
    // `bytes` of payload, streamed lazily for as long as the client keeps reading.
    void streamOversizedNext(qint64 bytes) { _oversized = bytes; }
    // Payload bytes of the oversized frame written so far, and whether its peer hung up.
    qint64 oversizedBytesSent() const { return _oversizedSent; }
    bool oversizedPeerGone() const { return _oversizedGone; }

    // Waits (on the real event loop) until `count` connections were accepted.
    bool waitForConnections(int count);
    // Waits until connection `index` has received `count` frames.
    bool waitForFrames(int index, int count);

private:
    void upgrade(QTcpSocket* socket);
    void accepted();
    void streamOversized(QTcpSocket* socket, const QByteArray& head);
    void feedOversized(QTcpSocket* socket);

    QWebSocketServer _server{QStringLiteral("hub"), QWebSocketServer::NonSecureMode};
    std::vector<std::unique_ptr<HubConnection>> _connections;
    QList<qint64> _attemptTimes;
    int _refuse = 0;
    QByteArray _refusal;
    std::optional<QByteArray> _freezeGreeting;
    int _frozen = 0;
    qint64 _oversized = 0;
    qint64 _oversizedTotal = 0;
    qint64 _oversizedSent = 0;
    bool _oversizedGone = false;
};

}  // namespace vorlen::test
