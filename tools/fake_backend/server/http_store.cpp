// The store, missions, tournaments, home content and support contacts.
#include <QDateTime>

#include <algorithm>

#include "app/game/gift_catalogue.h"
#include "tools/fake_backend/server/http_api.h"

namespace vorlen::server {
namespace {

std::string str(const QString& text) {
    return text.toStdString();
}

std::string field(const Json& body, const char* name) {
    const auto found = body.find(name);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

struct Ticket {
    const char* id;
    int price;
    int hours;
};
constexpr Ticket kTickets[] = {{"pass1h", 20, 1}, {"pass24h", 120, 24}, {"pass7d", 600, 168}};

struct Bundle {
    const char* id;
    const char* gift;
    int qty;
    int price;
};
constexpr Bundle kBundles[] = {{"rose10", "rose", 10, 40}, {"tea5", "tea", 5, 40}};

struct Plan {
    const char* id;
    int price;
    int days;
    int monthlyDiamonds;
};
constexpr Plan kPlans[] = {{"vip30", 900, 30, 300}, {"vip365", 9000, 365, 300}};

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
                                 {"weekly_play", "weekly", 40, 300, 60},
                                 {"weekly_win", "weekly", 10, 250, 50}};

constexpr int kCupFee = 50;

int giftPrice(const std::string& id) {
    for (const GiftItem& gift : giftCatalogue())
        if (id == gift.id) return gift.price;
    return 0;
}

int missionProgress(const Account& account, const Mission& mission) {
    return std::string_view(mission.id).ends_with("_win") ? account.wins : account.matches;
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
        if (ticket == std::end(kTickets)) return HttpReply::error(404, "store_unknownItem");
        Account& account = *call.account;
        if (account.diamonds() < ticket->price) return HttpReply::error(402, "store_insufficient");
        account.addDiamonds(-ticket->price);
        const qint64 now = wallNowMs();
        account.passUntilMs = std::max(account.passUntilMs, now) + ticket->hours * 3600LL * 1000;
        return HttpReply{200,
                         {{"wallet", account.wallet},
                          {"passUntil", str(isoUtc(account.passUntilMs))},
                          {"suggestVip", ticket->hours >= 168 && !account.vip(now)}}};
    });
    add("POST", "/me/tickets/trial", true, [](HttpCall& call) {
        Account& account = *call.account;
        if (account.trialUsed) return HttpReply::error(409, "store_trialUsed");
        account.trialUsed = true;
        account.passUntilMs = std::max(account.passUntilMs, wallNowMs()) + 3600LL * 1000;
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
        if (account.diamonds() < plan->price) return HttpReply::error(402, "store_insufficient");
        account.addDiamonds(plan->monthlyDiamonds - plan->price);
        account.vipUntilMs =
            std::max(account.vipUntilMs, wallNowMs()) + plan->days * 24LL * 3600 * 1000;
        account.vipGiftStock += 5;
        return HttpReply{200,
                         {{"wallet", account.wallet}, {"until", str(isoUtc(account.vipUntilMs))}}};
    });

    add("GET", "/me/missions", true, [](HttpCall& call) {
        const Account& account = *call.account;
        Json missions = Json::array();
        for (const Mission& m : kMissions) {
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
        if (account.claimedMissions.contains(key) ||
            missionProgress(account, *mission) < mission->target)
            return HttpReply::error(409, "mission_notClaimable");
        account.claimedMissions[key] = true;
        account.addDiamonds(mission->diamonds);
        account.xp += mission->xp;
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
    add("GET", "/support", false, [](HttpCall&) {
        return HttpReply{200, {{"whatsapp", "+22220000000"}, {"email", "support@vorlen.invalid"}}};
    });
}

// The daily cup and the events that players create.
struct HttpApi::Tournament {
    struct Event {
        QString id;
        QString title;
        QString creator;
        int entryFee = 0;
        int teams = 8;
        qint64 startsAtMs = 0;
        QStringList players;
    };
    QStringList cupPlayers;
    std::vector<Event> events;
};

void HttpApi::addTournamentRoutes() {
    _tournament = std::make_shared<Tournament>();
    auto state = [this](const Account& me) {
        Tournament& t = *_tournament;
        Json players = Json::array();
        for (const QString& id : t.cupPlayers)
            if (const Account* player = _accounts.byId(id))
                players.push_back({{"name", str(player->displayName)},
                                   {"avatar", str(player->avatarUrl)},
                                   {"you", id == me.id}});
        Json events = Json::array();
        const qint64 now = wallNowMs();
        for (const auto& e : t.events) {
            const Account* creator = _accounts.byId(e.creator);
            events.push_back({{"id", str(e.id)},
                              {"title", str(e.title)},
                              {"entryFee", e.entryFee},
                              {"size", e.teams},
                              {"players", e.players.size()},
                              {"pool", e.entryFee * e.players.size()},
                              {"registered", e.players.contains(me.id)},
                              {"phase", "registering"},
                              {"startsInSeconds", std::max<qint64>(0, (e.startsAtMs - now) / 1000)},
                              {"creatorName", creator ? str(creator->displayName) : std::string()},
                              {"mine", e.creator == me.id}});
        }
        return Json{{"phase", "registering"},
                    {"entryFee", kCupFee},
                    {"size", 8},
                    {"pool", kCupFee * t.cupPlayers.size()},
                    {"registered", t.cupPlayers.contains(me.id)},
                    {"endsInSeconds", 3600},
                    {"players", players},
                    {"bracket", Json::array()},
                    {"roundsInfo", Json::array()},
                    {"lastChampions", Json::array({{{"name", "Mariem Diallo"}, {"prize", 400}}})},
                    {"events", events}};
    };
    auto findEvent = [this](const std::string& id) -> Tournament::Event* {
        for (auto& e : _tournament->events)
            if (str(e.id) == id) return &e;
        return nullptr;
    };
    add("GET", "/me/tournament", true, [state](HttpCall& call) {
        return HttpReply{200, state(*call.account)};
    });
    add("POST", "/me/tournament/register", true, [this, state, findEvent](HttpCall& call) {
        Account& me = *call.account;
        QStringList* players = &_tournament->cupPlayers;
        int fee = kCupFee;
        if (call.json.contains("event")) {
            Tournament::Event* event = findEvent(field(call.json, "event"));
            if (!event) return HttpReply::error(404, "trn_badRequest");
            players = &event->players;
            fee = event->entryFee;
        }
        if (players->contains(me.id)) return HttpReply::error(409, "trn_alreadyRegistered");
        if (players->size() >= 16) return HttpReply::error(409, "trn_full");
        if (me.diamonds() < fee) return HttpReply::error(402, "trn_insufficient");
        me.addDiamonds(-fee);
        players->append(me.id);
        return HttpReply{200, state(me)};
    });
    add("POST", "/me/tournament/unregister", true, [this, state, findEvent](HttpCall& call) {
        Account& me = *call.account;
        QStringList* players = &_tournament->cupPlayers;
        int fee = kCupFee;
        if (call.json.contains("event")) {
            Tournament::Event* event = findEvent(field(call.json, "event"));
            if (!event) return HttpReply::error(404, "trn_badRequest");
            players = &event->players;
            fee = event->entryFee;
        }
        if (players->removeAll(me.id) == 0) return HttpReply::error(409, "trn_notRegistered");
        me.addDiamonds(fee);
        return HttpReply{200, state(me)};
    });
    add("POST", "/me/tournament/invite", true, [this, state](HttpCall& call) {
        Account& me = *call.account;
        if (!me.friends.contains(QString::fromStdString(field(call.json, "playerId"))))
            return HttpReply::error(403, "trn_notFriends");
        return HttpReply{200, state(me)};
    });
    for (const char* path : {"/me/tournament/accept", "/me/tournament/decline"})
        add("POST", path, true, [](HttpCall&) { return HttpReply::error(404, "trn_noInvite"); });
    add("POST", "/me/tournament/events/create", true, [this, state](HttpCall& call) {
        Account& me = *call.account;
        const QString title = QString::fromStdString(field(call.json, "title")).trimmed();
        const Json fee = call.json.value("entryFee", Json());
        const Json teams = call.json.value("teams", Json());
        const QDateTime startsAt = QDateTime::fromString(
            QString::fromStdString(field(call.json, "startsAt")), Qt::ISODateWithMs);
        const qint64 now = wallNowMs();
        for (const auto& e : _tournament->events)
            if (e.creator == me.id) return HttpReply::error(409, "trn_hasActiveEvent");
        if (title.size() < 3 || title.size() > 30) return HttpReply::error(400, "trn_badTitle");
        if (!fee.is_number() || fee.get<double>() < 10 || fee.get<double>() > 500)
            return HttpReply::error(400, "trn_badFee");
        if (!teams.is_number_integer() || (teams.get<int>() != 8 && teams.get<int>() != 16))
            return HttpReply::error(400, "trn_badTeams");
        const qint64 at = startsAt.isValid() ? startsAt.toMSecsSinceEpoch() : 0;
        if (at < now + 10 * 60000 || at > now + 7LL * 24 * 3600 * 1000)
            return HttpReply::error(400, "trn_badTime");
        _tournament->events.push_back({_accounts.nextId("e"),
                                       title,
                                       me.id,
                                       static_cast<int>(fee.get<double>()),
                                       teams.get<int>(),
                                       at,
                                       {}});
        return HttpReply{200, state(me)};
    });
    add("POST", "/me/tournament/events/cancel", true, [this, state](HttpCall& call) {
        Account& me = *call.account;
        const std::string id = field(call.json, "event");
        auto& events = _tournament->events;
        const auto found = std::find_if(events.begin(), events.end(), [&](const auto& e) {
            return str(e.id) == id && e.creator == me.id;
        });
        if (found == events.end()) return HttpReply::error(404, "trn_badRequest");
        events.erase(found);
        return HttpReply{200, state(me)};
    });
}

}  // namespace vorlen::server
