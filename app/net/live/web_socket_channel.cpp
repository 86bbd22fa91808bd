#include "app/net/live/web_socket_channel.h"

#include <QMetaObject>
#include <QRegularExpression>

namespace vorlen {
namespace {

// Qt 6.4 gives no status for an upgrade the server answered with anything but 101: the status
// is only in the error text, "...: Unhandled http status code: 401 (Unauthorized).". Qt's own
// texts are never translated here, so the text is what there is to read.
int refusedUpgradeStatus(const QString& errorText) {
    static const QRegularExpression status(QStringLiteral("http status code: (\\d{3})\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = status.match(errorText);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace

WebSocketChannel::WebSocketChannel(const QUrl& url) {
    // Limits first: a broken or hostile peer must not make us buffer gigabytes.
    _socket.setMaxAllowedIncomingMessageSize(kMaxIncomingBytes);
    _socket.setMaxAllowedIncomingFrameSize(kMaxIncomingBytes);
    QObject::connect(&_socket, &QWebSocket::connected, this, &WebSocketChannel::flush);
    QObject::connect(&_socket, &QWebSocket::textMessageReceived, this,
                     &WebSocketChannel::textReceived);
    QObject::connect(&_socket, &QWebSocket::binaryMessageReceived, this,
                     [this] { Q_EMIT streamError(); });
    QObject::connect(&_socket, &QWebSocket::pong, this, [this] { Q_EMIT pong(); });
    QObject::connect(&_socket, &QWebSocket::disconnected, this, &WebSocketChannel::finish);
    // Qt 6.4 names this signal error(); a refused connection also emits disconnected().
    QObject::connect(&_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     &WebSocketChannel::finish);
    _connectTimeout = Scheduler::instance().after(kConnectTimeoutMs, [this] { finish(); });
    _socket.open(url);
}

WebSocketChannel::~WebSocketChannel() {
    QObject::disconnect(&_socket, nullptr, this, nullptr);
    _socket.abort();
}

std::unique_ptr<TableChannel> WebSocketChannel::open(const QUrl& url) {
    return std::make_unique<WebSocketChannel>(url);
}

void WebSocketChannel::send(const QString& text) {
    if (_ended) return;
    if (_socket.state() == QAbstractSocket::ConnectedState) {
        write(text);
    } else {
        _pending.append(text);
    }
}

void WebSocketChannel::close() {
    _pending.clear();
    _connectTimeout.cancel();
    if (_socket.state() == QAbstractSocket::ConnectedState) {
        _socket.close();
    } else {
        _socket.abort();
    }
}

void WebSocketChannel::ping() {
    if (!_ended && _socket.state() == QAbstractSocket::ConnectedState) _socket.ping();
}

void WebSocketChannel::flush() {
    _connected = true;
    _connectTimeout.cancel();
    for (const QString& text : std::exchange(_pending, {})) write(text);
}

void WebSocketChannel::write(const QString& text) {
    _socket.sendTextMessage(text);
    ++_written;
}

void WebSocketChannel::finish() {
    if (_ended) return;
    _ended = true;
    const bool refused = !_connected && refusedUpgradeStatus(_socket.errorString()) == 401;
    _pending.clear();  // commands of an attempt that failed are dropped, not sent later
    _connectTimeout.cancel();
    QObject::disconnect(&_socket, nullptr, this, nullptr);
    _socket.abort();
    // Never from inside open() or a caller's send(): the owner may not be listening yet.
    QMetaObject::invokeMethod(this, refused ? &TableChannel::refused : &TableChannel::ended,
                              Qt::QueuedConnection);
}

}  // namespace vorlen
