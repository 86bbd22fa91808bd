#pragma once

#include <QString>

#include <array>
#include <string_view>

namespace vorlen {

inline QString toQString(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

// A country of the account forms: its ISO code (sent as the account's country), its calling
// code without "+", its names and its flag emoji.
struct Country {
    std::u16string_view iso;
    std::u16string_view dial;
    std::u16string_view nameAr;
    std::u16string_view nameFr;
    std::u16string_view flag;

    // The French name for exactly "fr", the Arabic one for every other code.
    QString nameIn(QStringView languageCode) const;
    bool operator==(const Country& other) const { return iso == other.iso; }
};

// Every country the forms offer, in display order; the first one is the default.
extern const std::array<Country, 40> countries;
inline const Country& defaultCountry() {
    return countries.front();
}

// "+" + the calling code + the typed digits without their leading zeros.
QString toE164(const Country& country, const QString& input);

// The number of ASCII digits in `text`.
int digitCount(const QString& text);

}  // namespace vorlen
