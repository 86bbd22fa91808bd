#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "card.h"

namespace vorlen {

// A list of at most 32 cards held inline: a hand, a deal or a set of legal plays never
// allocates, and copying one is a 66-byte copy.
class CardList {
public:
    using value_type = Card;
    using size_type = std::size_t;
    using iterator = Card*;
    using const_iterator = const Card*;

    static constexpr size_type kCapacity = kDeckSize;

    constexpr CardList() = default;
    constexpr CardList(std::initializer_list<Card> cards) { append(cards); }
    constexpr explicit CardList(std::span<const Card> cards) { append(cards); }

    constexpr void push_back(Card card) {
        if (_size == kCapacity) throw std::length_error("a card list holds at most 32 cards");
        _cards[_size++] = card;
    }
    constexpr void append(std::span<const Card> cards) {
        if (cards.size() > kCapacity - _size)
            throw std::length_error("a card list holds at most 32 cards");
        // A local count: _size is a byte, which may alias the cards, so the compiler would
        // reload it on every store.
        std::size_t n = _size;
        for (const Card card : cards) _cards[n++] = card;
        _size = static_cast<std::uint8_t>(n);
    }
    // Appends the cards that satisfy the test, in order. Branch-free: the suit tests of a hand
    // are unpredictable, and this runs for every card played.
    template <class Test>
    constexpr void appendWhere(std::span<const Card> cards, Test test) {
        if (cards.size() > kCapacity - _size)
            throw std::length_error("a card list holds at most 32 cards");
        std::size_t n = _size;
        for (const Card card : cards) {
            _cards[n] = card;
            n += test(card) ? 1 : 0;
        }
        _size = static_cast<std::uint8_t>(n);
    }
    constexpr iterator erase(const_iterator at) {
        const auto i = at - begin();
        std::copy(begin() + i + 1, end(), begin() + i);
        --_size;
        return begin() + i;
    }
    // Removes the first copy of the card; false when the list does not hold it.
    constexpr bool remove(Card card) {
        const auto at = std::find(begin(), end(), card);
        if (at == end()) return false;
        erase(at);
        return true;
    }
    constexpr bool contains(Card card) const { return std::find(begin(), end(), card) != end(); }
    constexpr void clear() { _size = 0; }

    constexpr size_type size() const { return _size; }
    constexpr bool empty() const { return _size == 0; }
    constexpr Card* data() { return _cards.data(); }
    constexpr const Card* data() const { return _cards.data(); }
    constexpr iterator begin() { return data(); }
    constexpr iterator end() { return data() + _size; }
    constexpr const_iterator begin() const { return data(); }
    constexpr const_iterator end() const { return data() + _size; }
    constexpr Card& operator[](size_type i) { return _cards[i]; }
    constexpr Card operator[](size_type i) const { return _cards[i]; }
    constexpr Card front() const { return _cards[0]; }
    constexpr Card back() const { return _cards[_size - 1]; }

    friend constexpr bool operator==(const CardList& a, const CardList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<Card, kCapacity> _cards{};
    std::uint8_t _size = 0;
};

}  // namespace vorlen
