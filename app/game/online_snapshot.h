#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <vector>

#include "app/net/live/table_event.h"
#include "bid.h"
#include "card.h"

namespace vorlen {

// Readers of a table snapshot's wire codes.

std::optional<Card> cardOfCode(const QString& code);
// The cards of a list of codes; a code that is not a card is left out.
std::vector<Card> cardsOfCodes(const QList<QString>& codes);
// The snapshot's contract; nothing before the first bid or for a code that is not a contract.
std::optional<Bid> contractOf(const GameEvent& snapshot);

// Every card and contract code of the snapshot (hand, trick, legal cards, revealed hands,
// contract) names a real card or contract, so the table can show it.
bool hasReadableCodes(const GameEvent& snapshot);

}  // namespace vorlen
