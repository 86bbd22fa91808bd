// The store, missions, home content and support contacts.
#include <QDateTime>

#include <algorithm>

#include "app/game/gift_catalogue.h"
#include "tools/fake_backend/server/http_api.h"
#include "tools/fake_backend/server/json_text.h"
#include "tools/fake_backend/server/seed_pictures.h"

namespace vorlen::server {
namespace {

// A play pass of `hours` sold for `price` diamonds.
struct Ticket {
    const char* id;
    int price;
    int hours;
};
constexpr Ticket kTickets[] = {{"pass1h", 20, 1}, {"pass24h", 120, 24}, {"pass7d", 600, 168}};

// `qty` of one gift sold together for `price` diamonds.
struct Bundle {
    const char* id;
    const char* gift;
    int qty;
    int price;
};
constexpr Bundle kBundles[] = {{"rose10", "rose", 10, 40}, {"tea5", "tea", 5, 40}};

// A VIP plan lasting `days`, which hands back `monthlyDiamonds` when it is bought.
struct Plan {
    const char* id;
    int price;
    int days;
    int monthlyDiamonds;
};
constexpr Plan kPlans[] = {{"vip30", 900, 30, 300}, {"vip365", 9000, 365, 300}};

// A mission reached when its counter, chosen by missionProgress, hits `target`; claiming it pays
// `xp` and `diamonds`.
struct Mission {
    const char* id;
    const char* period;
    int target;
    int xp;
    int diamonds;
};
// Ids of the client's mission catalogue.
constexpr Mission kMissions[] = {{"daily_play", "daily", 3, 50, 10},
                                 {"daily_win", "daily", 1, 40, 5},
                                 {"weekly_play", "weekly", 20, 300, 60},
                                 {"weekly_win", "weekly", 10, 250, 50}};

// Gives 0 for an id missing from the catalogue, which makes a bundle's fullPrice 0.
int giftPrice(const std::string& id) {
    for (const GiftItem& gift : giftCatalogue())
        if (id == gift.id) return gift.price;
    return 0;
}

int missionProgress(const Account& account, const Mission& mission) {
    // An id ending in "_win" counts wins rather than matches; any period other than "daily" uses
    // the week counters.
    const bool wins = std::string_view(mission.id).ends_with("_win");
    if (std::string_view(mission.period) == "daily")
        return wins ? account.dayWins : account.dayMatches;
    return wins ? account.weekWins : account.weekMatches;
}

}  // namespace

void HttpApi::addStoreRoutes() {
    add("GET", "/store/tickets", false, [](HttpCall&) {
        Json tickets = Json::array();
        for (const Ticket& t : kTickets)
            tickets.push_back({{"id", t.id}, {"price", t.price}, {"hours", t.hours}});
        return HttpReply{200, {{"tickets", tickets}}};
    });
    add("GET", "/store/gift-bundles", false, [](HttpCall&) {
        Json bundles = Json::array();
        for (const Bundle& b : kBundles) {
            // Falls back to a wrapped-gift emoji when the gift has none.
            const auto emoji = giftEmoji(QString::fromLatin1(b.gift));
            bundles.push_back({{"id", b.id},
                               {"gift", b.gift},
                               {"emoji", str(emoji.value_or(QStringLiteral("🎁")))},
                               {"qty", b.qty},
                               {"price", b.price},
                               {"fullPrice", b.qty * giftPrice(b.gift)}});
        }
        return HttpReply{200, {{"bundles", bundles}}};
    });
    add("GET", "/store/diamond-packs", false, [](HttpCall&) {
        Json packs = Json::array();
        // Each pack's total is base plus bonus: d550 gives 500 + 50 = 550.
        for (const auto& [id, price, base, bonus] :
             {std::tuple{"d100", 200, 100, 0}, std::tuple{"d550", 1000, 500, 50},
              std::tuple{"d1125", 2000, 1000, 125}})
            packs.push_back({{"id", id},
                             {"price", price},
                             {"base", base},
                             {"bonus", bonus},
                             {"total", base + bonus}});
        return HttpReply{200, {{"packs", packs}}};
    });
    add("GET", "/store/vip", false, [](HttpCall&) {
        Json plans = Json::array();
        for (const Plan& p : kPlans)
            plans.push_back({{"id", p.id},
                             {"price", p.price},
                             {"days", p.days},
                             {"monthlyDiamonds", p.monthlyDiamonds}});
        return HttpReply{200, {{"plans", plans}}};
    });

    add("POST", "/me/tickets/buy", true, [](HttpCall& call) {
        const std::string id = field(call.json, "ticket");
        const auto ticket = std::find_if(std::begin(kTickets), std::end(kTickets),
                                         [&](const Ticket& t) { return id == t.id; });
        // An unknown id answers 404 before the balance is looked at.
        if (ticket == std::end(kTickets)) return HttpReply::error(404, "store_unknownItem");
        Account& account = *call.account;
        // An insufficient balance answers 402 and charges nothing.
        if (account.diamonds() < ticket->price) return HttpReply::error(402, "store_insufficient");
        account.addDiamonds(-ticket->price);
        const qint64 now = wallNowMs();
        // The pass runs on from the later of now and its current end, so passes stack: 2 hours
        // left plus pass24h ends 26 hours from now.
        account.passUntilMs = std::max(account.passUntilMs, now) + ticket->hours * 3600LL * 1000;
        return HttpReply{200,
                         {{"wallet", account.wallet},
                          {"passUntil", str(isoUtc(account.passUntilMs))},
                          {"suggestVip", ticket->hours >= 168 && !account.vip(now)}}};
    });
    add("POST", "/me/tickets/trial", true, [](HttpCall& call) {
        Account& account = *call.account;
        // The trial can be taken only once per account; a second try answers 409.
        if (account.trialUsed) return HttpReply::error(409, "store_trialUsed");
        account.trialUsed = true;
        // The free day: 24 hours, as the offer promises.
        account.passUntilMs = std::max(account.passUntilMs, wallNowMs()) + 24 * 3600LL * 1000;
        return HttpReply{200, {{"passUntil", str(isoUtc(account.passUntilMs))}}};
    });
    add("POST", "/me/gift-bundles/buy", true, [](HttpCall& call) {
        const std::string id = field(call.json, "bundle");
        const auto bundle = std::find_if(std::begin(kBundles), std::end(kBundles),
                                         [&](const Bundle& b) { return id == b.id; });
        if (bundle == std::end(kBundles)) return HttpReply::error(404, "store_unknownItem");
        Account& account = *call.account;
        if (account.diamonds() < bundle->price) return HttpReply::error(402, "store_insufficient");
        account.addDiamonds(-bundle->price);
        account.addGifts(QString::fromLatin1(bundle->gift), bundle->qty);
        return HttpReply{200, {{"wallet", account.wallet}}};
    });
    add("POST", "/me/vip/subscribe", true, [](HttpCall& call) {
        const std::string id = field(call.json, "plan");
        const auto plan = std::find_if(std::begin(kPlans), std::end(kPlans),
                                       [&](const Plan& p) { return id == p.id; });
        if (plan == std::end(kPlans)) return HttpReply::error(404, "store_unknownItem");
        Account& account = *call.account;
        // The balance must cover the full price, even though the plan's diamonds come back in the
        // same step.
        if (account.diamonds() < plan->price) return HttpReply::error(402, "store_insufficient");
        // One change of plan price minus monthly diamonds: vip30 on a balance of 1000 leaves 400.
        account.addDiamonds(plan->monthlyDiamonds - plan->price);
        account.vipUntilMs =
            std::max(account.vipUntilMs, wallNowMs()) + plan->days * 24LL * 3600 * 1000;
        // Each subscription adds 5 VIP gifts to the stock, whatever the plan.
        account.vipGiftStock += 5;
        return HttpReply{200,
                         {{"wallet", account.wallet}, {"until", str(isoUtc(account.vipUntilMs))}}};
    });

    add("GET", "/me/missions", true, [](HttpCall& call) {
        const Account& account = *call.account;
        Json missions = Json::array();
        for (const Mission& m : kMissions) {
            // Progress is shown capped at the target; a mission is claimable once it is reached
            // and not yet claimed.
            const int progress = std::min(m.target, missionProgress(account, m));
            const bool claimed = account.claimedMissions.contains(QString::fromLatin1(m.id));
            missions.push_back({{"id", m.id},
                                {"period", m.period},
                                {"target", m.target},
                                {"progress", progress},
                                {"xp", m.xp},
                                {"diamonds", m.diamonds},
                                {"claimed", claimed},
                                {"claimable", !claimed && progress >= m.target}});
        }
        return HttpReply{200, {{"missions", missions}}};
    });
    add("POST", "/me/missions/claim", true, [this](HttpCall& call) {
        Account& account = *call.account;
        const std::string id = field(call.json, "mission");
        const auto mission = std::find_if(std::begin(kMissions), std::end(kMissions),
                                          [&](const Mission& m) { return id == m.id; });
        if (mission == std::end(kMissions)) return HttpReply::error(404, "mission_unknown");
        const QString key = QString::fromLatin1(mission->id);
        // Checks the uncapped progress; an unreached mission and one already claimed get the same
        // 409.
        if (account.claimedMissions.contains(key) ||
            missionProgress(account, *mission) < mission->target)
            return HttpReply::error(409, "mission_notClaimable");
        // Nothing in these routes clears the claimed mark again.
        account.claimedMissions[key] = true;
        account.addDiamonds(mission->diamonds);
        account.xp += mission->xp;
        // The stats come back with the new xp, so the level they show is already updated.
        return HttpReply{200, {{"wallet", account.wallet}, {"stats", statsJson(account)}}};
    });

    add("GET", "/content", false, [](HttpCall&) {
        return HttpReply{
            200,
            {{"news", Json::array({{{"id", "news1"},
                                    {"title", "Tournoi du vendredi"},
                                    {"body", "بطولة الجمعة: سجّل مع صديقك قبل الساعة الثامنة."},
                                    {"createdAt", "2026-12-11T18:00:00.000Z"}},
                                   {{"id", "news2"},
                                    {"title", "Nouveaux cadeaux"},
                                    {"body", "Le thé et la rose arrivent à la boutique."},
                                    {"createdAt", "2026-12-09T09:30:00.000Z"}}})},
             {"banners", Json::array({{{"id", "b1"}, {"image", "/banners/cup.png"}}})}}};
    });
    add("GET", "/banners/", false, [](HttpCall& call) {
        // Built once, on the first request, and kept for later ones.
        static const QByteArray banner = cupBanner();
        // Only this one path is served under the prefix; any other answers 404.
        if (call.path != QLatin1String("/banners/cup.png"))
            return HttpReply::error(404, "not_found");
        return HttpReply::picture(banner, "image/png");
    });
    add("GET", "/support", false, [](HttpCall&) {
        // Fixed contact details, the same for every caller.
        return HttpReply{200, {{"whatsapp", "+22220000000"}, {"email", "support@vorlen.invalid"}}};
    });
}

}  // namespace vorlen::server
