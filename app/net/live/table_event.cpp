/*
 * Turns one decoded frame object into a TableEvent by first checking for a server error and then
 * picking a reader by the "phase" word. kKinds maps each event word to a reader stored as one
 * function-pointer type. The as template adapts readers with or without a language argument, and
 * constant builds the empty events. All snapshot words go to gameEvent. Each reader builds its
 * record from the strict helpers, so the first bad key throws DecodeError and no partial event is
 * returned.
 */
#include "app/net/live/table_event.h"

#include <array>
#include <stdexcept>
#include <type_traits>

#include "app/l10n/app_localizations.h"
#include "app/net/live/strict_reading.h"

namespace vorlen {
namespace {

using namespace strict;

// Hands the rank member, or nullptr when it is absent or null, to readPlayerRankView.
std::optional<PlayerRankView> rankOf(const Json& object) {
    return readPlayerRankView(member(object, "rank"));
}

// A snapshot seat counts as connected when the key is missing, matching the SeatIdentity default.
SeatIdentity seatIdentity(const Json& o) {
    return {.seat = requiredInt(o, "seat"),
            .playerId = textOr(o, "playerId"),
            .name = nameOr(o, "name"),
            .avatar = textOr(o, "avatar"),
            .vip = flagOr(o, "vip"),
            .ai = flagOr(o, "ai"),
            .connected = flagOr(o, "connected", true),
            .rank = rankOf(o)};
}

// Unlike a snapshot seat, a lobby seat is disconnected unless told otherwise, and playerId and
// name stay nullopt when missing rather than becoming empty text.
LobbySeat lobbySeat(const Json& o) {
    return {.seat = requiredInt(o, "seat"),
            .ai = flagOr(o, "ai"),
            .playerId = optionalText(o, "playerId"),
            .name = optionalName(o, "name"),
            .avatar = textOr(o, "avatar"),
            .connected = flagOr(o, "connected", false),
            .vip = flagOr(o, "vip"),
            .aiLevel = optionalText(o, "aiLevel"),
            .rank = rankOf(o)};
}

TrickCard trickCard(const Json& o) {
    return {.seat = requiredInt(o, "seat"), .card = requiredText(o, "card")};
}

LegalBid legalBid(const Json& o) {
    return {.kind = requiredText(o, "kind"), .bid = optionalText(o, "bid")};
}

std::optional<RoundResultView> roundResult(const Json& o) {
    const Json* result = optionalObject(o, "roundResult");
    if (!result) return std::nullopt;
    std::optional<bool> proven;
    // proven has three states: nullopt when the key is absent or null, otherwise the boolean, with
    // flagOr still rejecting any other type.
    if (member(*result, "proven")) proven = flagOr(*result, "proven");
    return RoundResultView{.us = requiredInt(*result, "us"),
                           .them = requiredInt(*result, "them"),
                           .reason = requiredText(*result, "reason"),
                           .proven = proven};
}

std::optional<QList<QList<QString>>> revealedHands(const Json& o) {
    // Absent gives nullopt, while an empty list gives an empty list of hands, so the two stay
    // distinguishable.
    const Json* list = optionalList(o, "revealedHands");
    if (!list) return std::nullopt;
    QList<QList<QString>> hands;
    hands.reserve(static_cast<qsizetype>(list->size()));
    for (const Json& hand : *list) hands.append(textListValue(hand, "revealedHands"));
    return hands;
}

std::optional<MatchInsights> insights(const Json& o) {
    const Json* value = optionalObject(o, "insights");
    if (!value) return std::nullopt;
    // Only std::invalid_argument from MatchInsights::fromJson becomes a DecodeError on the
    // insights key; any other exception passes through.
    try {
        return MatchInsights::fromJson(*value);
    } catch (const std::invalid_argument&) {
        throw DecodeError("insights", "match insights");
    }
}

GameEvent gameEvent(const Json& o) {
    // Only phase and seat are required; every other member falls back to zero, false, an empty
    // list or nullopt. Members are read in this order, so the first bad one decides which key the
    // error names.
    GameEvent e;
    e.phase = requiredText(o, "phase");
    e.seat = requiredInt(o, "seat");
    e.myHand = textList(o, "myHand");
    e.handCounts = intList(o, "handCounts");
    e.usScore = intOr(o, "usScore");
    e.themScore = intOr(o, "themScore");
    e.dealerSeat = intOr(o, "dealerSeat");
    e.bid = optionalText(o, "bid");
    e.bidderSeat = optionalInt(o, "bidderSeat");
    e.akwins = flagOr(o, "akwins");
    e.turn = intOr(o, "turn");
    e.trick = objectList(o, "trick", trickCard);
    e.yourTurn = flagOr(o, "yourTurn");
    e.legalCards = textList(o, "legalCards");
    e.legalBids = objectList(o, "legalBids", legalBid);
    e.roundResult = roundResult(o);
    e.matchOver = flagOr(o, "matchOver");
    e.matchWinner = optionalInt(o, "matchWinner");
    e.canAccuseFouja = flagOr(o, "canAccuseFouja");
    e.foujaClaimBy = optionalInt(o, "foujaClaimBy");
    e.watchers = optionalInt(o, "watchers");
    e.revealedHands = revealedHands(o);
    e.players = objectList(o, "players", seatIdentity);
    e.insights = insights(o);
    flagOr(o, "spectator");  // validated only
    return e;
}

LobbyEvent lobbyEvent(const Json& o) {
    requiredText(o, "tableId");  // validated only
    // objectList alone would give an empty list for a missing seats key, so presence is checked
    // first; a present non-list still fails inside objectList.
    if (!member(o, "seats")) throw DecodeError("seats", "a list");
    return {.code = optionalText(o, "code"),
            .seats = objectList(o, "seats", lobbySeat),
            .you = optionalInt(o, "you"),
            .searching = flagOr(o, "searching"),
            .vipRoom = flagOr(o, "vipRoom")};
}

RatingEvent ratingEvent(const Json& o) {
    return {
        .rating = requiredInt(o, "rating"), .delta = requiredInt(o, "delta"), .rank = rankOf(o)};
}

ReactionEvent reactionEvent(const Json& o) {
    return {.seat = requiredInt(o, "seat"), .emoji = requiredText(o, "emoji")};
}

ChatEvent chatEvent(const Json& o) {
    return {.seat = requiredInt(o, "seat"),
            .phrase = optionalText(o, "phrase"),
            .text = optionalText(o, "text")};
}

GiftEvent giftEvent(const Json& o) {
    return {.from = requiredInt(o, "from"),
            .to = requiredInt(o, "to"),
            .gift = requiredText(o, "gift")};
}

InviteEvent inviteEvent(const Json& o, const AppLocalizations& language) {
    // Static so the reference taken below outlives this call; with no from object, every sender
    // field takes its fallback.
    static const Json kNobody = Json::object();
    const Json* fromMember = optionalObject(o, "from");
    const Json& from = fromMember ? *fromMember : kNobody;
    textOr(from, "id");   // validated only
    textOr(from, "tag");  // validated only
    // The fallback name follows the language at the moment the frame is read.
    return {.displayName = nameOr(from, "displayName", tr2(language, u"Votre ami", u"صديقك")),
            .avatarUrl = textOr(from, "avatarUrl"),
            .code = textOr(o, "code"),
            .seat = intOr(o, "seat")};
}

InviteSentEvent inviteSentEvent(const Json& o) {
    return {.playerId = textOr(o, "playerId"), .seat = intOr(o, "seat")};
}

WatchersEvent watchersEvent(const Json& o) {
    return {.count = intOr(o, "count")};
}

SpectatorGiftEvent spectatorGiftEvent(const Json& o) {
    flagOr(o, "vip");  // validated only
    return {.name = nameOr(o, "name"), .to = intOr(o, "to"), .gift = textOr(o, "gift")};
}

using EventReader = TableEvent (*)(const Json&, const AppLocalizations&);

template <auto read>
TableEvent as(const Json& o, const AppLocalizations& language) {
    // Chooses the call shape at compile time, so readers that ignore the language need no unused
    // parameter and all fit EventReader; the returned record converts into the variant.
    if constexpr (std::is_invocable_v<decltype(read), const Json&, const AppLocalizations&>) {
        return read(o, language);
    } else {
        return read(o);
    }
}

template <typename Constant>
TableEvent constant(const Json&, const AppLocalizations&) {
    return Constant{};
}

// Matched in this order against "phase"; the snapshot phases come after.
constexpr std::array<std::pair<std::string_view, EventReader>, 11> kKinds{{
    {"lobby", as<lobbyEvent>},
    {"rating", as<ratingEvent>},
    {"reaction", as<reactionEvent>},
    {"chat", as<chatEvent>},
    {"gift", as<giftEvent>},
    {"invite", as<inviteEvent>},
    {"inviteSent", as<inviteSentEvent>},
    {"inviteReward", constant<InviteRewardEvent>},
    {"watchers", as<watchersEvent>},
    {"spectatorGift", as<spectatorGiftEvent>},
    {"spectateEnd", constant<SpectateEndEvent>},
}};

// Every snapshot phase is read by gameEvent, which keeps the word in phase.
constexpr std::array<std::string_view, 3> kSnapshotPhases{"bidding", "playing", "done"};

}  // namespace

TableEvent parseTableEvent(const Json& object, const AppLocalizations& language) {
    if (!object.is_object()) throw DecodeError("frame", "an object");
    // An error wins over any phase: {"error":"full","phase":"lobby"} gives ServerError with
    // "full", while a non-string error is ignored and the frame is read by its phase.
    if (const Json* error = member(object, "error"); error && error->is_string()) {
        return ServerError{textOr(object, "error")};
    }
    const Json* phase = member(object, "phase");
    // A frame without a textual phase is not an error but an UnknownEvent.
    if (!phase || !phase->is_string()) return UnknownEvent{};
    const std::string& word = phase->get_ref<const std::string&>();
    // Exact, case-sensitive comparison; the first matching name picks the reader.
    for (const auto& [name, read] : kKinds) {
        if (word == name) return read(object, language);
    }
    for (const auto name : kSnapshotPhases) {
        if (word == name) return gameEvent(object);
    }
    return UnknownEvent{};
}

}  // namespace vorlen
