#include "app/net/account/account_api.h"

#include "app/net/swallowed_failure.h"

namespace vorlen {
QCoro::Task<AuthSession> AccountApi::login(QString phone, QString password) const {
    return decoded(_post("/auth/login", jsonObject({{"phone", jsonText(phone)},
                                                    {"password", jsonText(password)}})),
                   decodeAuthSession);
}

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

QCoro::Task<Wallet> AccountApi::wallet(QString token) const {
    return decoded(_get("/me/wallet", {.token = token}), decodeWallet);
}

QCoro::Task<PlayerStatsView> AccountApi::stats(QString token) const {
    return decoded(_get("/me/stats", {.token = token}), decodePlayerStatsView);
}

QCoro::Task<PlayAllowanceView> AccountApi::playLimit(QString token) const {
    return decoded(_get("/me/play-limit", {.token = token}), decodePlayAllowanceView);
}

QCoro::Task<VipStatus> AccountApi::vipStatus(QString token) const {
    return decoded(_get("/me/vip", {.token = token}), decodeVipStatus);
}

QCoro::Task<qint64> AccountApi::vipGiftStock(QString token) const {
    return decoded(_get("/me/vip/gifts", {.token = token}), decodeVipGiftStock);
}

QCoro::Task<HonorsBoard> AccountApi::honors() const {
    return decoded(_get("/honors"), decodeHonorsBoard);
}

QCoro::Task<Json> AccountApi::deleteAccount(QString token) const {
    return _delete("/me", token);
}

// These two touch the client only before their one wait. The request is made in a statement of
// its own: GCC 12 mishandles temporaries inside a co_await expression.
QCoro::Task<> AccountApi::putDeviceToken(QString token, QString deviceToken) const {
    try {
        QCoro::Task<Json> request =
            _post("/me/device-token",
                  jsonObject({{"token", jsonText(deviceToken)}, {"platform", "android"}}), token);
        co_await std::move(request);
    } catch (...) {
        logSwallowedFailure("putDeviceToken");
    }
}

QCoro::Task<> AccountApi::removeDeviceToken(QString token, QString deviceToken) const {
    try {
        QCoro::Task<Json> request =
            _post("/me/device-token/remove", jsonObject({{"token", jsonText(deviceToken)}}), token);
        co_await std::move(request);
    } catch (...) {
        logSwallowedFailure("removeDeviceToken");
    }
}

}  // namespace vorlen
