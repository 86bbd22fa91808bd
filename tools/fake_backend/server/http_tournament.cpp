// The daily cup, played as a knockout on the server's clock, and the events players create.
#include <QDateTime>

#include <algorithm>
#include <array>
#include <map>

#include "app/core/scheduler.h"
#include "tools/fake_backend/server/http_api.h"
#include "tools/fake_backend/server/json_text.h"

namespace vorlen::server {
namespace {

// Diamonds charged when a player joins the cup and refunded on unregister. At start it is
// multiplied by the number of players to make the prize pool.
constexpr int kCupFee = 50;
constexpr int kCupTeams = 8;
// Two players per team, sitting across from each other: seats 0 and 2 against 1 and 3.
constexpr int kCupPlayers = 2 * kCupTeams;
constexpr qint64 kRegistrationMs = 10 * 60 * 1000;  // a cup starts this long after it opens
constexpr qint64 kMatchMs = 90 * 1000;              // a cup match is decided after this
// E.g. in a round of four matches, match 3 is decided 3 x 5 s = 15 s after match 0.
constexpr qint64 kStaggerMs = 5 * 1000;             // between the matches of one round
constexpr qint64 kResultsMs = 60 * 1000;            // the decided final stays this long

// Cup timing runs on the Scheduler's clock; player events use wallNowMs instead.
qint64 clockMs() {
    return Scheduler::instance().nowMs();
}

// The code of the table a cup match is played at.
std::string cupTableCode(int round, int index) {
    // The round and index digits are joined as they are, e.g. round 0, match 3 gives "CUP03" and
    // round 2, match 0 gives "CUP20".
    return "CUP" + std::to_string(round) + std::to_string(index);
}

}  // namespace

// Holds the one cup being registered or played, plus the player events. Nothing here runs on a
// timer: the cup moves only when a route calls advance, through state or target.
struct HttpApi::Tournament {
    // Who is registered, who partners whom and who invited whom: for the cup and each event.
    struct Entries {
        QStringList players;
        std::map<QString, QString> partners;  // both ways
        std::map<QString, QString> invites;   // invited -> inviter

        // Drops the player, both sides of their partner link, the invite they received and every
        // invite they sent.
        void remove(const QString& id) {
            players.removeAll(id);
            if (const auto found = partners.find(id); found != partners.end()) {
                // The partner's back-link is erased first because found->second is read from the
                // node about to be erased.
                partners.erase(found->second);
                partners.erase(found);
            }
            invites.erase(id);
            std::erase_if(invites, [&](const auto& invite) { return invite.second == id; });
        }
        // True when the id has a partner, holds an invite or has sent one; invite refuses if
        // either side is paired in any of these ways.
        bool paired(const QString& id) const {
            return partners.contains(id) || invites.contains(id) ||
                   std::any_of(invites.begin(), invites.end(),
                               [&](const auto& invite) { return invite.second == id; });
        }
    };
    struct Seat {
        QString id;  // empty for a computer player
    };
    struct Match {
        int round = 0;
        int index = 0;
        std::array<Seat, 4> seats;  // 0 and 2 against 1 and 3
        qint64 startMs = 0;
        // The winning side, 0 for seats 0 and 2 or 1 for seats 1 and 3; empty while the match is
        // live.
        std::optional<int> winner;
        // Set to the due time, not to when advance noticed it, so the next round starts on
        // schedule even if nobody polled.
        qint64 decidedMs = 0;
    };
    struct Event {
        QString id;
        QString title;
        QString creator;
        int entryFee = 0;
        // Only 8 or 16 pass events/create; registration allows twice this many players.
        int teams = 8;
        qint64 startsAtMs = 0;  // wall clock: the player picks the start on a calendar
        Entries entries;
    };

    Entries cup;
    // The first cup opens for registration when the Tournament is made.
    qint64 cupStartMs = clockMs() + kRegistrationMs;
    int cupFees = 0;  // entry fees collected for the cup being played
    // From start until reopen, target refuses every change to the cup's entries.
    bool playing = false;
    std::vector<Match> bracket;
    // Zero until the final is crowned, so advance pays the prizes only once.
    qint64 resultsUntilMs = 0;
    Json champions = Json::array({{{"name", "Mariem Diallo"}, {"prize", 400}}});
    std::vector<Event> events;
    // Opens the table of a newly formed match.
    std::function<void(const Match&)> openTable;

    // Plays the cup forward to `now`: the start, every match decided, the next rounds formed,
    // the champions named and a new cup opened.
    void advance(qint64 now, Accounts& accounts) {
        if (!playing && now >= cupStartMs) start();
        // Deciding a match can form the next round's match, which is then checked in the same
        // pass. For example, a poll long after the start decides round 0, forms the semi-finals
        // timed from those decisions, decides them, then the final.
        bool changed = playing;
        while (changed) {
            changed = false;
            for (std::size_t i = 0; i < bracket.size(); ++i) {
                Match& match = bracket[i];
                // E.g. round 0, index 2: startMs + 90 s + 2 x 5 s = startMs + 100 s.
                const qint64 due = match.startMs + kMatchMs + match.index * kStaggerMs;
                if (match.winner || now < due) continue;
                match.winner = winnerOf(match);
                match.decidedMs = due;
                changed = true;
                formNext(match.round, match.index);
            }
        }
        const Match* last = bracket.empty() ? nullptr : &bracket.back();
        // The final is the last match pushed; for 8 teams that is round roundsOf(8) - 1 = 2.
        if (playing && last && last->round == roundsOf(kCupTeams) - 1 && last->winner) {
            if (resultsUntilMs == 0) crown(*last, accounts);
            // The next cup is timed from the end of the results, not from the poll, so a late poll
            // reopens with the same start time.
            if (now >= resultsUntilMs) reopen(resultsUntilMs);
        }
    }

    // The smallest r with 2^r >= teams: 8 gives 3, 16 gives 4, 5 gives 3.
    static int roundsOf(int teams) {
        int rounds = 0;
        while ((1 << rounds) < teams) ++rounds;
        return rounds;
    }

    void start() {
        // Partners first, then the players without one two by two, then computer teams.
        std::vector<std::pair<QString, QString>> teams;
        QStringList single;
        for (const QString& id : cup.players) {
            const auto partner = cup.partners.find(id);
            if (partner == cup.partners.end()) {
                single << id;
            } else if (id < partner->second) {
                teams.emplace_back(id, partner->second);
            }
        }
        // With an odd number of singles, the last one gets an empty partner, which is a computer
        // seat.
        for (qsizetype i = 0; i < single.size(); i += 2)
            teams.emplace_back(single[i], i + 1 < single.size() ? single[i + 1] : QString());
        while (teams.size() < kCupTeams) teams.emplace_back();
        bracket.clear();
        // Teams 2i and 2i+1 meet in match i: team a takes seats 0 and 2, team b takes 1 and 3, so
        // side 0 is team a.
        for (int i = 0; i < kCupTeams / 2; ++i) {
            const auto& a = teams[std::size_t(2 * i)];
            const auto& b = teams[std::size_t(2 * i + 1)];
            bracket.push_back({0,
                               i,
                               {{{a.first}, {b.first}, {a.second}, {b.second}}},
                               cupStartMs,
                               std::nullopt,
                               0});
            if (openTable) openTable(bracket.back());
        }
        // The pool counts the players registered at this moment, so fees refunded earlier are not
        // in it.
        cupFees = kCupFee * int(cup.players.size());
        playing = true;
        resultsUntilMs = 0;
    }

    // Players beat computers; between equals the lower match number decides.
    static int winnerOf(const Match& match) {
        auto humans = [&](int side) {
            return int(!match.seats[std::size_t(side)].id.isEmpty()) +
                   int(!match.seats[std::size_t(side + 2)].id.isEmpty());
        };
        // E.g. two players against a player and a computer: humans(0) = 2 > 1, so side 0 wins.
        if (humans(0) != humans(1)) return humans(0) > humans(1) ? 0 : 1;
        // E.g. round 0, match 0 gives side 0; round 0, match 1 gives side 1; round 1, match 0
        // gives side 1.
        return (match.round + match.index) % 2;
    }

    const Match* find(int round, int index) const {
        for (const Match& match : bracket)
            if (match.round == round && match.index == index) return &match;
        return nullptr;
    }

    void formNext(int round, int index) {
        // Nothing follows the final.
        if (round + 1 >= roundsOf(kCupTeams)) return;
        // Sibling matches feed one next match, e.g. index 3 pairs with 2 (3 & ~1) and 3 (3 | 1) to
        // form next index 1.
        const Match* a = find(round, index & ~1);
        const Match* b = find(round, index | 1);
        // Both siblings reach here when decided, so the match is formed only once both have
        // winners and only if it does not exist yet.
        if (!a || !b || !a->winner || !b->winner || find(round + 1, index / 2)) return;
        const int wa = *a->winner;
        const int wb = *b->winner;
        // a's winners take seats 0 and 2 and b's winners 1 and 3, so partners stay across from
        // each other.
        Match next{round + 1,
                   index / 2,
                   {a->seats[std::size_t(wa)], b->seats[std::size_t(wb)],
                    a->seats[std::size_t(wa + 2)], b->seats[std::size_t(wb + 2)]},
                   std::max(a->decidedMs, b->decidedMs),
                   std::nullopt,
                   0};
        bracket.push_back(next);
        if (openTable) openTable(bracket.back());
    }

    // Each winning seat with a known account gets half the fees; a seat whose account is not found
    // gets no prize and is not listed. E.g. 10 players: cupFees 500, 250 each.
    void crown(const Match& final, Accounts& accounts) {
        champions = Json::array();
        const int winner = *final.winner;
        for (const int seat : {winner, winner + 2}) {
            const Account* player = accounts.byId(final.seats[std::size_t(seat)].id);
            const int prize = cupFees / 2;
            if (player) {
                // Looked up again through accounts to get an account it can modify, since player
                // is a const pointer.
                accounts.byId(player->id)->addDiamonds(prize);
                champions.push_back({{"name", str(player->displayName)}, {"prize", prize}});
            }
        }
        // The results stay until 60 s after the final's due time, not after the poll that crowned
        // it.
        resultsUntilMs = final.decidedMs + kResultsMs;
    }

    void reopen(qint64 at) {
        // Entries, partners and invites are cleared; fees paid for the cup just played are not
        // returned.
        cup = {};
        bracket.clear();
        playing = false;
        cupStartMs = at + kRegistrationMs;
        resultsUntilMs = 0;
    }

    Event* event(const std::string& id) {
        for (Event& e : events)
            if (str(e.id) == id) return &e;
        return nullptr;
    }
};

// Makes the Tournament and registers the routes, which reach it through the captured this.
void HttpApi::addTournamentRoutes() {
    _tournament = std::make_shared<Tournament>();
    using T = Tournament;
    // Every match with a player in it gets a real table, so "enter your table" seats them.
    _tournament->openTable = [this](const T::Match& match) {
        if (!_live.openCupTable) return;
        std::array<QString, 4> players;
        // Seat ids are copied in bracket order, so the live table seats players as the bracket
        // does; computer seats pass empty ids.
        for (std::size_t i = 0; i < 4; ++i) players[i] = match.seats[i].id;
        _live.openCupTable(QString::fromStdString(cupTableCode(match.round, match.index)), players);
    };
    // An unknown id, a computer seat included, gives an empty name.
    auto nameOf = [this](const QString& id) {
        const Account* account = _accounts.byId(id);
        return account ? str(account->displayName) : std::string();
    };
    // Brings the cup up to date, then builds one viewer's view: the players, the bracket, round
    // counts and events, plus the viewer's own partner, invite and current table.
    auto state = [this, nameOf](const Account& me) {
        T& t = *_tournament;
        const qint64 now = clockMs();
        t.advance(now, _accounts);
        Json players = Json::array();
        for (const QString& id : t.cup.players) {
            const Account* player = _accounts.byId(id);
            // A registered id without an account is left out of the list.
            if (!player) continue;
            Json entry{{"name", str(player->displayName)},
                       {"avatar", str(player->avatarUrl)},
                       {"you", id == me.id}};
            if (const auto partner = t.cup.partners.find(id); partner != t.cup.partners.end())
                entry["partner"] = nameOf(partner->second);
            players.push_back(entry);
        }
        Json bracket = Json::array();
        std::map<int, std::array<int, 2>> rounds;  // created, finished
        Json myTable;
        for (const T::Match& match : t.bracket) {
            Json seats = Json::array();
            for (std::size_t seat = 0; seat < 4; ++seat) {
                const QString& id = match.seats[seat].id;
                const Account* player = id.isEmpty() ? nullptr : _accounts.byId(id);
                seats.push_back({{"bot", player == nullptr},
                                 {"name", player ? str(player->displayName) : std::string()},
                                 {"avatar", player ? str(player->avatarUrl) : std::string()},
                                 {"you", id == me.id}});
                // Only an undecided match gives myTable; once the viewer's match is decided, the
                // next one appears after formNext has created it.
                if (id == me.id && !match.winner)
                    myTable = {{"code", cupTableCode(match.round, match.index)}, {"seat", seat}};
            }
            Json entry{{"round", match.round},
                       {"index", match.index},
                       {"seats", seats},
                       {"live", !match.winner}};
            if (match.winner) entry["winnerTeam"] = *match.winner;
            bracket.push_back(entry);
            rounds[match.round][0] += 1;
            rounds[match.round][1] += match.winner ? 1 : 0;
        }
        Json roundsInfo = Json::array();
        for (const auto& [round, counts] : rounds)
            roundsInfo.push_back({{"round", round},
                                  {"matches", kCupTeams >> (round + 1)},
                                  {"created", counts[0]},
                                  {"finished", counts[1]}});
        Json events = Json::array();
        // Events run on the wall clock because their start is picked on a calendar.
        const qint64 wall = wallNowMs();
        for (const auto& e : t.events) {
            Json event{{"id", str(e.id)},
                       {"title", str(e.title)},
                       {"entryFee", e.entryFee},
                       {"size", e.teams},
                       {"players", e.entries.players.size()},
                       {"pool", e.entryFee * e.entries.players.size()},
                       {"registered", e.entries.players.contains(me.id)},
                       {"phase", wall >= e.startsAtMs ? "playing" : "registering"},
                       {"startsInSeconds", std::max<qint64>(0, (e.startsAtMs - wall) / 1000)},
                       {"creatorName", nameOf(e.creator)},
                       {"mine", e.creator == me.id}};
            if (const auto p = e.entries.partners.find(me.id); p != e.entries.partners.end())
                event["partner"] = nameOf(p->second);
            if (const auto i = e.entries.invites.find(me.id); i != e.entries.invites.end())
                event["inviteFrom"] = nameOf(i->second);
            events.push_back(event);
        }
        Json out{{"phase", t.playing ? "playing" : "registering"},
                 {"entryFee", kCupFee},
                 {"size", kCupTeams},
                 {"pool", t.playing ? t.cupFees : kCupFee * int(t.cup.players.size())},
                 {"registered", t.cup.players.contains(me.id)},
                 {"players", players},
                 {"bracket", bracket},
                 {"roundsInfo", roundsInfo},
                 {"lastChampions", t.champions},
                 {"events", events}};
        // Rounded up: 1500 ms left shows 2 s, and exactly 0 shows 0.
        if (!t.playing) out["endsInSeconds"] = (t.cupStartMs - now + 999) / 1000;
        if (const auto p = t.cup.partners.find(me.id); p != t.cup.partners.end())
            out["partner"] = nameOf(p->second);
        if (const auto i = t.cup.invites.find(me.id); i != t.cup.invites.end())
            out["inviteFrom"] = nameOf(i->second);
        if (!myTable.is_null()) out["myTable"] = myTable;
        return out;
    };
    // The cup's entries (an error while it is played) or an event's, with its fee.
    struct Target {
        T::Entries* entries = nullptr;
        int fee = kCupFee;
        int capacity = kCupPlayers;
        std::optional<HttpReply> error;
    };
    // Advances first, so a cup that has just started refuses registration changes. A body without
    // "event" means the cup.
    auto target = [this](const HttpCall& call) {
        T& t = *_tournament;
        t.advance(clockMs(), _accounts);
        if (!call.json.contains("event")) {
            // The fee and capacity of an error target are never used, because callers return the
            // error first.
            if (t.playing) return Target{nullptr, 0, 0, HttpReply::error(409, "trn_closed")};
            return Target{&t.cup, kCupFee, kCupPlayers, std::nullopt};
        }
        T::Event* event = t.event(field(call.json, "event"));
        if (!event) return Target{nullptr, 0, 0, HttpReply::error(404, "trn_badRequest")};
        return Target{&event->entries, event->entryFee, 2 * event->teams, std::nullopt};
    };
    // Checks capacity, then balance, then charges the fee and adds the player. Checking for a
    // duplicate is left to the caller.
    auto join = [](Account& me, const Target& to) -> std::optional<HttpReply> {
        if (to.entries->players.size() >= to.capacity) return HttpReply::error(409, "trn_full");
        if (me.diamonds() < to.fee) return HttpReply::error(402, "trn_insufficient");
        me.addDiamonds(-to.fee);
        to.entries->players.append(me.id);
        return std::nullopt;
    };

    add("GET", "/me/tournament", true, [state](HttpCall& call) {
        return HttpReply{200, state(*call.account)};
    });
    add("POST", "/me/tournament/register", true, [state, target, join](HttpCall& call) {
        Account& me = *call.account;
        const Target to = target(call);
        if (to.error) return *to.error;
        if (to.entries->players.contains(me.id))
            return HttpReply::error(409, "trn_alreadyRegistered");
        if (auto refused = join(me, to)) return *refused;
        return HttpReply{200, state(me)};
    });
    // remove also breaks the player's pairing and invites, and the refund is the fee of the cup or
    // event that was left.
    add("POST", "/me/tournament/unregister", true, [state, target](HttpCall& call) {
        Account& me = *call.account;
        const Target to = target(call);
        if (to.error) return *to.error;
        if (!to.entries->players.contains(me.id)) return HttpReply::error(409, "trn_notRegistered");
        to.entries->remove(me.id);
        me.addDiamonds(to.fee);
        return HttpReply{200, state(me)};
    });
    add("POST", "/me/tournament/invite", true, [state, target](HttpCall& call) {
        Account& me = *call.account;
        const QString friendId = QString::fromStdString(field(call.json, "playerId"));
        // Checked before target, so a player who is not a friend gets 403 even while the cup is
        // closed.
        if (!me.friends.contains(friendId)) return HttpReply::error(403, "trn_notFriends");
        const Target to = target(call);
        if (to.error) return *to.error;
        if (!to.entries->players.contains(me.id)) return HttpReply::error(409, "trn_notRegistered");
        // The invitee need not be registered, since accept joins them, but both sides must be free
        // of partners and invites.
        if (to.entries->paired(me.id) || to.entries->paired(friendId))
            return HttpReply::error(409, "trn_pairTaken");
        // Keyed by invitee, so each player holds at most one invite.
        to.entries->invites[friendId] = me.id;
        return HttpReply{200, state(me)};
    });
    add("POST", "/me/tournament/accept", true, [state, target, join](HttpCall& call) {
        Account& me = *call.account;
        const Target to = target(call);
        if (to.error) return *to.error;
        const auto invite = to.entries->invites.find(me.id);
        if (invite == to.entries->invites.end()) return HttpReply::error(404, "trn_noInvite");
        const QString inviter = invite->second;
        // An unregistered invitee is charged and joined first; if join refuses, the invite stays
        // in place.
        if (!to.entries->players.contains(me.id))
            if (auto refused = join(me, to)) return *refused;
        to.entries->invites.erase(me.id);
        // Linked both ways, as Entries::remove and start expect.
        to.entries->partners[me.id] = inviter;
        to.entries->partners[inviter] = me.id;
        return HttpReply{200, state(me)};
    });
    add("POST", "/me/tournament/decline", true, [state, target](HttpCall& call) {
        Account& me = *call.account;
        const Target to = target(call);
        if (to.error) return *to.error;
        if (to.entries->invites.erase(me.id) == 0) return HttpReply::error(404, "trn_noInvite");
        return HttpReply{200, state(me)};
    });
    // Fails when the body is incomplete or the creator already has any event, started or not;
    // creating costs 50 diamonds.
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
        // Length after trimming, counted in QString units: 3 to 30.
        if (title.size() < 3 || title.size() > 30) return HttpReply::error(400, "trn_badTitle");
        // Any number from 10 to 500 passes; the stored fee is truncated, so 12.7 becomes 12.
        if (!fee.is_number() || fee.get<double>() < 10 || fee.get<double>() > 500)
            return HttpReply::error(400, "trn_badFee");
        if (!teams.is_number_integer() || (teams.get<int>() != 8 && teams.get<int>() != 16))
            return HttpReply::error(400, "trn_badTeams");
        // An unreadable date becomes 0, which then fails the time check.
        const qint64 at = startsAt.isValid() ? startsAt.toMSecsSinceEpoch() : 0;
        // The start must be 10 minutes to 7 days after now.
        if (at < now + 10 * 60000 || at > now + 7LL * 24 * 3600 * 1000)
            return HttpReply::error(400, "trn_badTime");
        if (me.diamonds() < 50) return HttpReply::error(402, "trn_insufficient");
        me.addDiamonds(-50);
        _tournament->events.push_back({_accounts.nextId("e"),
                                       title,
                                       me.id,
                                       static_cast<int>(fee.get<double>()),
                                       teams.get<int>(),
                                       at,
                                       {}});
        return HttpReply{200, state(me)};
    });
    // Only the creator's own event is found, so anyone else gets 404.
    add("POST", "/me/tournament/events/cancel", true, [this, state](HttpCall& call) {
        Account& me = *call.account;
        const std::string id = field(call.json, "event");
        auto& events = _tournament->events;
        const auto found = std::find_if(events.begin(), events.end(), [&](const auto& e) {
            return str(e.id) == id && e.creator == me.id;
        });
        if (found == events.end()) return HttpReply::error(404, "trn_badRequest");
        // Every entry fee goes back; the creation fee does not.
        for (const QString& player : found->entries.players)
            if (Account* account = _accounts.byId(player)) account->addDiamonds(found->entryFee);
        events.erase(found);
        return HttpReply{200, state(me)};
    });
}

}  // namespace vorlen::server
