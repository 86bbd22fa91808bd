#pragma once

#include <stdexcept>
#include <string>

#include "card.h"

namespace vorlen::test {

// The card a code names ("SA", "H10"); for tests that name their cards.
inline Card card(const char* code) {
    const auto named = cardFromCode(code);
    if (!named) throw std::invalid_argument(std::string("no card is named ") + code);
    return *named;
}

}  // namespace vorlen::test
