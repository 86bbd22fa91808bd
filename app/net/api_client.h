#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "app/net/account/account_api.h"
#include "app/net/api_config.h"
#include "app/net/api_requests.h"
#include "app/net/content/content_api.h"
#include "app/net/json.h"
#include "app/net/social/social_api.h"
#include "app/net/store/store_api.h"
#include "app/net/tournaments/tournament_api.h"

namespace vorlen {

class HttpManagers;

// The typed client of the JSON API: the operations of every area over one HTTP transport.
// Every operation prepares one request with one of the request forms below and hands it to
// _send, which waits for the whole reply, turns it into a reply object and raises ApiException
// for anything but a 2xx status. A request that speaks for the signed-in player carries the
// token its bearer source gives at the moment it is made (the session's client reads the
// session); nothing else changes. Requests may overlap, and one whose client has gone still
// completes and is dropped.
class ApiClient : public AccountApi,
                  public SocialApi,
                  public StoreApi,
                  public TournamentApi,
                  public ContentApi {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{12'000};
    // Far above any real reply; a body beyond it fails the exchange like a lost connection.
    static constexpr qint64 maxReplyBytes = 8 * 1024 * 1024;

    // The bearer token of the signed-in player, or nothing while nobody is signed in.
    using BearerSource = std::function<std::optional<QString>()>;

    explicit ApiClient(ApiConfig config = ApiConfig::current(),
                       std::chrono::milliseconds timeout = defaultTimeout);
    virtual ~ApiClient() = default;

    const ApiConfig& config() const { return _config; }
    std::chrono::milliseconds timeout() const { return _timeout; }
    // Where requests for the signed-in player find their token. Without a source, or while it
    // gives nothing, they go without "authorization" and the server refuses them.
    void authoriseWith(BearerSource bearer) { _bearer = std::move(bearer); }

protected:
    struct Request {
        QByteArray method;
        QNetworkRequest request;
        QByteArray body;
    };

    QCoro::Task<Json> _get(const QString& path, Access access = kOpen,
                           QueryParams query = {}) const override;
    QCoro::Task<Json> _post(const QString& path, const Json& body,
                            Access access = kOpen) const override;
    QCoro::Task<Json> _delete(const QString& path) const override;
    QCoro::Task<Json> _upload(const QString& path, QByteArray bytes) const override;

    // Runs one request; the reply object of a 2xx reply, else ApiException. A reply whose
    // "error" is neither text nor null fails with decode::DecodeError. A request with control
    // characters in a header value (a broken token) is never sent and fails with status 0.
    // A test stands in for the back end here, behind the whole preparation of the request.
    virtual QCoro::Task<Json> _send(Request request) const;

private:
    QNetworkRequest prepare(const QString& path, Access access) const;

    ApiConfig _config;
    BearerSource _bearer;
    // Co-owned by every request in flight, so a request outlives a client that is dropped.
    std::shared_ptr<HttpManagers> _managers;
    std::chrono::milliseconds _timeout;
};

// What a request gets of a reply once read: the reply object of a 2xx status, else
// ApiException with the server's word. A 401 to a request that carried a token reports it to
// RejectedTokens.
Json replyOrFailure(int status, Json reply, const QNetworkRequest& request,
                    const QByteArray& method);

}  // namespace vorlen
