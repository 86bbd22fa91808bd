#pragma once

#include <QString>

namespace vorlen {

// Unicode direction marks used around text of mixed direction.
inline constexpr QChar kFirstStrongIsolate = QChar(0x2068);
inline constexpr QChar kLeftToRightIsolate = QChar(0x2066);
inline constexpr QChar kPopDirectionalIsolate = QChar(0x2069);
inline constexpr QChar kRightToLeftMark = QChar(0x200F);

// A name or other outside text inserted into a sentence, kept from reordering its neighbours.
inline QString isolate(const QString& text) {
    return kFirstStrongIsolate + text + kPopDirectionalIsolate;
}

// A number, code or tag that must read left to right inside right-to-left text.
inline QString ltrIsolate(const QString& text) {
    return kLeftToRightIsolate + text + kPopDirectionalIsolate;
}

// A right-to-left label that begins with an isolate would otherwise take its direction from
// what follows; the mark fixes it as right to left.
inline QString rtlStart(const QString& text) {
    return kRightToLeftMark + text;
}

}  // namespace vorlen
