#pragma once

#include "card.h"

namespace vorlen::test {

// The card a code names ("SA", "H10"); for tests that name their cards.
inline Card card(const char* code) {
    return *cardFromCode(code);
}

}  // namespace vorlen::test
