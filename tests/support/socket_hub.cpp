/*
 * Stands in for the back end's table socket. The fake back end hands each upgrade request's raw
 * TCP socket to upgrade, which peeks at the request head and takes the first branch that applies:
 * a wrong path gets 404, a pending refusal gets its status, a pending freeze or oversized stream
 * gets a hand-written handshake, and anything else goes to the QWebSocketServer. That server's
 * newConnection reaches accepted, which keeps each socket in a HubConnection that tests reach by
 * index. Refusals count down, while the freeze and the oversized size are used up by the one
 * upgrade they serve.
 */
#include "tests/support/socket_hub.h"

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>

#include "app/core/scheduler.h"
#include "tests/support/until.h"

namespace vorlen::test {
namespace {

constexpr qint64 kChunk = 64 * 1024;

// Matches the name ignoring case and trims the value, which drops the carriage return left by
// splitting on newlines. A missing header gives an empty array.
QByteArray headerValue(const QByteArray& head, const QByteArray& name) {
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            return line.mid(colon + 1).trimmed();
        }
    }
    return {};
}

// "GET /vorlen/ws?token=t HTTP/1.1" gives "/vorlen/ws": the request line's second word, cut at
// '?'.
QByteArray requestPath(const QByteArray& head) {
    const QByteArray target = head.left(head.indexOf('\n')).split(' ').value(1);
    const qsizetype question = target.indexOf('?');
    return question < 0 ? target : target.left(question);
}

// The server's half of a handshake, written by hand.
QByteArray switchingProtocols(const QByteArray& head) {
    // The accept value a WebSocket client checks: base64 of the SHA-1 of its own key joined to the
    // protocol's fixed GUID.
    const QByteArray accept = QCryptographicHash::hash(headerValue(head, "sec-websocket-key") +
                                                           "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                                       QCryptographicHash::Sha1)
                                  .toBase64();
    return "HTTP/1.1 101 Switching Protocols\r\nupgrade: websocket\r\n"
           "connection: Upgrade\r\nsec-websocket-accept: " +
           accept + "\r\n\r\n";
}

// One unmasked text frame of up to 64 KiB, as a server sends it.
QByteArray serverTextFrame(const QByteArray& payload) {
    // 0x81 is the final-frame bit plus the text opcode. The length byte's mask bit stays clear, as
    // frames from a server are unmasked.
    QByteArray frame(1, char(0x81));
    if (payload.size() < 126) {
        frame += char(payload.size());
    } else {
        // From 126 bytes on, the marker 126 and a big-endian 16-bit length follow: 300 bytes give
        // 126, 0x01, 0x2C.
        frame += char(126);
        frame += char((payload.size() >> 8) & 0xff);
        frame += char(payload.size() & 0xff);
    }
    return frame + payload;
}

void answerAndClose(QTcpSocket* socket, const QByteArray& status) {
    socket->write("HTTP/1.1 " + status + "\r\ncontent-length: 0\r\nconnection: close\r\n\r\n");
    socket->disconnectFromHost();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

}  // namespace

SocketHub::SocketHub(FakeBackend& backend) : QObject(&backend) {
    backend.setWebSocketHandler([this](QTcpSocket* socket) { upgrade(socket); });
    connect(&_server, &QWebSocketServer::newConnection, this, &SocketHub::accepted);
}

// Cuts each socket's signals to this hub before _connections is destroyed, so nothing a socket
// emits while being torn down reaches the lambdas that write into its record.
SocketHub::~SocketHub() {
    for (auto& connection : _connections) {
        if (connection->socket) connection->socket->disconnect(this);
    }
}

int SocketHub::openConnections() const {
    int open = 0;
    for (const auto& connection : _connections) open += connection->open ? 1 : 0;
    return open;
}

void SocketHub::upgrade(QTcpSocket* socket) {
    // Recorded before any branch, so refused and 404 upgrades count as attempts.
    _attemptTimes.append(Scheduler::instance().nowMs());
    // Only peeked: handleConnection must still read the whole request, while the hand-made
    // branches drop the head and its 4-byte blank line themselves.
    const QByteArray peeked = socket->peek(socket->bytesAvailable());
    const QByteArray head = peeked.left(peeked.indexOf("\r\n\r\n"));
    if (requestPath(head) != QByteArray(FakeBackend::basePath) + "/ws") {
        answerAndClose(socket, "404 Not Found");
    } else if (_refuse > 0) {
        --_refuse;
        answerAndClose(socket, _refusal);
    } else if (const auto greeting = std::exchange(_freezeGreeting, std::nullopt)) {
        // Upgraded and greeted, then never read or written again: no pong.
        socket->read(head.size() + 4);
        socket->write(switchingProtocols(head) + serverTextFrame(*greeting));
        ++_frozen;
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --_frozen;
            socket->deleteLater();
        });
    } else if (_oversized > 0) {
        streamOversized(socket, head);
    } else {
        _server.handleConnection(socket);
    }
}

void SocketHub::accepted() {
    while (QWebSocket* socket = _server.nextPendingConnection()) {
        auto connection = std::make_unique<HubConnection>();
        const QUrl url = socket->requestUrl();
        connection->rawQuery = url.query(QUrl::FullyEncoded).toLatin1();
        const QUrlQuery query(url);
        connection->token = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
        connection->mode = query.queryItemValue(QStringLiteral("mode"), QUrl::FullyDecoded);
        connection->openedAtMs = Scheduler::instance().nowMs();
        connection->socket.reset(socket);
        // The record lives on the heap, so the address the lambdas keep survives the vector
        // growing.
        HubConnection* raw = connection.get();
        connect(socket, &QWebSocket::textMessageReceived, this,
                [raw](const QString& text) { raw->received.append(text); });
        connect(socket, &QWebSocket::disconnected, this, [raw] { raw->open = false; });
        _connections.push_back(std::move(connection));
    }
}

void SocketHub::push(int index, const QString& text) {
    connection(index).socket->sendTextMessage(text);
}

void SocketHub::pushBinary(int index, const QByteArray& bytes) {
    connection(index).socket->sendBinaryMessage(bytes);
}

void SocketHub::closeFromServer(int index) {
    connection(index).socket->close();
}

bool SocketHub::waitForConnections(int count) {
    return until([&] { return connectionCount() >= count; });
}

bool SocketHub::waitForFrames(int index, int count) {
    return until(
        [&] { return connectionCount() > index && connection(index).received.size() >= count; });
}

// A hand-made handshake, so the frame can announce more than the test ever allocates.
void SocketHub::streamOversized(QTcpSocket* socket, const QByteArray& head) {
    _oversizedTotal = std::exchange(_oversized, 0);
    _oversizedSent = 0;
    _oversizedGone = false;
    socket->read(head.size() + 4);
    QByteArray out = switchingProtocols(head);
    out += char(0x81);  // one final text frame
    out += char(127);   // with a 64-bit length
    // Eight big-endian length bytes: 2^30 gives 00 00 00 00 40 00 00 00.
    for (int shift = 56; shift >= 0; shift -= 8) out += char((_oversizedTotal >> shift) & 0xff);
    socket->write(out);
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { feedOversized(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        _oversizedGone = true;
        socket->deleteLater();
    });
    feedOversized(socket);
}

void SocketHub::feedOversized(QTcpSocket* socket) {
    // Writes only while less than 256 KiB is queued and the socket is connected, so memory stays
    // bounded whatever size was announced. The last chunk is the remainder: 100000 bytes go out as
    // 65536 then 34464.
    while (_oversizedSent < _oversizedTotal && socket->bytesToWrite() < 4 * kChunk &&
           socket->state() == QAbstractSocket::ConnectedState) {
        const qint64 size = std::min(kChunk, _oversizedTotal - _oversizedSent);
        socket->write(QByteArray(size, 'a'));
        _oversizedSent += size;
    }
}

}  // namespace vorlen::test
