#include "app/net/api_client.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "app/l10n/app_localizations.h"
#include "app/net/api_exception.h"
#include "app/net/rejected_tokens.h"
#include "app/net/reply_body.h"
#include "app/net/reply_decoding.h"
#include "app/net/reply_wait.h"

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcApi, "vorlen.api")

const QByteArray kJson = QByteArrayLiteral("application/json");
const QByteArray kOctets = QByteArrayLiteral("application/octet-stream");

// No usable reply: no status, a connection that failed while the body was read, or a success
// whose body Qt could not read (a corrupt compressed body, one cut off at the size cap).
bool exchangeFailed(const QNetworkReply& reply, const QVariant& status) {
    if (!status.isValid()) return true;
    // A body that arrived whole before its progress could cut it off is still past the cap.
    if (reply.bytesAvailable() > ApiClient::maxReplyBytes) return true;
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

QCoro::Task<Json> send(std::shared_ptr<QNetworkAccessManager> client, qint64 timeoutMs,
                       QByteArray method, QNetworkRequest request, QByteArray body) {
    const QString path = request.url().path();
    if (!headersAreSafe(request)) {
        qCWarning(lcApi) << method << path << "refused: a header holds control characters";
        throw connectionFailed();
    }
    QNetworkReply* started = nullptr;
    if (method == "GET") {
        started = client->get(request);
    } else if (method == "DELETE") {
        started = client->deleteResource(request);
    } else if (method == "POST") {
        started = client->post(request, body);
    } else {
        started = client->sendCustomRequest(request, method, body);
    }
    ReplyPtr reply(started, [](QNetworkReply* r) { r->deleteLater(); });
    QObject::connect(
        reply.get(), &QNetworkReply::downloadProgress, reply.get(),
        [r = reply.get()](qint64 received, qint64 total) {
            if (received > ApiClient::maxReplyBytes || total > ApiClient::maxReplyBytes) {
                r->abort();  // finishes the exchange with an error at once
            }
        });

    if (!co_await FinishedOrTimeout(reply.get(), timeoutMs)) {
        // Give the connection back instead of letting a stale exchange hold it.
        reply->abort();
        qCInfo(lcApi) << method << path << "timed out";
        throw connectionFailed();
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (exchangeFailed(*reply, status)) {
        qCInfo(lcApi) << method << path << "failed:" << reply->error();
        throw connectionFailed();
    }
    // A body that came in faster than Qt reports progress is only seen whole, here.
    const QByteArray replyBody = reply->read(ApiClient::maxReplyBytes + 1);
    if (replyBody.size() > ApiClient::maxReplyBytes) {
        qCInfo(lcApi) << method << path << "failed: the reply is beyond the size cap";
        throw connectionFailed();
    }
    Json object = replyObject(replyBody, reply->rawHeader("content-type"));
    const int code = status.toInt();
    if (code >= 200 && code <= 299) co_return object;
    qCInfo(lcApi) << method << path << "answered" << code;
    // A refused token ends its session wherever the request came from.
    if (code == 401) RejectedTokens::instance().reportBearer(request.rawHeader("authorization"));
    throw ApiException(code, errorOf(object));
}

}  // namespace

ApiClient::ApiClient(ApiConfig config, std::chrono::milliseconds timeout)
    : _config(std::move(config)),
      // Deleted later: the last owner may be a request resumed from inside the manager's signal.
      // A child of the application, so that finishWorkBeforeExit finds its exchanges in flight.
      _client(new QNetworkAccessManager(QCoreApplication::instance()),
              [](QNetworkAccessManager* m) { m->deleteLater(); }),
      _timeout(timeout) {
    // The token must never reach another host.
    _client->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QNetworkRequest ApiClient::prepare(const QString& path, const std::optional<QString>& token) const {
    QNetworkRequest request(_config.http(path));
    // The API is cookie-free: the only credential is the bearer token.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (token) request.setRawHeader("authorization", "Bearer " + token->toUtf8());
    return request;
}

QCoro::Task<Json> ApiClient::_get(const QString& path, GetOptions options) const {
    QNetworkRequest request = prepare(path, options.token);
    if (!options.query.isEmpty()) {
        QUrl url = request.url();
        url.setQuery(encodeQuery(options.query), QUrl::TolerantMode);
        request.setUrl(url);
    }
    return _send({"GET", std::move(request), {}});
}

QCoro::Task<Json> ApiClient::_post(const QString& path, const Json& body,
                                   std::optional<QString> token) const {
    QNetworkRequest request = prepare(path, token);
    request.setRawHeader("content-type", kJson);
    return _send({"POST", std::move(request), toJsonBytes(body)});
}

QCoro::Task<Json> ApiClient::_delete(const QString& path, const QString& token) const {
    return _send({"DELETE", prepare(path, token), {}});
}

QCoro::Task<Json> ApiClient::_upload(const QString& path, QByteArray bytes,
                                     const QString& token) const {
    QNetworkRequest request = prepare(path, token);
    request.setRawHeader("content-type", kOctets);
    return _send({"POST", std::move(request), std::move(bytes)});
}

QCoro::Task<Json> ApiClient::_send(Request request) const {
    // Not a coroutine itself: the request keeps no reference to this client.
    return send(_client, _timeout.count(), std::move(request.method), std::move(request.request),
                std::move(request.body));
}

}  // namespace vorlen
