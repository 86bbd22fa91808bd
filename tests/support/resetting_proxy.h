#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace vorlen::test {

// A proxy on 127.0.0.1 in front of a server that lets every request through and then resets
// the client's connection the moment the server's answer begins, before the client sees a byte
// of it: the server has acted, the client cannot know. Counts the requests it let through.
// The client sends one request at a time on a connection, so an answer is the last request's.
class ResettingProxy : public QObject {
    Q_OBJECT
public:
    explicit ResettingProxy(quint16 serverPort, QObject* parent = nullptr);

    quint16 port() const { return _listener.serverPort(); }
    // The origin of the server behind it with the given base path, e.g. "/vorlen".
    QString origin(const QString& basePath) const;
    // From now on the answers to GET requests pass through whole (or, with false, are cut like
    // the others again): only the changes lose theirs, so that what a client reads back after
    // a lost answer arrives.
    void passReads(bool pass = true) { _passReads = pass; }
    // From now on nothing connects: the port is closed and the connections open are ended, so
    // that a client's next request is refused before it is written. The client has let go of
    // its connections once connections() is 0.
    void refuseConnections();
    // Connections a client holds open to the proxy.
    int connections() const;
    // Requests forwarded so far, counted by their request lines ("POST /vorlen/me/... HTTP/1.1").
    int forwarded(const QByteArray& method) const;

private:
    void accept();

    quint16 _serverPort;
    QTcpServer _listener;
    QList<QByteArray> _requestLines;
    QList<QPointer<QTcpSocket>> _clients;
    bool _passReads = false;
};

}  // namespace vorlen::test
