/*
 * Builds the table of routes that answers the client's HTTP calls, with the account routes and the
 * JSON shapes for players, stats, friends and play allowance. The constructor registers each group
 * of routes once, in a fixed order. handle walks that table in the same order, and the first route
 * whose method and path match answers, after a sign-in check. Handlers read and change the shared
 * Accounts store, and they ask the LiveState callbacks for what only the socket side knows.
 * rankJson places a rating on a fixed ladder of tiers.
 */
#include "tools/fake_backend/server/http_api.h"

#include <algorithm>
#include <array>
#include <utility>

#include "tools/fake_backend/server/json_text.h"

namespace vorlen::server {
namespace {

// One rung of the rank ladder; `from` is the lowest rating that reaches it.
struct Tier {
    const char* word;
    const char* title;
    const char* emoji;
    int from;
};

// Kept in ascending `from` order, which rankJson's forward scan relies on; the first rung starts
// at 0.
constexpr std::array<Tier, 6> kTiers{{{"beginner", "Débutant", "🌱", 0},
                                      {"player", "Joueur", "🃏", 900},
                                      {"skilled", "Habile", "⭐", 1100},
                                      {"pro", "Pro", "🔥", 1300},
                                      {"elite", "Élite", "💎", 1500},
                                      {"legend", "Légende", "👑", 1700}}};
// Matches an account must play before its rank counts as placed.
constexpr int kPlacementGames = 10;

}  // namespace

Json rankJson(int rating, int matches) {
    // Climbs while the next rung's threshold is reached: rating 1250 passes 900 and 1100 and stops
    // before 1300, giving "skilled"; a rating below 900 stays on the first rung.
    std::size_t tier = 0;
    while (tier + 1 < kTiers.size() && rating >= kTiers[tier + 1].from) ++tier;
    Json rank{{"tier", kTiers[tier].word},
              {"title", kTiers[tier].title},
              {"emoji", kTiers[tier].emoji},
              {"placed", matches >= kPlacementGames},
              {"remaining", std::max(0, kPlacementGames - matches)}};
    // progress is the fraction of the way from this rung's threshold to the next: 1250 gives
    // (1250-1100)/(1300-1100) = 0.75.
    if (tier + 1 < kTiers.size()) {
        const Tier& next = kTiers[tier + 1];
        const int from = kTiers[tier].from;
        rank["progress"] =
            static_cast<double>(rating - from) / static_cast<double>(next.from - from);
        rank["nextAt"] = next.from;
        rank["nextTitle"] = next.title;
    } else {
        // The top rung has no next threshold, so progress is full, nextAt is left out and
        // nextTitle is empty.
        rank["progress"] = 1.0;
        rank["nextTitle"] = "";
    }
    return rank;
}

// The order of these calls is the order in which handle tries the routes.
HttpApi::HttpApi(Accounts& accounts, LiveState live) : _accounts(accounts), _live(std::move(live)) {
    addAccountRoutes();
    addSocialRoutes();
    addStoreRoutes();
    addTournamentRoutes();
}

void HttpApi::add(const char* method, const char* path, bool signedIn, Handler handler) {
    const QString p = QString::fromLatin1(path);
    // A path ending in "/" is stored as a prefix route.
    _routes.push_back({method, p, p.endsWith(u'/'), signedIn, std::move(handler)});
}

bool HttpApi::Route::matches(const QByteArray& callMethod, const QString& callPath) const {
    if (method != callMethod) return false;
    // A prefix route needs something after its slash: "/avatars/" alone does not match it, but
    // "/avatars/x" does. Other routes compare the whole path.
    return prefix ? callPath.startsWith(path) && callPath.size() > path.size() : callPath == path;
}

HttpReply HttpApi::handle(HttpCall call) {
    for (Route& route : _routes) {
        if (!route.matches(call.method, call.path)) continue;
        // The first matching route decides: a signed-in route reached without an account answers
        // 401 rather than trying any later route.
        if (route.signedIn && !call.account) return HttpReply::error(401, "unauthorized");
        return route.handler(call);
    }
    return HttpReply::error(404, "not_found");
}

Json HttpApi::playerJson(const Account& account) const {
    return {{"id", str(account.id)},
            {"tag", str(account.tag)},
            {"phone", str(account.phone)},
            {"displayName", str(account.displayName)},
            {"countryCode", str(account.countryCode)},
            {"city", str(account.city)},
            {"avatarUrl", str(account.avatarUrl)}};
}

Json HttpApi::statsJson(const Account& account) const {
    // Each 500 xp is one level, counting from 1: xp 1200 gives level 3, xpToNext 300 and
    // levelProgress 0.4.
    const int level = account.xp / 500 + 1;
    const int losses = account.matches - account.wins;
    return {{"rating", account.rating},
            {"matches", account.matches},
            {"wins", account.wins},
            {"losses", losses},
            {"xp", account.xp},
            {"level", level},
            {"xpToNext", level * 500 - account.xp},
            {"levelProgress", static_cast<double>(account.xp % 500) / 500.0},
            {"winStreak", account.winStreak},
            {"bestStreak", account.bestStreak},
            {"winRate", account.matches == 0 ? 0 : account.wins * 100 / account.matches},
            {"rank", rankJson(account.rating, account.matches)}};
}

Json HttpApi::friendJson(const Account& account) const {
    return {{"id", str(account.id)},
            {"tag", str(account.tag)},
            {"displayName", str(account.displayName)},
            {"countryCode", str(account.countryCode)},
            {"city", str(account.city)},
            {"avatarUrl", str(account.avatarUrl)},
            {"online", _live.online && _live.online(account.id)},
            {"vip", account.vip(wallNowMs())},
            {"unread", 0}};
}

Json HttpApi::allowanceJson(const Account& account) const {
    const qint64 now = wallNowMs();
    Json out{{"limit", account.playLimit},
             {"used", account.playsUsed},
             {"remaining", account.gamesLeft()},
             {"canPlay", account.canPlay(now)}};
    // passUntil and graceUntil appear only while they are still running at `now`.
    if (account.hasPass(now)) out["passUntil"] = str(isoUtc(account.passUntilMs));
    if (account.vip(now)) out["graceUntil"] = str(isoUtc(account.vipUntilMs));
    out["trialAvailable"] = !account.trialUsed;
    out["bonus"] = account.bonusGames;
    return out;
}

void HttpApi::addAccountRoutes() {
    add("POST", "/auth/login", false, [this](HttpCall& call) {
        Account* account = _accounts.byPhone(QString::fromStdString(call.json.value("phone", "")));
        const std::string password = call.json.value("password", "");
        // An unknown phone and a wrong password get the same answer.
        if (!account || password != str(account->password))
            return HttpReply::error(401, "auth_invalidCredentials");
        const QString token = _accounts.signIn(*account);
        // Reads and clears the flag at once, so isNew and the welcome object come back only on the
        // first sign-in.
        const bool isNew = std::exchange(account->isNew, false);
        return HttpReply{200,
                         {{"token", str(token)},
                          {"player", playerJson(*account)},
                          {"isNew", isNew},
                          {"welcome", isNew ? account->welcome : Json::object()}}};
    });
    // Phone verification sends no codes on this platform, so no identity token is ever valid.
    for (const char* path : {"/auth/register", "/auth/reset-password"})
        add("POST", path, false,
            [](HttpCall&) { return HttpReply::error(400, "auth_badIdToken"); });

    add("GET", "/me/wallet", true, [](HttpCall& call) {
        return HttpReply{200, call.account->wallet};
    });
    add("GET", "/me/stats", true, [this](HttpCall& call) {
        return HttpReply{200, statsJson(*call.account)};
    });
    add("GET", "/me/play-limit", true, [this](HttpCall& call) {
        return HttpReply{200, allowanceJson(*call.account)};
    });
    add("GET", "/me/vip", true, [](HttpCall& call) {
        const Account& account = *call.account;
        const bool active = account.vip(wallNowMs());
        Json out{{"wallet", account.wallet}, {"active", active}};
        if (active) out["until"] = str(isoUtc(account.vipUntilMs));
        out["granted"] = 0;
        return HttpReply{200, out};
    });
    add("GET", "/me/vip/gifts", true, [](HttpCall& call) {
        return HttpReply{200, {{"stock", call.account->vipGiftStock}}};
    });
    add("GET", "/honors", false, [this](HttpCall&) {
        // Unstable sort: players with equal ratings may come out in any order.
        std::vector<Account*> players = _accounts.all();
        std::sort(players.begin(), players.end(),
                  [](const Account* a, const Account* b) { return a->rating > b->rating; });
        Json entries = Json::array();
        for (std::size_t i = 0; i < std::min<std::size_t>(3, players.size()); ++i)
            entries.push_back({{"rank", i + 1},
                               {"playerId", str(players[i]->id)},
                               {"name", str(players[i]->displayName)},
                               {"tag", str(players[i]->tag)},
                               {"avatarUrl", str(players[i]->avatarUrl)},
                               {"value", players[i]->rating}});
        Json titles = Json::object();
        // Only the single highest-rated player gets a title; with no accounts, titles stays empty.
        if (!players.empty()) titles[str(players[0]->id)] = Json::array({"rating"});
        // "titles" maps a player to the ids of the categories the player leads this week.
        return HttpReply{200,
                         {{"week", "2026-W50"},
                          {"categories", Json::array({{{"id", "rating"},
                                                       {"label", "Classement"},
                                                       {"title", "🏆 Champion de la semaine"},
                                                       {"unit", "pts"},
                                                       {"entries", entries}}})},
                          {"titles", titles}}};
    });
    add("DELETE", "/me", true, [this](HttpCall& call) {
        // The account is only flagged and stays in the store; every token it held is revoked.
        call.account->deleted = true;
        _accounts.signOutEverywhere(call.account->id);
        return HttpReply{200, {{"deleted", true}}};
    });
    // Both device-token routes ignore the body and answer 200 with an empty object.
    add("POST", "/me/device-token", true, [](HttpCall&) { return HttpReply{}; });
    add("POST", "/me/device-token/remove", true, [](HttpCall&) { return HttpReply{}; });

    add("POST", "/me/avatar", true, [this](HttpCall& call) {
        const QByteArray& bytes = call.body;
        // Checks run in this order: empty body (400), over 2 MiB (413), then the leading bytes
        // must start a PNG or a JPEG (415).
        if (bytes.isEmpty()) return HttpReply::error(400, "avatar_empty");
        if (bytes.size() > 2 * 1024 * 1024) return HttpReply::error(413, "avatar_tooLarge");
        const bool png = bytes.startsWith("\x89PNG");
        const bool jpeg = bytes.startsWith("\xFF\xD8\xFF");
        if (!png && !jpeg) return HttpReply::error(415, "avatar_badType");
        Account& account = *call.account;
        account.avatar = bytes;
        // A fresh id goes into the URL on every upload, so a new picture never keeps an old URL;
        // the /avatars/ route looks pictures up by this exact path.
        account.avatarUrl = QStringLiteral("/avatars/%1-%2").arg(account.id, _accounts.nextId("v"));
        return HttpReply{200, playerJson(account)};
    });
    add("DELETE", "/me/avatar", true, [this](HttpCall& call) {
        call.account->avatar.clear();
        call.account->avatarUrl.clear();
        return HttpReply{200, playerJson(*call.account)};
    });
    // Serves the account whose current avatarUrl equals the requested path; after a delete the URL
    // is cleared, so the old path answers 404. The content type is taken from the picture's
    // leading bytes.
    add("GET", "/avatars/", false, [this](HttpCall& call) {
        for (Account* account : _accounts.all()) {
            if (!account->avatar.isEmpty() && account->avatarUrl == call.path) {
                const bool png = account->avatar.startsWith("\x89PNG");
                return HttpReply::picture(account->avatar, png ? "image/png" : "image/jpeg");
            }
        }
        return HttpReply::error(404, "not_found");
    });
}

}  // namespace vorlen::server
