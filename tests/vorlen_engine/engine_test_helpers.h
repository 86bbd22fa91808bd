#pragma once

#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bidding.h"
#include "card.h"

namespace vorlen::test {

inline const Bid kCoeur = Bid::ofSuit(Suit::coeur);

// "C8 SJ SA" → the cards; unreadable codes fail loudly.
inline std::vector<Card> cards(std::string_view codes) {
    std::vector<Card> out;
    std::istringstream in{std::string(codes)};
    for (std::string code; in >> code;) out.push_back(cardFromCode(code).value());
    return out;
}

inline std::string codes(std::span<const Card> cards) {
    std::string out;
    for (const Card card : cards) out += (out.empty() ? "" : " ") + card.code();
    return out;
}

// A trick from "seat:code" words, lead first: "1:SA 2:S10 3:H7".
inline Trick trick(std::string_view played) {
    Trick out;
    std::istringstream in{std::string(played)};
    for (std::string word; in >> word;)
        out.push_back({cardFromCode(word.substr(2)).value(), word[0] - '0'});
    return out;
}

// The bidding after the given action codes, starting after the dealer.
inline BiddingState biddingAfter(int dealer, std::initializer_list<const char*> actions) {
    auto state = createBidding(dealer);
    for (const char* code : actions) applyBidAction(state, bidActionFromCode(code).value());
    return state;
}

}  // namespace vorlen::test
