#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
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

class QNetworkAccessManager;

namespace vorlen {

// The typed client of the JSON API: the operations of every area over one HTTP transport.
// Every operation prepares one request with one of the request forms below and hands it to
// _send, which waits for the whole reply, turns it into a reply object and raises ApiException
// for anything but a 2xx status. Holds no state that changes; requests may overlap, and one
// whose client has gone still completes and is dropped.
class ApiClient : public AccountApi,
                  public SocialApi,
                  public StoreApi,
                  public TournamentApi,
                  public ContentApi {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{12'000};
    // Far above any real reply; a body beyond it fails the exchange like a lost connection.
    static constexpr qint64 maxReplyBytes = 8 * 1024 * 1024;

    explicit ApiClient(ApiConfig config = ApiConfig::current(),
                       std::chrono::milliseconds timeout = defaultTimeout);

    const ApiConfig& config() const { return _config; }
    std::chrono::milliseconds timeout() const { return _timeout; }

protected:
    struct Request {
        QByteArray method;
        QNetworkRequest request;
        QByteArray body;
    };

    QCoro::Task<Json> _get(const QString& path, GetOptions options = {}) const override;
    QCoro::Task<Json> _post(const QString& path, const Json& body,
                            std::optional<QString> token = std::nullopt) const override;
    QCoro::Task<Json> _delete(const QString& path, const QString& token) const override;
    QCoro::Task<Json> _upload(const QString& path, QByteArray bytes,
                              const QString& token) const override;

    // Runs one request; the reply object of a 2xx reply, else ApiException. A reply whose
    // "error" is neither text nor null fails with decode::DecodeError. A request with control
    // characters in a header value (a broken token) is never sent and fails with status 0.
    QCoro::Task<Json> _send(Request request) const;

private:
    QNetworkRequest prepare(const QString& path, const std::optional<QString>& token) const;

    ApiConfig _config;
    // Co-owned by every request in flight, so a request outlives a client that is dropped.
    std::shared_ptr<QNetworkAccessManager> _client;
    std::chrono::milliseconds _timeout;
};

}  // namespace vorlen
