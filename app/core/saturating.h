#pragma once

#include <QtGlobal>

#include <limits>

namespace vorlen {

// Arithmetic on numbers from outside (a server, a file): a result beyond the 64-bit range stops
// at its end instead of overflowing.
constexpr qint64 saturatingSub(qint64 a, qint64 b) {
    qint64 result = 0;
    if (!__builtin_sub_overflow(a, b, &result)) return result;
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

constexpr qint64 saturatingMul(qint64 a, qint64 b) {
    qint64 result = 0;
    if (!__builtin_mul_overflow(a, b, &result)) return result;
    return (a < 0) == (b < 0) ? std::numeric_limits<qint64>::max()
                              : std::numeric_limits<qint64>::min();
}

}  // namespace vorlen
