/*
 * Builds fixed tournament states, brackets and an honour board, and registers entries that show
 * them without any server. registering() is the base from which registered(), invited() and
 * withEvents() are derived, and partnered() builds on registered(). playing() generates brackets
 * of any size, which finished() and partial() then reshape. Every entry makes a TournamentsScreen
 * the root through tournaments(), which passes a state or an error message to preview(); the
 * honour entries build the board's section or screen from honours(). Player names come from a
 * sixteen-entry table cycled by index.
 */
#include "tools/gallery/competition_pages.h"

#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/competition/honor_board_screen.h"
#include "app/ui/competition/honor_board_section.h"
#include "app/ui/competition/tournament_sheets.h"
#include "app/ui/competition/tournaments_screen.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_background.h"
#include "app/ui/kit/simple_top_bar.h"

namespace vorlen::gallery {

namespace {

// The names alternate Arabic and Latin script, so neighbouring seats and rows mix text directions.
const char16_t* const kNames[] = {
    u"أحمد ولد محمد",   u"Mariem Diallo", u"سيدي محمود",      u"Aminata Ba",
    u"الشيخ ولد أحمد",  u"Oumar Sow",     u"فاطمة بنت سيدي",  u"Khadija Kane",
    u"محمد الأمين",     u"Ibrahima Fall", u"عائشة منت أحمد",  u"Moussa Diop",
    u"يحيى ولد الطالب", u"Coumba Ndiaye", u"الحسن ولد الشيخ", u"Awa Sy"};

QString nameAt(int i) {
    // The index wraps at sixteen: nameAt(17) is the same name as nameAt(1).
    return QString::fromUtf16(kNames[i % 16]);
}

TournamentState registering() {
    TournamentState s;
    s.phase = QStringLiteral("registering");
    s.entryFee = 50;
    s.size = 8;
    s.pool = 250;
    s.endsInSeconds = 605;
    s.lastChampions = {{QStringLiteral("Mariem Diallo"), 200}, {nameAt(0), 200}};
    // Players 1 to 5 are listed, and player 2 alone has a partner, nameAt(3). An entry with an
    // empty name follows, so six entries in all for a size of 8.
    for (int i = 1; i < 6; ++i)
        s.players.append({nameAt(i), {}, false, i == 2 ? std::optional(nameAt(3)) : std::nullopt});
    s.players.append({QString(), {}, false, std::nullopt});
    return s;
}

TournamentState registered() {
    TournamentState s = registering();
    s.registered = true;
    // The user goes first with the flag set, making seven entries; partnered() relies on
    // players[0] being this entry.
    s.players.prepend({nameAt(0), {}, true, std::nullopt});
    return s;
}

TournamentState invited() {
    TournamentState s = registering();
    s.inviteFrom = nameAt(4);
    return s;
}

TournamentState partnered() {
    TournamentState s = registered();
    s.partner = nameAt(6);
    s.players[0].partner = nameAt(6);
    s.myTable = TournamentTable{QStringLiteral("CUP-7Q2"), 2};
    return s;
}

TournamentState withEvents() {
    TournamentState s = registering();
    s.lastChampions.clear();
    const EventView mine{.id = QStringLiteral("e1"),
                         .title = QStringLiteral("Coupe de Tevragh Zeina"),
                         .entryFee = 100,
                         .size = 16,
                         .players = 5,
                         .pool = 500,
                         .registered = true,
                         .startsInSeconds = 5430,
                         .creatorName = nameAt(0),
                         .mine = true};
    const EventView live{.id = QStringLiteral("e2"),
                         .title = QStringLiteral("بطولة رمضان"),
                         .entryFee = 20,
                         .size = 8,
                         .players = 16,
                         .pool = 320,
                         .phase = QStringLiteral("playing"),
                         .partner = nameAt(3)};
    const EventView open{.id = QStringLiteral("e3"),
                         .title = QStringLiteral("Tournoi du vendredi"),
                         .entryFee = 30,
                         .size = 8,
                         .players = 3,
                         .pool = 90,
                         .startsInSeconds = 59,
                         .inviteFrom = nameAt(5),
                         .creatorName = nameAt(5)};
    s.events = {mine, live, open};
    return s;
}

// A seat of the gallery's brackets: `you` for the user, every fifth a computer player.
BracketSeatView seatOf(int player, int you) {
    BracketSeatView seat;
    // Players 4, 9, 14, … are computer players; with the user at 0, the user's match has none.
    seat.bot = player % 5 == 4;
    seat.name = nameAt(player);
    seat.you = player == you;
    return seat;
}

// The match of `round` at `index` between the winners of two decided matches.
BracketMatchView winnersOf(const BracketMatchView& a, const BracketMatchView& b, int round,
                           int index) {
    BracketMatchView next;
    next.round = round;
    next.index = index;
    // Both matches must be decided: winnerTeam is dereferenced unchecked.
    const auto ta = a.team(*a.winnerTeam);
    const auto tb = b.team(*b.winnerTeam);
    // The seats alternate between the two winning teams: first of a, first of b, second of a,
    // second of b.
    next.seats = {ta[0], tb[0], ta[1], tb[1]};
    return next;
}

// The daily cup under way with `teams` teams: the first round decided but for `liveFirst`
// matches; the second round formed where both its matches are decided.
TournamentState playing(int teams, int liveFirst) {
    TournamentState s;
    s.phase = QStringLiteral("playing");
    s.size = teams;
    s.myTable = TournamentTable{QStringLiteral("CUP-7Q2"), 0};
    // Each match seats two teams of two: 8 teams give 4 first-round matches and 16 players.
    const int first = teams / 2;
    const int you = 0;
    for (int i = 0; i < first; ++i) {
        BracketMatchView match;
        match.round = 0;
        match.index = i;
        for (int seat = 0; seat < 4; ++seat) match.seats.append(seatOf(4 * i + seat, you));
        // The last liveFirst matches are live. For playing(8, 1) match 3 is live, and among 0 to 2
        // team 1 wins only match 2, since 2 % 3 == 2.
        if (i >= first - liveFirst) {
            match.live = true;
        } else {
            match.winnerTeam = i % 3 == 2 ? 1 : 0;
        }
        s.bracket.append(match);
    }
    // Matches 2i and 2i+1 feed the next round's match i. For playing(8, 1) pair (0, 1) forms index
    // 0 and pair (2, 3) is skipped because match 3 is live. For playing(16, 2) pairs 0 to 2 form
    // and pair 3 is skipped.
    for (int i = 0; i < first / 2; ++i) {
        const BracketMatchView& a = s.bracket[2 * i];
        const BracketMatchView& b = s.bracket[2 * i + 1];
        if (!a.winnerTeam || !b.winnerTeam) continue;
        BracketMatchView next = winnersOf(a, b, 1, i);
        // Only the first second-round match is shown as being played.
        next.live = i == 0;
        s.bracket.append(next);
    }
    return s;
}

// Eight teams played to the end: the final won by the user's side.
TournamentState finished() {
    TournamentState s = playing(8, 0);
    s.bracket[0].live = false;
    s.bracket[0].winnerTeam = 0;
    // playing(8, 0) already formed both semi-finals, live and undecided; they are dropped and
    // rebuilt below with their winners set.
    s.bracket.removeIf([](const BracketMatchView& m) { return m.round > 0; });
    for (int i = 0; i < 2; ++i) {
        BracketMatchView semi = winnersOf(s.bracket[2 * i], s.bracket[2 * i + 1], 1, i);
        semi.winnerTeam = 0;
        s.bracket.append(semi);
    }
    BracketMatchView final;
    final.round = 2;
    // Bracket entries 4 and 5 are the semi-finals just appended, and team 0 won both. Match 2 was
    // won by team 1, so the second semi-final holds that team.
    final.seats = {s.bracket[4].team(0)[0], s.bracket[5].team(0)[0], s.bracket[4].team(0)[1],
                   s.bracket[5].team(0)[1]};
    final.winnerTeam = 0;
    s.bracket.append(final);
    // Received out of order: drawn by index all the same.
    std::swap(s.bracket[1], s.bracket[3]);
    return s;
}

// Only the user's match of a round of sixteen teams, and the next round's progress.
TournamentState partial() {
    TournamentState s = playing(16, 0);
    // playing(16, 0) decides all eight first-round matches; only match 0, where the user sits, is
    // kept.
    s.bracket = {s.bracket[0]};
    s.roundsInfo = {{0, 8, 8, 3}, {1, 4, 2, 0}};
    return s;
}

TournamentsScreen* tournaments(AppFrame& f, std::optional<TournamentState> state,
                               std::optional<QString> error = {}) {
    auto* screen = new TournamentsScreen(f.scope(), std::chrono::seconds(3));
    f.navigator().setRoot(screen);
    // With neither a state nor an error, preview is not called at all, which gives the signed-out
    // picture. The loading entry calls preview(std::nullopt) itself afterwards.
    if (state || error) screen->preview(std::move(state), std::move(error));
    return screen;
}

HonorsBoard honours() {
    // Ranks run from 1 to count, with ids and names taken from `from`. Scores fall linearly with
    // integer division: rowsOf(0, 42, 5) gives 42, 33, 25, 16, 8.
    auto rowsOf = [](int from, qint64 top, int count) {
        QList<HonorRow> rows;
        for (int i = 0; i < count; ++i)
            rows.append({i + 1,
                         QStringLiteral("u%1").arg(from + i),
                         nameAt(from + i),
                         {},
                         top * (count - i) / count});
        return rows;
    };
    HonorsBoard board;
    // The second category has no rows, so the board also shows an empty category next to the
    // filled ones.
    board.categories = {
        {QStringLiteral("wins"), tr2(u"Victoires", u"الانتصارات"),
         QStringLiteral("🏆 Champion de la semaine"), tr2(u"victoires", u"فوز"), rowsOf(0, 42, 5)},
        {QStringLiteral("empty"),
         tr2(u"Fouja", u"الفوجة"),
         QStringLiteral("🕵 Détective"),
         QStringLiteral("×"),
         {}},
        {QStringLiteral("gifts"), tr2(u"Générosité", u"الكرم"), QStringLiteral("🎁 Généreux"),
         QStringLiteral("💎"), rowsOf(5, 860, 4)},
        {QStringLiteral("coinche"), tr2(u"Coinches", u"الكونتر"), QStringLiteral("⚡ Audacieux"),
         QStringLiteral("×"), rowsOf(9, 17, 3)},
        {QStringLiteral("streak"), tr2(u"Série", u"السلسلة"), QStringLiteral("🔥 Inarrêtable"),
         tr2(u"parties", u"مباراة"), rowsOf(12, 11, 3)},
    };
    // A second rank 1 (a tie) stands out too.
    board.categories[0].entries[1].rank = 1;
    return board;
}

// The section as the home screen shows it: on a page, below a little space.
void honourSection(AppFrame& f) {
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(14, 40, 14, 14);
    auto* section = new HonorBoardSection;
    column->addWidget(section);
    column->addStretch(1);
    f.navigator().setRoot(page);
    // The board is given after the section is in the page and the page is the root.
    section->setBoard(honours());
}

}  // namespace

void addCompetitionPages(std::vector<Entry>& entries) {
    entries.push_back({"tournaments_signed_out", [](AppFrame& f) { tournaments(f, {}); }});
    entries.push_back(
        {"tournaments_loading", [](AppFrame& f) { tournaments(f, {})->preview(std::nullopt); }});
    entries.push_back(
        {"tournaments_error", [](AppFrame& f) {
             tournaments(f, {}, tr2(u"Connexion au serveur impossible", u"تعذّر الاتصال بالخادم"));
         }});
    entries.push_back(
        {"tournaments_registration", [](AppFrame& f) { tournaments(f, registering()); }});
    entries.push_back(
        {"tournaments_registered", [](AppFrame& f) { tournaments(f, registered()); }});
    entries.push_back({"tournaments_invited", [](AppFrame& f) { tournaments(f, invited()); }});
    entries.push_back({"tournaments_partnered", [](AppFrame& f) { tournaments(f, partnered()); }});
    entries.push_back({"tournaments_events", [](AppFrame& f) { tournaments(f, withEvents()); }});
    entries.push_back({"tournaments_create_sheet", [](AppFrame& f) {
                           tournaments(f, withEvents());
                           openCreateEventSheet(f.navigator());
                       }});
    entries.push_back({"tournaments_partner_sheet", [](AppFrame& f) {
                           tournaments(f, registered());
                           QList<FriendPlayer> friends;
                           for (int i = 1; i < 5; ++i)
                               friends.append({QStringLiteral("u%1").arg(i), {}, nameAt(i)});
                           // A fifth friend with an empty display name.
                           friends.append({QStringLiteral("u9"), {}, QString()});
                           pickPartnerSheet(f.navigator(), friends);
                       }});
    entries.push_back({"tournaments_partner_sheet_empty", [](AppFrame& f) {
                           tournaments(f, registered());
                           // No friends at all, for the sheet's empty state.
                           pickPartnerSheet(f.navigator(), {});
                       }});
    entries.push_back(
        {"tournaments_bracket_8", [](AppFrame& f) { tournaments(f, playing(8, 1)); }});
    entries.push_back(
        {"tournaments_bracket_16", [](AppFrame& f) { tournaments(f, playing(16, 2)); }});
    entries.push_back(
        {"tournaments_bracket_32", [](AppFrame& f) { tournaments(f, playing(32, 6)); }});
    entries.push_back(
        {"tournaments_bracket_partial", [](AppFrame& f) { tournaments(f, partial()); }});
    entries.push_back(
        {"tournaments_bracket_final", [](AppFrame& f) { tournaments(f, finished()); }});
    entries.push_back({"honor_section", honourSection});
    entries.push_back({"honor_board", [](AppFrame& f) {
                           f.navigator().setRoot(new HonorBoardScreen(f.scope(), honours()));
                       }});
    entries.push_back({"honor_board_empty", [](AppFrame& f) {
                           // A default board with no categories, for the screen's empty state.
                           f.navigator().setRoot(new HonorBoardScreen(f.scope(), {}));
                       }});
}

}  // namespace vorlen::gallery
