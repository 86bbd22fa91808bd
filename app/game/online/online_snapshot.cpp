/*
 * Reads the codes in a server snapshot and checks them before the table shows it. cardOfCode
 * rejects over-long codes before parsing them, cardsOfCodes leaves out codes that do not parse,
 * and contractOf accepts only one-character contract codes. snapshotFault walks every code, seat,
 * count and list length and returns a fixed message for the first problem it finds, or null, so
 * the view code can use the snapshot's seats and cards as they stand.
 */
#include "app/game/online/online_snapshot.h"

#include <algorithm>

#include "deck.h"

namespace vorlen {
namespace {

// Cards in one full hand, eight with four seats.
constexpr int kHandCards = kDeckSize / kSeatCount;

bool isOptionalSeat(const std::optional<int>& seat) {
    return !seat || isSeat(*seat);
}

bool allCards(const QList<QString>& codes) {
    return std::all_of(codes.begin(), codes.end(),
                       [](const QString& code) { return cardOfCode(code).has_value(); });
}

bool isHand(const QList<QString>& codes) {
    return codes.size() <= kHandCards && allCards(codes);
}

}  // namespace

std::optional<Card> cardOfCode(const QString& code) {
    // Long strings from the wire are refused before being copied to std::string and parsed.
    if (code.size() > 3) return std::nullopt;
    return cardFromCode(code.toStdString());
}

std::vector<Card> cardsOfCodes(const QList<QString>& codes) {
    std::vector<Card> cards;
    cards.reserve(codes.size());
    for (const QString& code : codes)
        if (const auto card = cardOfCode(code)) cards.push_back(*card);
    return cards;
}

std::optional<Bid> contractOf(const GameEvent& snapshot) {
    // A contract code is a single character, so anything longer or shorter is no contract.
    if (!snapshot.bid || snapshot.bid->size() != 1) return std::nullopt;
    return bidFromCode(snapshot.bid->toStdString());
}

const char* snapshotFault(const GameEvent& snapshot) {
    // A missing contract is allowed; only one that is present and unknown is a fault.
    if (snapshot.bid && !contractOf(snapshot)) return "the contract code is unknown";
    // Counts first: a hostile hand may be long, and its codes are only read once it fits.
    if (snapshot.myHand.size() > kHandCards || snapshot.legalCards.size() > kHandCards)
        return "more cards than a hand holds";
    if (!allCards(snapshot.myHand) || !allCards(snapshot.legalCards))
        return "a card code is unknown";
    if (snapshot.trick.size() > kSeatCount) return "more cards in the trick than seats";
    for (const TrickCard& played : snapshot.trick) {
        if (!cardOfCode(played.card)) return "a card code is unknown";
        if (!isSeat(played.seat)) return "a seat is out of range";
    }
    if (snapshot.revealedHands) {
        if (snapshot.revealedHands->size() > kSeatCount) return "more hands than seats";
        for (const QList<QString>& hand : *snapshot.revealedHands)
            if (!isHand(hand)) return "a shown hand is not a hand";
    }
    if (snapshot.handCounts.size() > kSeatCount) return "more hand counts than seats";
    for (const int count : snapshot.handCounts)
        if (count < 0 || count > kHandCards) return "a hand count is out of range";
    // A negative seat is the viewer without one; above the last seat it is nobody.
    if (snapshot.seat >= kSeatCount) return "a seat is out of range";
    if (!isSeat(snapshot.dealerSeat) || !isSeat(snapshot.turn) ||
        !isOptionalSeat(snapshot.bidderSeat) || !isOptionalSeat(snapshot.foujaClaimBy))
        return "a seat is out of range";
    if (snapshot.players.size() > kSeatCount) return "more players than seats";
    for (const SeatIdentity& player : snapshot.players)
        if (!isSeat(player.seat)) return "a seat is out of range";
    return nullptr;
}

}  // namespace vorlen
