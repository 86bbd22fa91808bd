/*
 * Reads the string codes of a table snapshot as cards and a contract, and checks that every code
 * of a snapshot reads. cardOfCode is the card reader used by the rest: cardsOfCodes skips
 * failures, and hasReadableCodes rejects the snapshot at the first failure.
 */
#include "app/game/online_snapshot.h"

#include <algorithm>

namespace vorlen {

std::optional<Card> cardOfCode(const QString& code) {
    // A code longer than three characters is refused before conversion, so cardFromCode never sees
    // long input.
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
    // Only a one-character bid code reaches bidFromCode; an absent or longer code gives nothing.
    if (!snapshot.bid || snapshot.bid->size() != 1) return std::nullopt;
    return bidFromCode(snapshot.bid->toStdString());
}

bool hasReadableCodes(const GameEvent& snapshot) {
    const auto allCards = [](const QList<QString>& codes) {
        return std::all_of(codes.begin(), codes.end(),
                           [](const QString& code) { return cardOfCode(code).has_value(); });
    };
    // An absent bid passes this check, but a present bid that does not read fails it.
    if (snapshot.bid && !contractOf(snapshot)) return false;
    if (!allCards(snapshot.myHand) || !allCards(snapshot.legalCards)) return false;
    for (const TrickCard& played : snapshot.trick)
        if (!cardOfCode(played.card)) return false;
    if (snapshot.revealedHands)
        for (const QList<QString>& hand : *snapshot.revealedHands)
            if (!allCards(hand)) return false;
    return true;
}

}  // namespace vorlen
