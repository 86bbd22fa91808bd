#include "app/net/api_client.h"

#include <QIODevice>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringTokenizer>
#include <QUuid>

#include <algorithm>
#include <cstring>

#include "app/l10n/app_localizations.h"
#include "app/net/api_exception.h"
#include "app/net/http_managers.h"
#include "app/net/off_thread_reading.h"
#include "app/net/path_segment.h"
#include "app/net/rejected_tokens.h"
#include "app/net/reply_body.h"
#include "app/net/reply_decoding.h"
#include "app/net/reply_wait.h"

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcApi, "vorlen.api")

const QByteArray kJson = QByteArrayLiteral("application/json");
const QByteArray kOctets = QByteArrayLiteral("application/octet-stream");

// Read as it arrives, so that no more than this waits inside the HTTP client.
constexpr qint64 kReadChunkBytes = 64 * 1024;

// No usable reply: no status, a connection that failed while the body was read, or a success
// whose body Qt could not read (a corrupt compressed body).
bool exchangeFailed(const QNetworkReply& reply, const QVariant& status) {
    if (!status.isValid()) return true;
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError) return false;
    const int code = status.toInt();
    if (code >= 200 && code <= 299) return true;
    switch (error) {
        case QNetworkReply::InsecureRedirectError:  // a refused redirect still has its status
        case QNetworkReply::TooManyRedirectsError:
        case QNetworkReply::ProxyAuthenticationRequiredError:  // a 407 is a status like others
            return false;
        case QNetworkReply::ProtocolFailure:
            return true;
        default:
            return error > 0 && error < 200;  // connection and proxy failures
    }
}

// How far a request that got no reply went: a failure to reach the server, while nothing had
// been written, leaves the server untouched. Any later failure (a reset or a time-out after
// the request went out, a cut or unreadable reply) may follow a change the server applied. A
// request sent again by the HTTP client went out the first time: it counts as written.
Delivery deliveryOf(QNetworkReply::NetworkError error, bool written) {
    if (written) return Delivery::uncertain;
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
            return Delivery::unsent;
        default:
            return Delivery::uncertain;
    }
}

// The body of a request that changes something. The HTTP client sends a request again by
// itself when its connection closes before any reply byte, rewinding the body first; by then
// the server may well have acted on it. This body refuses to be rewound once it was read or its
// request went out, so such a resend fails instead of charging, posting or granting twice. An
// empty body (a DELETE) is never read and its going out is not reported, so it refuses every
// rewind: the client asks for one only to send the request again.
class OnceBody final : public QIODevice {
public:
    OnceBody(QByteArray bytes, QObject* parent) : QIODevice(parent), _bytes(std::move(bytes)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    void markSent() { _used = true; }
    qint64 size() const override { return _bytes.size(); }
    bool seek(qint64 position) override {
        if (_used && position < pos()) return false;
        return QIODevice::seek(position);
    }
    bool reset() override { return !_used && !_bytes.isEmpty() && QIODevice::reset(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        _used = true;
        const qint64 n = std::clamp<qint64>(_bytes.size() - pos(), 0, maxSize);
        if (n > 0) std::memcpy(data, _bytes.constData() + pos(), static_cast<size_t>(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray _bytes;
    bool _used = false;
};

// Whether a redirect stays under the API's base path: the token goes wherever it points. A
// segment that a server could take for several ("..%2F..%2Fx", "..\x") or a dot segment is never
// followed, whatever it resolves to here.
bool staysUnderBase(const QUrl& target, const QUrl& base) {
    if (target.scheme() != base.scheme() || target.host() != base.host() ||
        target.port(-1) != base.port(-1)) {
        return false;
    }
    const QString path = target.path(QUrl::FullyEncoded);
    for (const QStringView segment : QStringTokenizer(path, u'/')) {
        if (!staysOneSegment(QUrl::fromPercentEncoding(segment.toUtf8()))) return false;
    }
    QString root = base.path(QUrl::FullyEncoded);
    if (!root.endsWith(u'/')) root += u'/';
    return path.startsWith(root);
}

// A header value with control characters (a token holding CR LF) would write headers of its
// own onto the wire: such a request is never sent.
bool headersAreSafe(const QNetworkRequest& request) {
    for (const QByteArray& name : request.rawHeaderList()) {
        for (const char c : request.rawHeader(name)) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) return false;
        }
    }
    return true;
}

// The error text of a reply outside 2xx.
QString errorOf(const Json& reply) {
    const auto error = decode::optionalText(reply, "error");
    return error ? *error : tr2(u"Erreur inattendue", u"خطأ غير متوقّع");
}

using ReplyPtr = std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)>;

// The body as it arrives, held here rather than in the HTTP client so that a reply beyond the
// cap is refused before more of it is kept.
struct BodyReader {
    QByteArray body;
    bool tooLarge = false;
    bool redirectRefused = false;

    void take(QNetworkReply& reply) {
        if (tooLarge) return;
        const qint64 declared = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (declared > ApiClient::maxReplyBytes) return refuse(reply);
        while (reply.bytesAvailable() > 0) {
            const QByteArray chunk = reply.read(kReadChunkBytes);
            if (chunk.isEmpty()) break;
            if (body.size() + chunk.size() > ApiClient::maxReplyBytes) return refuse(reply);
            body += chunk;
        }
    }
    void refuse(QNetworkReply& reply) {
        tooLarge = true;
        body = QByteArray();
        reply.abort();  // finishes the exchange with an error at once
    }
};

QNetworkReply* start(QNetworkAccessManager& client, const QByteArray& method,
                     const QNetworkRequest& request, QByteArray body) {
    if (method == "GET") return client.get(request);
    auto* once = new OnceBody(std::move(body), nullptr);
    QNetworkReply* reply = method == "POST" ? client.post(request, once)
                                            : client.sendCustomRequest(request, method, once);
    once->setParent(reply);
    // Reported before a resend would ask to rewind: both reach this thread in order.
    QObject::connect(reply, &QNetworkReply::requestSent, once, &OnceBody::markSent);
    return reply;
}

QCoro::Task<Json> send(std::shared_ptr<HttpManagers> managers, qint64 timeoutMs, QUrl base,
                       QByteArray method, QNetworkRequest request, QByteArray body) {
    const QString path = request.url().path();
    if (!headersAreSafe(request)) {
        qCWarning(lcApi) << method << path << "refused: a header holds control characters";
        throw connectionFailed(Delivery::unsent);
    }
    // A request that changes something carries an id of its own, which lets a server apply it
    // once however often it arrives.
    if (method != "GET") {
        request.setRawHeader("x-request-id", QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
    }
    const std::shared_ptr<QNetworkAccessManager> client = managers->current();
    ReplyPtr reply(start(*client, method, request, std::move(body)),
                   [](QNetworkReply* r) { r->deleteLater(); });
    reply->setReadBufferSize(kReadChunkBytes);
    auto reader = std::make_shared<BodyReader>();
    QNetworkReply* r = reply.get();
    auto written = std::make_shared<bool>(false);
    QObject::connect(r, &QNetworkReply::requestSent, r, [written] { *written = true; });
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [r, reader] { reader->take(*r); });
    QObject::connect(r, &QNetworkReply::readyRead, r, [r, reader] { reader->take(*r); });
    // Headers late may mean the manager's thread is held by the reply: later requests go to a
    // fresh manager, while this one goes on.
    HttpManagers::watch(managers, r);
    QObject::connect(r, &QNetworkReply::redirected, r, [r, reader, base](const QUrl& target) {
        if (staysUnderBase(target, base)) {
            Q_EMIT r->redirectAllowed();
            return;
        }
        reader->redirectRefused = true;
        r->abort();
    });

    const bool inTime = co_await FinishedOrTimeout(r, timeoutMs);
    // Give the connection back instead of letting a stale exchange hold it.
    if (!inTime) reply->abort();
    if (!inTime) {
        qCInfo(lcApi) << method << path << "timed out";
        throw connectionFailed();
    }
    reader->take(*reply);
    if (reader->tooLarge) {
        qCInfo(lcApi) << method << path << "failed: the reply is beyond the size cap";
        throw connectionFailed();
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reader->redirectRefused && status.isValid()) {
        qCInfo(lcApi) << method << path << "answered" << status.toInt()
                      << "with a redirect outside the API";
        throw ApiException(status.toInt(), errorOf(Json::object()));
    }
    if (exchangeFailed(*reply, status)) {
        qCInfo(lcApi) << method << path << "failed:" << reply->error();
        throw connectionFailed(deliveryOf(reply->error(), *written));
    }
    const QByteArray contentType = reply->rawHeader("content-type");
    Json object;
    if (reader->body.size() <= kBytesParsedInPlace) {
        object = replyObject(reader->body, contentType);
    } else {
        OffThreadWork<Json> parsing([body = std::move(reader->body), contentType] {
            return replyObject(body, contentType);
        });
        object = co_await parsing;
    }
    co_return replyOrFailure(status.toInt(), std::move(object), request, method);
}

}  // namespace

Json replyOrFailure(int status, Json reply, const QNetworkRequest& request,
                    const QByteArray& method) {
    if (status >= 200 && status <= 299) return reply;
    qCInfo(lcApi) << method << request.url().path() << "answered" << status;
    // A refused token ends its session wherever the request came from.
    if (status == 401) RejectedTokens::instance().reportBearer(request.rawHeader("authorization"));
    throw ApiException(status, errorOf(reply));
}

ApiClient::ApiClient(ApiConfig config, std::chrono::milliseconds timeout)
    : _config(std::move(config)),
      // The token must never leave the API: each redirect is checked against the base path.
      _managers(std::make_shared<HttpManagers>([](QNetworkAccessManager& manager) {
          manager.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
      })),
      _timeout(timeout) {}

QNetworkRequest ApiClient::prepare(const QString& path, Access access) const {
    QNetworkRequest request(_config.http(path));
    // The API is cookie-free: the only credential is the bearer token.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Read as the request is made: a request never carries a token of a later session.
    const std::optional<QString> token = access == kSignedIn && _bearer ? _bearer() : std::nullopt;
    if (token) request.setRawHeader("authorization", "Bearer " + token->toUtf8());
    return request;
}

QCoro::Task<Json> ApiClient::_get(const QString& path, Access access, QueryParams query) const {
    QNetworkRequest request = prepare(path, access);
    if (!query.isEmpty()) {
        QUrl url = request.url();
        url.setQuery(encodeQuery(query), QUrl::TolerantMode);
        request.setUrl(url);
    }
    return _send({"GET", std::move(request), {}});
}

QCoro::Task<Json> ApiClient::_post(const QString& path, const Json& body, Access access) const {
    QNetworkRequest request = prepare(path, access);
    request.setRawHeader("content-type", kJson);
    return _send({"POST", std::move(request), toJsonBytes(body)});
}

QCoro::Task<Json> ApiClient::_delete(const QString& path) const {
    return _send({"DELETE", prepare(path, kSignedIn), {}});
}

QCoro::Task<Json> ApiClient::_upload(const QString& path, QByteArray bytes) const {
    QNetworkRequest request = prepare(path, kSignedIn);
    request.setRawHeader("content-type", kOctets);
    return _send({"POST", std::move(request), std::move(bytes)});
}

QCoro::Task<Json> ApiClient::_send(Request request) const {
    // Not a coroutine itself: the request keeps no reference to this client.
    return send(_managers, _timeout.count(), _config.httpBase(), std::move(request.method),
                std::move(request.request), std::move(request.body));
}

}  // namespace vorlen
