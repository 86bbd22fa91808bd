/*
 * Sits between a client and a local server, pairing each accepted client socket with its own
 * socket to the server. Client bytes are scanned for HTTP/1.1 request lines, which are counted,
 * and forwarded unchanged; server bytes either pass through (GET, with passReads on) or make the
 * proxy discard them and abort the client connection. Client sockets are tracked by QPointer, so
 * deleted ones drop out of connections().
 */
#include "tests/support/resetting_proxy.h"

#include <QPointer>
#include <QTcpSocket>

#include <sys/socket.h>

#include <algorithm>

namespace vorlen::test {

ResettingProxy::ResettingProxy(quint16 serverPort, QObject* parent)
    : QObject(parent), _serverPort(serverPort) {
    connect(&_listener, &QTcpServer::newConnection, this, &ResettingProxy::accept);
    // Port 0 lets the system choose a free port; failing to listen stops the process.
    if (!_listener.listen(QHostAddress::LocalHost, 0)) {
        qFatal("resetting proxy: cannot listen on 127.0.0.1: %s",
               qPrintable(_listener.errorString()));
    }
}

QString ResettingProxy::origin(const QString& basePath) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(basePath);
}

int ResettingProxy::forwarded(const QByteArray& method) const {
    int n = 0;
    for (const QByteArray& line : _requestLines) n += line.startsWith(method + ' ') ? 1 : 0;
    return n;
}

int ResettingProxy::connections() const {
    return int(std::count_if(_clients.begin(), _clients.end(),
                             [](const QPointer<QTcpSocket>& client) { return !client.isNull(); }));
}

void ResettingProxy::refuseConnections() {
    _listener.close();
    // Only the sending half is closed: the client reads the end, closes its side, and the
    // socket goes once that end arrives here.
    for (const QPointer<QTcpSocket>& client : _clients) {
        if (client) ::shutdown(int(client->socketDescriptor()), SHUT_WR);
    }
}

void ResettingProxy::accept() {
    while (QTcpSocket* client = _listener.nextPendingConnection()) {
        _clients << client;
        // The server socket is a child of the client socket, so it is deleted along with it.
        auto* server = new QTcpSocket(client);
        server->connectToHost(QHostAddress::LocalHost, _serverPort);
        connect(client, &QTcpSocket::readyRead, server, [this, client, server] {
            const QByteArray bytes = client->readAll();
            // Request lines: at the start of a line, a method and a path under "/".
            for (const QByteArray& line : bytes.split('\n')) {
                const QByteArray trimmed = line.trimmed();
                if (trimmed.endsWith(" HTTP/1.1") && trimmed.contains(" /")) {
                    _requestLines << trimmed;
                    // The flag follows the latest request line on this connection, so the answer
                    // is judged by the last request seen.
                    client->setProperty("reading", trimmed.startsWith("GET "));
                }
            }
            server->write(bytes);
        });
        connect(server, &QTcpSocket::readyRead, client, [this, client, server] {
            // Otherwise the answer is discarded and the client reset with abort before any byte of
            // it is written back.
            if (_passReads && client->property("reading").toBool()) {
                client->write(server->readAll());
                return;
            }
            server->readAll();
            client->abort();
            client->deleteLater();
        });
        // A closed client deletes itself; its QPointer in _clients turns null and connections()
        // stops counting it.
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

}  // namespace vorlen::test
