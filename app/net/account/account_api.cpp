/*
 * Maps each account operation onto one back-end request: a path, a method and, for posts, a JSON
 * body built from the arguments, whose reply goes to the matching decoder through decoded. Reads
 * of the account's own state pass kSignedIn so they carry the bearer token, while the sign-in
 * forms and the honours board pass no access. The device-token calls are coroutines that await
 * their request and drop any failure; the others return what decoded makes of the request's task.
 */
#include "app/net/account/account_api.h"

#include "app/net/swallowed_failure.h"

namespace vorlen {
QCoro::Task<AuthSession> AccountApi::login(QString phone, QString password) const {
    return decoded(_post("/auth/login", jsonObject({{"phone", jsonText(phone)},
                                                    {"password", jsonText(password)}})),
                   decodeAuthSession);
}

// The parameters come in alphabetical order while the body keeps the server's order, so a caller
// passes city first, not idToken.
QCoro::Task<AuthSession> AccountApi::registerAccount(QString city, QString countryCode,
                                                     QString displayName, QString idToken,
                                                     QString password) const {
    return decoded(_post("/auth/register", jsonObject({{"idToken", jsonText(idToken)},
                                                       {"password", jsonText(password)},
                                                       {"displayName", jsonText(displayName)},
                                                       {"countryCode", jsonText(countryCode)},
                                                       {"city", jsonText(city)}})),
                   decodeAuthSession);
}

QCoro::Task<AuthSession> AccountApi::resetPassword(QString idToken, QString password) const {
    return decoded(_post("/auth/reset-password", jsonObject({{"idToken", jsonText(idToken)},
                                                             {"password", jsonText(password)}})),
                   decodeAuthSession);
}

QCoro::Task<Wallet> AccountApi::wallet() const {
    return decoded(_get("/me/wallet", kSignedIn), decodeWallet);
}

QCoro::Task<PlayerStatsView> AccountApi::stats() const {
    return decoded(_get("/me/stats", kSignedIn), decodePlayerStatsView);
}

QCoro::Task<PlayAllowanceView> AccountApi::playLimit() const {
    return decoded(_get("/me/play-limit", kSignedIn), decodePlayAllowanceView);
}

QCoro::Task<VipStatus> AccountApi::vipStatus() const {
    return decoded(_get("/me/vip", kSignedIn), decodeVipStatus);
}

QCoro::Task<qint64> AccountApi::vipGiftStock() const {
    return decoded(_get("/me/vip/gifts", kSignedIn), decodeVipGiftStock);
}

QCoro::Task<HonorsBoard> AccountApi::honors() const {
    return decoded(_get("/honors"), decodeHonorsBoard);
}

// No decoder runs here: the caller gets the raw reply object. ApiClient's _delete always prepares
// the request with kSignedIn and an empty body.
QCoro::Task<Json> AccountApi::deleteAccount() const {
    return _delete("/me");
}

// These two touch the client only before their one wait. The request is made in a statement of
// its own: GCC 12 mishandles temporaries inside a co_await expression.
QCoro::Task<> AccountApi::putDeviceToken(QString deviceToken) const {
    // The try covers both building the request and awaiting it, so an ApiException, a connection
    // failure or a decode error all end in the catch and are only logged.
    try {
        QCoro::Task<Json> request = _post(
            "/me/device-token",
            jsonObject({{"token", jsonText(deviceToken)}, {"platform", "android"}}), kSignedIn);
        co_await std::move(request);
    } catch (...) {
        logSwallowedFailure("putDeviceToken");
    }
}

QCoro::Task<> AccountApi::removeDeviceToken(QString deviceToken) const {
    try {
        QCoro::Task<Json> request = _post(
            "/me/device-token/remove", jsonObject({{"token", jsonText(deviceToken)}}), kSignedIn);
        co_await std::move(request);
    } catch (...) {
        logSwallowedFailure("removeDeviceToken");
    }
}

}  // namespace vorlen
