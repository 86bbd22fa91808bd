// Accounts made during a run: a new player's first sign-in carries the welcome gifts.
#include "tools/fake_backend/server/accounts.h"

namespace vorlen::server {

namespace {

// What the back end gives every new account, already in its wallet.
constexpr std::pair<const char*, int> kWelcomeGifts[] = {{"rose", 3}, {"tea", 2}, {"crown", 1}};
constexpr int kWelcomeDiamonds = 100;

}  // namespace

Account& Accounts::create(const QString& phone, const QString& password,
                          const QString& displayName) {
    auto account = std::make_unique<Account>();
    account->id = nextId("p");
    account->tag = QStringLiteral("NEW%1").arg(_accounts.size() + 1, 3, 10, QLatin1Char('0'));
    account->phone = phone;
    account->password = password;
    account->displayName = displayName;
    account->wallet["diamonds"] = kWelcomeDiamonds;
    for (const auto& [gift, count] : kWelcomeGifts) {
        account->addGifts(QString::fromLatin1(gift), count);
        account->welcome[gift] = count;
    }
    account->isNew = true;
    _accounts.push_back(std::move(account));
    return *_accounts.back();
}

}  // namespace vorlen::server
