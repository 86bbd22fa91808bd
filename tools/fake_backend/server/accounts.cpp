/*
 * Holds the fake back end's accounts in memory: the seeded players, lookups, sign-in tokens,
 * direct messages and per-account wallet and play-limit helpers. The constructor first builds one
 * account per row of kSeeds, deriving match and mission counts from the rating, then looks
 * accounts up by id to link friends, requests, a block, portraits, a VIP member, notifications and
 * a short conversation. Lookups scan the vector and skip deleted accounts. Tokens map to account
 * ids and resolve through byId, so a deleted account's tokens stop finding it. Notification and
 * message ids come from one shared counter.
 */
#include "tools/fake_backend/server/accounts.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>

#include "tools/fake_backend/server/seed_pictures.h"

namespace vorlen::server {
namespace {

// Ids, tags, phones and country codes are ASCII and read as Latin-1. Names and cities may hold
// Arabic, so they are UTF-16 literals.
struct Seed {
    const char* id;
    const char* tag;
    const char* phone;
    const char16_t* name;
    const char* country;
    const char16_t* city;
    int rating;
    int diamonds;
};

// Arabic and French names, as players of the game write them.
constexpr Seed kSeeds[] = {
    {"u1", "AHM001", "+22220000001", u"أحمد ولد محمد", "MR", u"نواكشوط", 1240, 500},
    {"u2", "FAT002", "+22220000002", u"Fatimetou Mint Sidi", "MR", u"Nouadhibou", 1105, 120},
    {"u3", "SID003", "+22220000003", u"سيدي محمد", "MR", u"روصو", 980, 40},
    {"u4", "MAR004", "+22220000004", u"Mariem Diallo", "SN", u"Dakar", 1420, 2000},
    {"u5", "KHA005", "+22220000005", u"خديجة بنت أحمد", "MR", u"أطار", 1010, 10},
    {"u6", "MOU006", "+22220000006", u"Moussa Ba", "MR", u"Kaédi", 1330, 300},
    {"u7", "ZEI007", "+22220000007", u"زينب", "MR", u"كيفه", 900, 0},
    {"u8", "ELH008", "+22220000008", u"El Hacen Ould Cheikh", "MR", u"Atar", 1560, 800},
};

// Turns the gift id into a std::string so it can be appended to "gift:" and used as a key of the
// Json wallet.
std::string key(const QString& text) {
    return text.toStdString();
}

}  // namespace

qint64 wallNowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

QString isoUtc(qint64 msSinceEpoch) {
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// A key missing from the wallet reads as 0.
qint64 Account::diamonds() const {
    return wallet.value("diamonds", qint64{0});
}

void Account::addDiamonds(qint64 amount) {
    // Read-modify-write: a negative amount subtracts, and nothing stops the count from going below
    // zero.
    wallet["diamonds"] = diamonds() + amount;
}

qint64 Account::gifts(const QString& giftId) const {
    return wallet.value("gift:" + key(giftId), qint64{0});
}

void Account::addGifts(const QString& giftId, qint64 amount) {
    wallet["gift:" + key(giftId)] = gifts(giftId) + amount;
}

int Account::gamesLeft() const {
    // Clamped at zero: with playLimit 5, no bonus and 7 plays used, the result is 0 rather than
    // -2. The seeded u7 has 5 used, so 5 + 0 - 5 gives 0.
    return std::max(0, playLimit + bonusGames - playsUsed);
}

bool Account::canPlay(qint64 nowMs) const {
    // An active pass or VIP lets the player play even with no games left.
    return hasPass(nowMs) || vip(nowMs) || gamesLeft() > 0;
}

Accounts::Accounts(const QString& seededPassword) {
    const qint64 now = wallNowMs();
    for (const Seed& seed : kSeeds) {
        auto account = std::make_unique<Account>();
        account->id = QString::fromLatin1(seed.id);
        account->tag = QString::fromLatin1(seed.tag);
        account->phone = QString::fromLatin1(seed.phone);
        account->password = seededPassword;
        account->displayName = QString::fromUtf16(seed.name);
        account->countryCode = QString::fromLatin1(seed.country);
        account->city = QString::fromUtf16(seed.city);
        account->rating = seed.rating;
        // Worked through for u1 (rating 1240): 31 matches, 15 wins, today 4 and 2, this week 14
        // and 10, xp 3720. u7 (rating 900) gets 22 matches and 11 wins.
        account->matches = seed.rating / 40;
        account->wins = account->matches / 2;
        // A week under way: today's games reach the daily goals, the week's twenty are not
        // played yet.
        account->dayMatches = std::min(account->matches, 4);
        account->dayWins = std::min(account->wins, 2);
        account->weekMatches = std::min(account->matches, 14);
        account->weekWins = std::min(account->wins, 10);
        account->bestStreak = 3;
        account->xp = seed.rating * 3;
        account->wallet["diamonds"] = seed.diamonds;
        _accounts.push_back(std::move(account));
    }
    // Friends, gifts, a VIP member, pending requests, a blocked player and a conversation.
    auto befriend = [this](const char* a, const char* b) {
        // Writes both sides so each friendship is symmetric. byId is dereferenced unchecked, which
        // relies on both ids being seeded.
        byId(QString::fromLatin1(a))->friends << QString::fromLatin1(b);
        byId(QString::fromLatin1(b))->friends << QString::fromLatin1(a);
    };
    befriend("u1", "u2");
    befriend("u1", "u3");
    befriend("u1", "u4");
    befriend("u2", "u4");
    befriend("u5", "u6");
    Account& first = *byId(QStringLiteral("u1"));
    first.addGifts(QStringLiteral("rose"), 3);
    first.addGifts(QStringLiteral("tea"), 1);
    // Each request is stored on both accounts: u8's request waits in u1's incoming list, and u1's
    // request to u6 sits in u1's outgoing and u6's incoming lists.
    first.incoming << QStringLiteral("u8");
    byId(QStringLiteral("u8"))->outgoing << QStringLiteral("u1");
    first.outgoing << QStringLiteral("u6");
    byId(QStringLiteral("u6"))->incoming << QStringLiteral("u1");
    // The block is one-sided: only u1's list names u7.
    first.blocked << QStringLiteral("u7");
    // The podium's three have portraits: the leaderboard and the friends show pictures.
    const struct {
        const char* id;
        QRgb background;
        QRgb figure;
    } portraits[] = {
        {"u8", 0x2E6B8A, 0xF2E2C4}, {"u4", 0x8A3B5C, 0xF7D9B0}, {"u6", 0x4D6B2E, 0xE8C9A0}};
    for (const auto& portrait : portraits) {
        Account& player = *byId(QString::fromLatin1(portrait.id));
        player.avatar = seedPortrait(QColor(portrait.background), QColor(portrait.figure));
        // For example, u8 gets "/avatars/u8-seed".
        player.avatarUrl = QStringLiteral("/avatars/%1-seed").arg(player.id);
    }
    Account& vipMember = *byId(QStringLiteral("u4"));
    // VIP ends 20 days after construction, that is 1,728,000,000 ms later, computed in 64-bit
    // arithmetic.
    vipMember.vipUntilMs = now + 20LL * 24 * 3600 * 1000;
    vipMember.vipGiftStock = 5;
    byId(QStringLiteral("u7"))->playsUsed = 5;  // today's games used up: for the offer screens

    // nextId pre-increments a counter that starts at 0, so these two notifications get "n1" and
    // "n2". Because notify pushes to the front, the later friend request ends up listed first.
    notify(first, {nextId("n"), QStringLiteral("system"), QStringLiteral("Bienvenue"),
                   QStringLiteral("مرحبًا بك في فورلن"), Json::object(), now - 3600000, false});
    notify(first,
           {nextId("n"), QStringLiteral("friendRequest"), QStringLiteral("Demande d'ami"),
            QStringLiteral("El Hacen Ould Cheikh"), Json{{"playerId", "u8"}}, now - 600000, false});
    const char16_t* lines[][3] = {{u"u2", u"u1", u"Salam, une partie ce soir ?"},
                                  {u"u1", u"u2", u"نعم، بعد العشاء"},
                                  {u"u2", u"u1", u"Parfait 👍"}};
    // `at += 60000` advances before each use, so the three messages land 119, 118 and 117 minutes
    // before now. Their ids are "m3" to "m5", continuing the shared counter.
    qint64 at = now - 7200000;
    for (const auto& line : lines) {
        _messages.push_back({nextId("m"), QString::fromUtf16(line[0]), QString::fromUtf16(line[1]),
                             QString::fromUtf16(line[2]), at += 60000,
                             line[1] == std::u16string_view(u"u2")});
    }
}

Account* Accounts::byId(const QString& id) {
    for (auto& account : _accounts)
        if (account->id == id && !account->deleted) return account.get();
    return nullptr;
}

// Tags match regardless of case, so "ahm001" finds u1.
Account* Accounts::byTag(const QString& tag) {
    for (auto& account : _accounts)
        if (account->tag.compare(tag, Qt::CaseInsensitive) == 0 && !account->deleted)
            return account.get();
    return nullptr;
}

Account* Accounts::byPhone(const QString& phone) {
    for (auto& account : _accounts)
        if (account->phone == phone && !account->deleted) return account.get();
    return nullptr;
}

Account* Accounts::byToken(const QString& token) {
    const auto found = _tokens.find(token);
    // A token whose account was since deleted stays in the map but yields null, because byId skips
    // deleted accounts.
    return found == _tokens.end() ? nullptr : byId(found->second);
}

QString Accounts::signIn(Account& account) {
    // 32 random bytes from the system generator; nothing of it can be guessed from the seed.
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    // Base64url without padding turns the 32 bytes into a 43-character token. Each call adds one,
    // and earlier tokens stay valid until signOutEverywhere.
    const QString token = QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    _tokens[token] = account.id;
    return token;
}

void Accounts::signOutEverywhere(const QString& accountId) {
    // Drops every token mapped to this id, whether or not the account still exists.
    std::erase_if(_tokens, [&](const auto& entry) { return entry.second == accountId; });
}

QString Accounts::tokenFor(const QString& accountId) {
    Account* account = byId(accountId);
    // Yields an empty string when the id is unknown or the account is deleted.
    return account ? signIn(*account) : QString();
}

std::vector<Account*> Accounts::all() {
    std::vector<Account*> out;
    for (auto& account : _accounts)
        if (!account->deleted) out.push_back(account.get());
    return out;
}

QString Accounts::nextId(const char* prefix) {
    // The same counter serves every prefix, so the numbers are unique across prefixes and not per
    // prefix: "n1" may be followed by "m2".
    return QString::fromLatin1(prefix) + QString::number(++_ids);
}

void Accounts::notify(Account& to, Notification notification) {
    to.notifications.push_front(std::move(notification));
    while (to.notifications.size() > 100) to.notifications.pop_back();
}

}  // namespace vorlen::server
