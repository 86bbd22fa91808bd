/*
 * Defines the five palettes in one static array and hands out references and pointers into it, so
 * a palette's address identifies it for the whole run. all() exposes the array in order,
 * classicCasino() returns its first entry and byName() searches it linearly by exact name.
 */
#include "app/theme/vorlen_theme.h"

#include <array>

namespace vorlen {

namespace {

using B = VorlenTheme::Brightness;

// QColor::fromRgba reads the value as AARRGGBB, so the top byte of each literal below is its
// opacity.
QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

// Columns follow the field order of VorlenTheme.
const std::array<VorlenTheme, 5> kThemes{{
    {QStringLiteral("Classic Casino"),
     B::Dark,
     argb(0xFF0F3D2E),
     argb(0xFF15533D),
     argb(0xFF0A2C21),
     argb(0xFF1B5E4A),
     argb(0xFF23705A),
     argb(0xFF15533D),
     argb(0xFF08241B),
     argb(0xFFF5EFE0),
     argb(0xFFA9BDB2),
     argb(0xFFD4AF37),
     argb(0xFFEBCB6B),
     argb(0xFFA6842A),
     argb(0xFF0F3D2E),
     argb(0xFF8A6BD1),
     argb(0xFFFFFFFF),
     argb(0xFFB9C8C0),
     argb(0xFF7C918A),
     argb(0x29D4AF37),
     argb(0x57D4AF37),
     argb(0xFF2FA36B),
     argb(0xFFE8912B),
     argb(0xFFE0584C),
     argb(0x8C03140E)},
    {QStringLiteral("Royal Black"),
     B::Dark,
     argb(0xFF121212),
     argb(0xFF1E1E1E),
     argb(0xFF080808),
     argb(0xFF1E1E1E),
     argb(0xFF2A2A2A),
     argb(0xFF16241D),
     argb(0xFF0A120E),
     argb(0xFFF3EEDF),
     argb(0xFF9FB0A6),
     argb(0xFFE4C567),
     argb(0xFFF3DC94),
     argb(0xFFB2913F),
     argb(0xFF171310),
     argb(0xFF9B7BE0),
     argb(0xFFFAFAF7),
     argb(0xFFB5B5AE),
     argb(0xFF7E7E77),
     argb(0x26E4C567),
     argb(0x52E4C567),
     argb(0xFF34B27B),
     argb(0xFFE8912B),
     argb(0xFFE0584C),
     argb(0x99000000)},
    {QStringLiteral("Luxury Wood"),
     B::Dark,
     argb(0xFF2A1D12),
     argb(0xFF3A2917),
     argb(0xFF1B1209),
     argb(0xFF3A2A1A),
     argb(0xFF4A3623),
     argb(0xFF1D4A38),
     argb(0xFF0F241B),
     argb(0xFFF5EFE0),
     argb(0xFFAEC1B4),
     argb(0xFFCBA35C),
     argb(0xFFE3C489),
     argb(0xFF9A7736),
     argb(0xFF241708),
     argb(0xFFB08AE0),
     argb(0xFFF6EEDF),
     argb(0xFFCBB79A),
     argb(0xFF957F63),
     argb(0x2ECBA35C),
     argb(0x5CCBA35C),
     argb(0xFF4FA277),
     argb(0xFFDE8B2E),
     argb(0xFFD65B4A),
     argb(0x8C140A03)},
    {QStringLiteral("Dark Gold"),
     B::Dark,
     argb(0xFF17150F),
     argb(0xFF211D14),
     argb(0xFF100E09),
     argb(0xFF232019),
     argb(0xFF302B20),
     argb(0xFF1E1B12),
     argb(0xFF100E09),
     argb(0xFFF5EFE0),
     argb(0xFFADB0A0),
     argb(0xFFE8C349),
     argb(0xFFF6DE84),
     argb(0xFFB0912F),
     argb(0xFF17150F),
     argb(0xFFA986E6),
     argb(0xFFFBF6E9),
     argb(0xFFC4BCA3),
     argb(0xFF8B846E),
     argb(0x29E8C349),
     argb(0x57E8C349),
     argb(0xFF35B27B),
     argb(0xFFE8912B),
     argb(0xFFE0584C),
     argb(0x8C000000)},
    {QStringLiteral("Marble"), B::Light,         argb(0xFFECE9E2), argb(0xFFF4F2EC),
     argb(0xFFE0DCD2),         argb(0xFFF7F5F0), argb(0xFFFBFAF6), argb(0xFF1B5E4A),
     argb(0xFF0F3D2E),         argb(0xFFF5EFE0), argb(0xFFA9BDB2), argb(0xFFB08D3A),
     argb(0xFFCAAA51),         argb(0xFF8A6E2C), argb(0xFFFFFFFF), argb(0xFF7A5CBF),
     argb(0xFF23282A),         argb(0xFF5A6560), argb(0xFF8A938D), argb(0x42B08D3A),
     argb(0x80B08D3A),         argb(0xFF2E8F63), argb(0xFFC6791F), argb(0xFFC24A3E),
     argb(0x335A503C)},
}};

}  // namespace

// The span views the static array itself, so addresses taken from it are the same ones
// classicCasino() and byName() return.
std::span<const VorlenTheme> VorlenTheme::all() {
    return kThemes;
}

// Index 0 is the default; reordering the array changes both the default palette and the first
// entry of all().
const VorlenTheme& VorlenTheme::classicCasino() {
    return kThemes[0];
}

// Comparison is plain QString equality, exact and case-sensitive, so renaming a palette makes a
// name saved earlier match nothing.
const VorlenTheme* VorlenTheme::byName(const QString& name) {
    for (const VorlenTheme& theme : kThemes) {
        // Returns the address inside kThemes rather than a copy, because ThemeManager tells
        // palettes apart by address.
        if (theme.name == name) return &theme;
    }
    // Empty names and names that differ only in case or spacing end here.
    return nullptr;
}

}  // namespace vorlen
