#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <vector>

#include "app/net/live/table_event.h"
#include "bid.h"
#include "card.h"
#include "deck.h"

namespace vorlen {

// Readers of a table snapshot's wire codes.

// Whether a seat number from the wire names one of the table's seats.
constexpr bool isSeat(int seat) {
    return seat >= 0 && seat < kSeatCount;
}

std::optional<Card> cardOfCode(const QString& code);
// The cards of a list of codes; a code that is not a card is left out.
std::vector<Card> cardsOfCodes(const QList<QString>& codes);
// The snapshot's contract; nothing before the first bid or for a code that is not a contract.
std::optional<Bid> contractOf(const GameEvent& snapshot);

// Why the table cannot show a snapshot, nothing (null) when it can: every card and contract code
// (hand, trick, legal cards, revealed hands, contract) must name a real card or contract, and
// every seat, hand and count must lie within the game (four seats, eight cards a hand).
const char* snapshotFault(const GameEvent& snapshot);

}  // namespace vorlen
