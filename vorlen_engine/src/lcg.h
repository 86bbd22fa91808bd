#pragma once

#include <cstdint>

namespace vorlen {

// The match generator: a 32-bit linear congruential generator. Every deal and every random
// decision of an offline match comes from one of these, so its arithmetic must never change.
struct Lcg {
    std::uint32_t state;

    // Only the low 32 bits of the seed count.
    explicit constexpr Lcg(std::int64_t seed) : state(static_cast<std::uint32_t>(seed)) {}

    // Advances the state and returns it scaled into [0, 1).
    constexpr double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state) / 4294967296.0;
    }

    // floor(next() * n) for 0 < n <= 2^31, computed in integers: the same value, since the
    // double product of a 32-bit state and n is exact, without the round trip through double.
    constexpr int below(int n) {
        next();
        return static_cast<int>(
            (static_cast<std::uint64_t>(state) * static_cast<std::uint32_t>(n)) >> 32);
    }
};

}  // namespace vorlen
