#include "tools/fake_backend/server/game_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrlQuery>
#include <QWebSocket>

namespace vorlen::server {
namespace {

// HttpCall carries the method as text. Any method other than these four becomes "OTHER" and is
// left for HttpApi to judge.
QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
        case QHttpServerRequest::Method::Get:
            return "GET";
        case QHttpServerRequest::Method::Post:
            return "POST";
        case QHttpServerRequest::Method::Delete:
            return "DELETE";
        case QHttpServerRequest::Method::Put:
            return "PUT";
        default:
            return "OTHER";
    }
}

// 4 MiB, that is 4,194,304 bytes. Anything larger is answered with 413.
constexpr qsizetype kBodyLimit = 4 * 1024 * 1024;
// The number of replies applyOnce remembers before it forgets the oldest.
constexpr std::size_t kAppliedKept = 4096;

}  // namespace

// The hub is a Qt child of the server and is deleted with it. _accounts is constructed before it
// by declaration order.
GameServer::GameServer(GameServerOptions options, QObject* parent)
    : QAbstractHttpServer(parent),
      _accounts(options.seededPassword),
      _hub(new TableHub(_accounts, options.table, options.seed, this)) {
    // The callbacks capture `this`, so HttpApi can ask the hub about online players, live tables
    // and reserved tables without holding the hub itself.
    _api = std::make_unique<HttpApi>(
        _accounts, LiveState{[this](const QString& id) { return _hub->online(id); },
                             [this] { return _hub->liveTables(); },
                             [this](const QString& code, const std::array<QString, 4>& players) {
                                 _hub->openReservedTable(code, players);
                             }});
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &GameServer::acceptSockets);
    // listen returns the bound port, or 0 on failure, which is what listening() tests. When port 0
    // is requested, the port the system picked is stored.
    _port = listen(QHostAddress::LocalHost, options.port);
}

QString GameServer::origin() const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(_port).arg(QLatin1String(basePath));
}

void GameServer::acceptSockets() {
    while (hasPendingWebSocketConnections()) {
        // Takes ownership out of the unique_ptr and gives it to the server as Qt parent, so
        // sockets still open are deleted with the server.
        QWebSocket* socket = nextPendingWebSocketConnection().release();
        socket->setParent(this);
        const QUrl url = socket->requestUrl();
        const QUrlQuery query(url);
        // Only the path "/vorlen/ws" is accepted. Any other path is refused and the loop moves on
        // to the next pending connection.
        if (url.path() != QLatin1String(basePath) + QStringLiteral("/ws")) {
            refuseSocket(socket, "not_found");
            continue;
        }
        // The token is fully decoded, so percent-escapes in the query compare equal to the raw
        // token that signIn produced.
        const QString token = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
        const bool presence =
            query.queryItemValue(QStringLiteral("mode")) == QLatin1String("presence");
        _hub->accept(socket, token, presence);
    }
}

bool GameServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // The socket upgrade is answered by the WebSocket handshake alone.
    if (!request.value("upgrade").isEmpty()) return true;
    QHttpServerResponder responder = makeResponder(request, socket);
    auto reply = [&responder](const HttpReply& answer) {
        const auto status = static_cast<QHttpServerResponder::StatusCode>(answer.status);
        if (!answer.rawType.isEmpty())
            responder.write(answer.raw, answer.rawType, status);
        else
            responder.write(toJsonBytes(answer.body), "application/json; charset=utf-8", status);
    };
    const QString fullPath = request.url().path();
    const QString base = QLatin1String(basePath);
    // The path must start with "/vorlen/": both "/vorlen" alone and "/vorlenx/..." get 404.
    // call.path then keeps the rest, so "/vorlen/me" becomes "/me".
    if (!fullPath.startsWith(base + u'/')) {
        reply(HttpReply::error(404, "not_found"));
        return true;
    }
    HttpCall call;
    call.method = methodName(request.method());
    call.path = fullPath.mid(base.size());
    call.query = request.query();
    call.body = request.body();
    if (call.body.size() > kBodyLimit) {
        reply(HttpReply::error(413, "too_large"));
        return true;
    }
    const QByteArray type = request.value("content-type");
    // JSON is parsed only for a JSON content type with a non-empty body. Anything that does not
    // parse into an object is refused with 400 before the API runs.
    if (type.startsWith("application/json") && !call.body.isEmpty()) {
        const Json parsed = parseJson(std::string_view(call.body.constData(), call.body.size()));
        if (parsed.is_discarded() || !parsed.is_object()) {
            reply(HttpReply::error(400, "bad_request"));
            return true;
        }
        call.json = parsed;
    }
    const QByteArray authorization = request.value("authorization");
    // "Bearer " is 7 bytes long. A missing or unknown token leaves call.account null, and the call
    // still reaches the API, which decides what needs an account.
    if (authorization.startsWith("Bearer "))
        call.account = _accounts.byToken(QString::fromUtf8(authorization.mid(7)));
    const QByteArray requestId = request.value("x-request-id");
    // GETs are never deduplicated, nor is a change sent without a request id.
    if (call.method == "GET" || requestId.isEmpty()) {
        reply(_api->handle(std::move(call)));
    } else {
        // The id counts for the same caller and the same operation only.
        const QByteArray key =
            authorization + '\n' + call.method + ' ' + call.path.toUtf8() + '\n' + requestId;
        reply(applyOnce(key, std::move(call)));
    }
    return true;
}

HttpReply GameServer::applyOnce(const QByteArray& requestKey, HttpCall call) {
    // A known key returns the stored reply, errors included, without calling the API again.
    if (const auto known = _applied.constFind(requestKey); known != _applied.cend()) return *known;
    HttpReply answer = _api->handle(std::move(call));
    _applied.insert(requestKey, answer);
    _appliedOrder.push_back(requestKey);
    // First in, first out: storing reply number 4097 evicts the oldest key from both the hash and
    // the queue, keeping the two in step.
    if (_appliedOrder.size() > kAppliedKept) {
        _applied.remove(_appliedOrder.front());
        _appliedOrder.pop_front();
    }
    return answer;
}

void GameServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Any request that handleRequest does not claim gets the same JSON not_found body with 404.
    makeResponder(request, socket)
        .write(toJsonBytes(Json{{"error", "not_found"}}), "application/json; charset=utf-8",
               QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace vorlen::server
