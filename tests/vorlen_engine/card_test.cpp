/*
 * Tests the text codes of cards, contracts and bid actions, and reading them back. buildDeck must
 * give 32 distinct cards whose index matches their position, and every code must survive a write
 * and read round trip. The readers return an empty optional for unreadable text. The tests also
 * check equality rules, hashing through an unordered_set, and the stream output of the enums.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <unordered_set>

#include "bid.h"
#include "card.h"

namespace vorlen {
namespace {

TEST(Card, DeckOrderAndCodes) {
    // Suits come in the order T, C, H, S, with ranks 7 to A inside each suit, so deck[8] starts
    // the second suit.
    const auto deck = buildDeck();
    ASSERT_EQ(deck.size(), 32u);
    EXPECT_EQ(deck[0].code(), "T7");
    EXPECT_EQ(deck[7].code(), "TA");
    EXPECT_EQ(deck[8].code(), "C7");
    EXPECT_EQ(deck[31].code(), "SA");
    std::set<std::string> codes;
    // Needs a std::hash<Card>; 32 entries mean no two cards compare equal.
    std::unordered_set<Card> cards;
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(deck[i].index(), i);
        codes.insert(deck[i].code());
        cards.insert(deck[i]);
        // Reading the code back must give the same card.
        EXPECT_EQ(cardFromCode(deck[i].code()), deck[i]);
    }
    EXPECT_EQ(codes.size(), 32u);
    EXPECT_EQ(cards.size(), 32u);
}

TEST(Card, CodesOfNamedCardsAndReadingBack) {
    EXPECT_EQ((Card{Suit::trefle, Rank::r7}).code(), "T7");
    // The ten is written "10", so a code has two or three characters.
    EXPECT_EQ((Card{Suit::coeur, Rank::r10}).code(), "H10");
    EXPECT_EQ((Card{Suit::pique, Rank::J}).code(), "SJ");
    EXPECT_EQ((Card{Suit::carreau, Rank::A}).code(), "CA");
    EXPECT_EQ(cardFromCode("H10"), (Card{Suit::coeur, Rank::r10}));
    // Covers an empty code, a lone suit, an unknown suit, an unknown rank, a rank that is too
    // long, lower case and an inner space.
    for (const char* bad : {"", "H", "X7", "H1", "H100", "h10", "T 7"})
        EXPECT_FALSE(cardFromCode(bad)) << bad;
    EXPECT_EQ(suitName(Suit::coeur), "coeur");
    EXPECT_EQ(suitFromName("pique"), Suit::pique);
    EXPECT_FALSE(suitFromName("spade"));
}

TEST(Card, EqualityIsByValue) {
    EXPECT_EQ((Card{Suit::pique, Rank::Q}), *cardFromCode("SQ"));
    EXPECT_NE((Card{Suit::pique, Rank::Q}), (Card{Suit::coeur, Rank::Q}));
}

TEST(Bid, CodesOfContractsAndActions) {
    const Bid coeur = Bid::ofSuit(Suit::coeur);
    EXPECT_EQ(coeur.code(), "H");
    EXPECT_EQ(BidAction::make(coeur).code(), "BH");
    EXPECT_EQ(BidAction::make(Bid::ofSuit(Suit::trefle)).code(), "BT");
    EXPECT_EQ(Bid::sans().code(), "N");
    EXPECT_EQ(BidAction::make(Bid::sans()).code(), "BN");
    EXPECT_EQ(Bid::tout().code(), "A");
    EXPECT_EQ(BidAction::make(Bid::tout()).code(), "BA");
    EXPECT_EQ(BidAction::pass().code(), "P");
    EXPECT_EQ(BidAction::akwins().code(), "K");
}

TEST(Bid, ReadingCodesAndNames) {
    for (const char* code : {"T", "C", "H", "S", "N", "A"})
        EXPECT_EQ(bidFromCode(code)->code(), code);
    for (const char* code : {"P", "K", "BT", "BC", "BH", "BS", "BN", "BA"})
        EXPECT_EQ(bidActionFromCode(code)->code(), code);
    // Every bad code must be refused by both readers.
    for (const char* bad : {"", "X", "HH", "B", "BX", "PP"}) {
        EXPECT_FALSE(bidFromCode(bad)) << bad;
        EXPECT_FALSE(bidActionFromCode(bad)) << bad;
    }
    EXPECT_EQ(bidFromName("sans"), Bid::sans());
    EXPECT_EQ(bidFromName("tout"), Bid::tout());
    EXPECT_EQ(bidFromName("carreau"), Bid::ofSuit(Suit::carreau));
    // Names and codes are separate: "N" is a code, not a name.
    EXPECT_FALSE(bidFromName("N"));
}

TEST(Bid, EqualityIgnoresTheSuitOutsideSuitContracts) {
    // The suit stored in a sans bid is ignored, and so is the bid stored in a pass action.
    EXPECT_EQ((Bid{BidType::sans, Suit::pique}), Bid::sans());
    EXPECT_NE(Bid::ofSuit(Suit::pique), Bid::ofSuit(Suit::coeur));
    EXPECT_EQ((BidAction{BidKind::pass, Bid::tout()}), BidAction::pass());
    EXPECT_NE(BidAction::make(Bid::sans()), BidAction::make(Bid::tout()));
}

TEST(Bid, DebugTextIsTypeDotValue) {
    std::ostringstream out;
    // Enums print as their type name, a dot and the value name.
    out << BidType::suit << ' ' << BidKind::akwins;
    EXPECT_EQ(out.str(), "BidType.suit BidKind.akwins");
}

}  // namespace
}  // namespace vorlen
