#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/net/json.h"

namespace vorlen::server {

struct Notification {
    QString id;
    QString kind;  // "invite", "friendRequest" or "system"
    QString title;
    QString body;
    Json data = Json::object();
    qint64 createdAtMs = 0;
    bool read = false;
};

struct DirectMessage {
    QString id;
    QString from;
    QString to;
    QString text;
    qint64 createdAtMs = 0;
    bool read = false;
};

// One player of the fake back end: the account, its wallet and its progress.
struct Account {
    QString id;
    QString tag;
    QString phone;
    QString password;
    QString displayName;
    QString countryCode = QStringLiteral("MR");
    QString city;
    QString avatarUrl;
    QByteArray avatar;             // the uploaded picture
    Json wallet = Json::object();  // "diamonds" and "gift:<id>" counts, in that order
    int rating = 1000;
    int matches = 0;
    int wins = 0;
    // Today's and this week's share of them, which the missions count (never reset: the server
    // runs for a session, not for weeks).
    int dayMatches = 0;
    int dayWins = 0;
    int weekMatches = 0;
    int weekWins = 0;
    int winStreak = 0;
    int bestStreak = 0;
    int xp = 0;
    int playLimit = 5;
    int playsUsed = 0;
    int bonusGames = 0;
    bool trialUsed = false;
    qint64 passUntilMs = 0;
    qint64 vipUntilMs = 0;
    int vipGiftStock = 0;
    QStringList friends;
    QStringList incoming;  // requests waiting for this player's answer
    QStringList outgoing;
    QStringList blocked;
    std::deque<Notification> notifications;  // newest first
    std::map<QString, bool> claimedMissions;
    bool deleted = false;
    // A new account: its first sign-in says so and names the gifts it was welcomed with.
    bool isNew = false;
    Json welcome = Json::object();  // gift id -> count, already in the wallet

    qint64 diamonds() const;
    void addDiamonds(qint64 amount);
    qint64 gifts(const QString& giftId) const;
    void addGifts(const QString& giftId, qint64 amount);
    bool vip(qint64 nowMs) const { return vipUntilMs > nowMs; }
    bool hasPass(qint64 nowMs) const { return passUntilMs > nowMs; }
    bool canPlay(qint64 nowMs) const;
    int gamesLeft() const;
};

// The seeded accounts' default password (the program's --password option replaces it): these
// are fixtures of a loopback-only developer tool.
inline constexpr const char* kSeededPassword = "vorlen123";

// Every account of a run, the tokens handed out at sign-in and the direct messages.
class Accounts {
public:
    // The seeded accounts with Arabic and French names, friends, gifts and messages, all
    // signing in with `seededPassword`.
    explicit Accounts(const QString& seededPassword = QString::fromLatin1(kSeededPassword));

    Account* byId(const QString& id);
    Account* byTag(const QString& tag);
    Account* byPhone(const QString& phone);
    // Nothing for an unknown token.
    Account* byToken(const QString& token);
    // A fresh random token for the account; tokens are never written anywhere.
    QString signIn(Account& account);
    void signOutEverywhere(const QString& accountId);
    // A token for a seeded account without its password, for tests and tools.
    QString tokenFor(const QString& accountId);

    // A new account with the welcome gifts in its wallet; its first sign-in reports it new.
    Account& create(const QString& phone, const QString& password, const QString& displayName);

    std::vector<Account*> all();
    std::vector<DirectMessage>& messages() { return _messages; }
    QString nextId(const char* prefix);
    void notify(Account& to, Notification notification);

private:
    std::vector<std::unique_ptr<Account>> _accounts;
    std::map<QString, QString> _tokens;  // token -> account id
    std::vector<DirectMessage> _messages;
    int _ids = 0;
};

// ISO-8601 in UTC with milliseconds, as the real server writes instants.
QString isoUtc(qint64 msSinceEpoch);
qint64 wallNowMs();

}  // namespace vorlen::server
