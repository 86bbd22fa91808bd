#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

#include "app/net/api_config.h"

namespace vorlen::test {

// A server on 127.0.0.1 that answers a request whose path holds "/endless" with a reply that
// never ends its header block (header lines, or "100 Continue" replies, for ever), sent faster
// than a reader taking one byte at a time can read it; any other request gets 200 "{}".
class EndlessHeaderServer : public QObject {
public:
    enum class Endless { HeaderLines, Continues };

    explicit EndlessHeaderServer(Endless endless) : _endless(endless) {
        _server.listen(QHostAddress::LocalHost);
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
    }

    ApiConfig config() const {
        return ApiConfig::fromOrigin(
            QStringLiteral("http://127.0.0.1:%1/vorlen").arg(_server.serverPort()));
    }
    // Ends every connection, as a server that stops at last.
    void stop() {
        _server.close();
        for (QTcpSocket* socket : findChildren<QTcpSocket*>()) socket->abort();
    }

private:
    void answer(QTcpSocket* socket) {
        QByteArray& request = _requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        if (!request.left(request.indexOf("\r\n")).contains("/endless")) {
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                "Content-Length: 2\r\nConnection: close\r\n\r\n{}");
            socket->disconnectFromHost();
            return;
        }
        if (_endless == Endless::HeaderLines) socket->write("HTTP/1.1 200 OK\r\n");
        const QByteArray unit = _endless == Endless::HeaderLines
                                    ? QByteArray("X-Pad: ") + QByteArray(100, 'a') + "\r\n"
                                    : QByteArray("HTTP/1.1 100 Continue\r\n\r\n");
        const QByteArray piece = unit.repeated(kPieceBytes / unit.size());
        auto more = [socket, piece] {
            while (socket->bytesToWrite() < 4 * kPieceBytes) socket->write(piece);
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }

    static constexpr qsizetype kPieceBytes = 256 * 1024;

    Endless _endless;
    QTcpServer _server;
    QHash<QTcpSocket*, QByteArray> _requests;
};

}  // namespace vorlen::test
