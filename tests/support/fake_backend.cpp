/*
 * Serves scripted HTTP answers on a loopback QTcpServer. accept gives each socket an empty buffer,
 * and readFrom builds complete requests from it: the head, then a body of content-length bytes.
 * handle records each request and picks its reply, and play and answer send it at once, after a
 * scheduler delay or after an optional real-time lag. Per-socket held counts feed a process-wide
 * total through hold and release, and each place that lets go of a socket subtracts what it held.
 * A connection that opens with a WebSocket upgrade is handed whole to the handler.
 */
#include "tests/support/fake_backend.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>

namespace vorlen::test {
namespace {

// The sum of _held over every FakeBackend alive in the process; each destructor subtracts its own
// counts so a deleted back end leaves nothing behind.
int heldEverywhere = 0;

// A real-time lag before every answer or dropped connection, from VORLEN_FAKE_BACKEND_LAG_MS:
// a loaded machine's network, on demand. A test that moves the virtual clock while a reply is
// still on its way fails under it (scripts/stress_tests.sh --lag).
int replyLagMs() {
    // Read once, on the first call; an unset or non-numeric variable gives 0, which means no lag.
    static const int lag = qEnvironmentVariableIntValue("VORLEN_FAKE_BACKEND_LAG_MS");
    return lag;
}

QByteArray scriptKey(const QByteArray& method, const QByteArray& path) {
    // Keys the script, e.g. "GET /me/wallet"; the query is not part of the path, so requests that
    // differ only in their query get the same reply.
    return method + ' ' + path;
}

// contentLength stays 0 without a content-length header, so such a request is read as having no
// body.
struct Head {
    RecordedRequest request;
    qsizetype contentLength = 0;
    bool webSocketUpgrade = false;
};

// The request line and headers of one request (without the blank line that ends them).
Head parseHead(const QByteArray& head) {
    Head parsed;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    parsed.request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    // For "/vorlen/me?x=1" the path is "/vorlen/me" and rawQuery "x=1"; a target ending in "?"
    // gives hasQuery true with an empty rawQuery.
    const qsizetype question = target.indexOf('?');
    QByteArray path = question < 0 ? target : target.left(question);
    if (question >= 0) {
        parsed.request.hasQuery = true;
        parsed.request.rawQuery = target.mid(question + 1);
    }
    parsed.request.fullPath = path;
    const QByteArray base(FakeBackend::basePath);
    // The base is cut only when a '/' follows it: "/vorlen/me" becomes "/me", while "/vorlen"
    // alone or "/vorlenX" stays as sent.
    if (path.startsWith(base + '/')) path = path.mid(base.size());
    parsed.request.path = path;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, or starting with one, carry no header and are skipped.
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon);
        QByteArray value = line.mid(colon + 1);
        while (value.startsWith(' ')) value.remove(0, 1);  // trailing blanks are kept as sent
        parsed.request.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
            // A value that is not a number gives 0, so the request is read as having no body.
            parsed.contentLength = value.toLongLong();
        }
        if (name.compare("upgrade", Qt::CaseInsensitive) == 0 &&
            value.compare("websocket", Qt::CaseInsensitive) == 0) {
            parsed.webSocketUpgrade = true;
        }
    }
    return parsed;
}

}  // namespace

// The first match wins; a missing header gives a null array, which a caller can tell apart from a
// header sent with an empty value.
QByteArray headerIn(const HeaderList& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

QByteArray RecordedRequest::header(const QByteArray& name) const {
    return headerIn(headers, name);
}

ScriptedReply ScriptedReply::json(int status, QByteArray body) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

ScriptedReply ScriptedReply::noAnswer() {
    ScriptedReply reply;
    reply.kind = Kind::NoAnswer;
    return reply;
}

ScriptedReply ScriptedReply::drop() {
    ScriptedReply reply;
    reply.kind = Kind::Drop;
    return reply;
}

FakeBackend::FakeBackend(QObject* parent) : QObject(parent) {
    connect(&_server, &QTcpServer::newConnection, this, &FakeBackend::accept);
    if (!_server.listen(QHostAddress::LocalHost, 0)) {
        qFatal("fake back end: cannot listen on 127.0.0.1: %s", qPrintable(_server.errorString()));
    }
}

FakeBackend::~FakeBackend() {
    _delayed.clear();
    // Takes this back end's held requests out of the process-wide count, so heldRequests() stops
    // counting sockets of a deleted server.
    for (const int held : _held) heldEverywhere -= held;
    // The sockets die with the server, after this object's members: stop listening to them.
    for (QTcpSocket* socket : _buffers.keys()) disconnect(socket, nullptr, this, nullptr);
    _server.close();
}

QString FakeBackend::origin() const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(QLatin1String(basePath));
}

// Inserting under an existing key replaces the earlier reply for that method and path.
void FakeBackend::on(const QByteArray& method, const QByteArray& path, ScriptedReply reply) {
    _script.insert(scriptKey(method, path), std::move(reply));
}

int FakeBackend::openConnections() const {
    return static_cast<int>(_buffers.size());
}

int FakeBackend::connectionsInUse() const {
    return static_cast<int>(_used.size());
}

int FakeBackend::heldRequests() {
    return heldEverywhere;
}

// Each call counts one request, so a socket can hold several at once.
void FakeBackend::hold(QTcpSocket* socket) {
    ++_held[socket];
    ++heldEverywhere;
}

void FakeBackend::release(QTcpSocket* socket, int count) {
    const auto held = _held.find(socket);
    if (held == _held.end()) return;
    // Clamped so the count never goes negative: releasing 5 from a socket that holds 2 releases 2
    // and removes its entry.
    count = std::min(count, *held);
    heldEverywhere -= count;
    if ((*held -= count) == 0) _held.erase(held);
}

void FakeBackend::setFallback(std::function<ScriptedReply(const RecordedRequest&)> fallback) {
    _fallback = std::move(fallback);
}

void FakeBackend::setWebSocketHandler(std::function<void(QTcpSocket*)> handler) {
    _webSocketHandler = std::move(handler);
}

void FakeBackend::accept() {
    // Loops because one newConnection signal may stand for several pending sockets.
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        _buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // On disconnect the socket leaves every table and releases all it held; it is deleted
            // later because it is still emitting this signal.
            _buffers.remove(socket);
            _used.remove(socket);
            release(socket, _held.value(socket));
            socket->deleteLater();
        });
    }
}

void FakeBackend::readFrom(QTcpSocket* socket) {
    QByteArray& buffer = _buffers[socket];
    // Only before any byte of this connection has been buffered, since an upgrade can only open a
    // connection.
    if (buffer.isEmpty() && _webSocketHandler) {
        // An upgrade is always the first request of its connection: look without reading, so
        // the hub receives the handshake untouched.
        const QByteArray peeked = socket->peek(socket->bytesAvailable());
        const qsizetype end = peeked.indexOf("\r\n\r\n");
        // The head is not complete yet: nothing has been read, so the next readyRead peeks again
        // with more bytes.
        if (end < 0) return;
        if (parseHead(peeked.left(end)).webSocketUpgrade) {
            _buffers.remove(socket);
            // From here the handler owns the socket: this object must get none of its later
            // readyRead or disconnected signals.
            disconnect(socket, nullptr, this, nullptr);
            _webSocketHandler(socket);
            return;
        }
    }
    buffer += socket->readAll();
    // Marks the connection as having carried a request once any byte has arrived.
    if (!buffer.isEmpty()) _used.insert(socket);
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        Head head = parseHead(buffer.left(end));
        // For a head of 100 bytes and content-length 12, total is 100 + 4 + 12 = 116; a shorter
        // buffer waits for more data.
        const qsizetype total = end + 4 + head.contentLength;
        if (buffer.size() < total) return;
        head.request.body = buffer.mid(end + 4, head.contentLength);
        buffer.remove(0, total);
        handle(socket, std::move(head.request));
        // `buffer` refers into _buffers; if handling let the socket's entry go, that reference
        // dangles, so the loop stops here.
        if (!_buffers.contains(socket)) return;  // dropped while handling
    }
}

void FakeBackend::handle(QTcpSocket* socket, RecordedRequest request) {
    const QByteArray key = scriptKey(request.method, request.path);
    _requests.append(std::move(request));
    const auto scripted = _script.constFind(key);
    // The exact script entry comes first, then the fallback given the request just recorded, then
    // a 404 JSON error.
    const ScriptedReply reply = scripted != _script.cend() ? *scripted
                                : _fallback                ? _fallback(_requests.constLast())
                                            : ScriptedReply::json(404, R"({"error":"notFound"})");
    // Emitted after recording, so a listener already finds the request in requests().
    Q_EMIT requestReceived();
    if (reply.delayMs <= 0) {
        play(socket, reply);
        return;
    }
    // The request counts as held until the scheduler fires, so heldRequests() includes it while
    // the virtual clock has not moved far enough.
    hold(socket);
    // The socket may disconnect and be deleted before the delay ends; the callback then does
    // nothing, because the disconnect handler already released its hold.
    QPointer<QTcpSocket> alive(socket);
    _delayed.push_back(Scheduler::instance().after(reply.delayMs, [this, alive, reply] {
        if (!alive) return;
        // Released before play, which holds the socket again for a NoAnswer reply, so the count
        // goes from 1 to 0 and back to 1.
        release(alive);
        play(alive, reply);
    }));
}

void FakeBackend::play(QTcpSocket* socket, const ScriptedReply& reply) {
    // The request stays held until the socket disconnects or the back end is destroyed.
    if (reply.kind == ScriptedReply::Kind::NoAnswer) {
        hold(socket);
        return;
    }
    if (replyLagMs() <= 0) {
        answer(socket, reply);
        return;
    }
    QPointer<QTcpSocket> alive(socket);
    // The lag runs on a real-time timer, not the project scheduler, and the socket is not counted
    // as held meanwhile.
    QTimer::singleShot(replyLagMs(), this, [this, alive, reply] {
        if (alive) answer(alive, reply);
    });
}

void FakeBackend::answer(QTcpSocket* socket, const ScriptedReply& reply) {
    switch (reply.kind) {
        case ScriptedReply::Kind::NoAnswer:
            return;
        case ScriptedReply::Kind::Drop:
            socket->abort();
            return;
        case ScriptedReply::Kind::Answer:
            break;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
    if (!reply.contentType.isEmpty()) out += "content-type: " + reply.contentType + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    // With ownFraming the scripted headers alone tell the client where the body ends.
    if (!reply.ownFraming)
        out += "content-length: " + QByteArray::number(reply.body.size()) + "\r\n";
    // The blank line ends the headers, and the body follows byte for byte.
    out += "\r\n" + reply.body;
    socket->write(out);
}

// Chosen once per program; throws runtime_error if creating the socket, binding it or reading its
// address fails.
quint16 refusedPort() {
    // A port only closed again would be free for any other test program to listen on, which
    // then receives what was meant to be refused. This one stays bound, never listening, for
    // the whole program: a connection to it is refused and nobody else can take it.
    static const quint16 port = [] {
        // The descriptor is kept open and never listens, so the port stays taken and a connection
        // to it is refused.
        const int held = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The address is zero-initialised, so port 0 asks the system for any free loopback port,
        // and getsockname reads back the one it chose.
        if (held < 0 || ::bind(held, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no loopback port to hold");
        return ntohs(address.sin_port);
    }();
    return port;
}

}  // namespace vorlen::test
