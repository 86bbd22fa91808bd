#pragma once

#include <QtGlobal>

namespace vorlen {

// A small deterministic generator (SplitMix64): the same numbers for a seed on every platform,
// unlike the standard distributions.
class SeededRandom {
public:
    explicit SeededRandom(quint64 seed) : _state(seed) {}

    // Uniform in [0, 1).
    double uniform() {
        _state += 0x9E3779B97F4A7C15ULL;
        quint64 z = _state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }
    double between(double low, double high) { return low + (high - low) * uniform(); }

private:
    quint64 _state;
};

}  // namespace vorlen
