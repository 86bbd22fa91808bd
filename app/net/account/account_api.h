#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include "app/net/account/account_records.h"
#include "app/net/account/honors_board.h"
#include "app/net/account/progress_records.h"
#include "app/net/api_requests.h"

namespace vorlen {

// Signing in, and the state the back end keeps for the signed-in account: wallet, statistics,
// play allowance, VIP membership and gift stock, the public honours board; deleting the account
// and the device's push token. Those of the account speak for the signed-in player.
class AccountApi : public virtual ApiRequests {
public:
    QCoro::Task<AuthSession> login(QString phone, QString password) const;
    // The body is sent in the order idToken, password, displayName, countryCode, city.
    QCoro::Task<AuthSession> registerAccount(QString city, QString countryCode, QString displayName,
                                             QString idToken, QString password) const;
    QCoro::Task<AuthSession> resetPassword(QString idToken, QString password) const;
    QCoro::Task<Wallet> wallet() const;
    QCoro::Task<PlayerStatsView> stats() const;
    QCoro::Task<PlayAllowanceView> playLimit() const;
    QCoro::Task<VipStatus> vipStatus() const;
    QCoro::Task<qint64> vipGiftStock() const;
    QCoro::Task<HonorsBoard> honors() const;
    // The reply object as it came.
    QCoro::Task<Json> deleteAccount() const;
    // Both swallow every failure: they end without result and without error.
    QCoro::Task<> putDeviceToken(QString deviceToken) const;
    QCoro::Task<> removeDeviceToken(QString deviceToken) const;
};

}  // namespace vorlen
