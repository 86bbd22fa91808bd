#include "app/ui/profile/country_flag.h"

namespace vorlen {

QString countryFlag(const QString& code) {
    if (code.size() != 2) return code;
    const QString upper = code.toUpper();
    if (upper.size() != 2) return code;  // "ß" upper-cases to two letters
    // "A" (U+0041) becomes U+1F1E6, the first regional indicator.
    constexpr char32_t kOffset = 0x1F1E6 - U'A';
    char32_t indicators[2];
    for (int i = 0; i < 2; ++i) {
        const char16_t letter = upper.at(i).unicode();
        if (letter < u'A' || letter > u'Z') return code;
        indicators[i] = letter + kOffset;
    }
    return QString::fromUcs4(indicators, 2);
}

}  // namespace vorlen
