/*
 * Supplies the two fixed table looks, normal and VIP, and a hash over every field of a look.
 * Because the hash covers the same fields that the defaulted equality compares, a TableConfig can
 * serve as a key in Qt's hashed containers.
 */
#include "app/ui/table/table_config.h"

#include <QHashFunctions>

namespace vorlen {

// Built once, on the first call, as a function-local static; the returned reference stays valid
// for the rest of the program.
const TableConfig& TableConfig::normal() {
    static const TableConfig config{
        .woodColor = QColor::fromRgba(0xFF5A3620),
        .woodSheen = 0.55,
        .railFactor = 0.085,
        .feltStyle = FeltStyle::mauritaniaFlag,
        .feltColor = QColor::fromRgba(0xFF1B6B4A),
        .feltEdgeColor = QColor::fromRgba(0xFF0A2E20),
        .flagGreen = QColor::fromRgba(0xFF00853F),
        .flagRed = QColor::fromRgba(0xFFD01C1F),
        .flagGold = QColor::fromRgba(0xFFFFD100),
        .feltImage = std::nullopt,
        .label = QString(),
        .vignette = 0.55,
        .lightAlignment = {0, -0.65},
        .glow = 0.5,
        .radiusFactor = 0.14,
        .spareNumber = 1.5,
        .spareFlagA = true,
        .spareFlagB = true,
        .trimColor = QColor::fromRgba(0xFFD9B45B),
        .spareFlagC = true,
        .spareFlagD = false,
        .emblemOpacity = 1.0,
    };
    return config;
}

// Has the same fields as normal(), but the felt comes from an image asset and the centre shows a
// label; it is also built once and shared.
const TableConfig& TableConfig::vip() {
    static const TableConfig config{
        .woodColor = QColor::fromRgba(0xFF241309),
        .woodSheen = 0.85,
        .railFactor = 0.095,
        .feltStyle = FeltStyle::image,
        .feltColor = QColor::fromRgba(0xFF0E6242),
        .feltEdgeColor = QColor::fromRgba(0xFF03251A),
        .flagGreen = QColor::fromRgba(0xFF00853F),
        .flagRed = QColor::fromRgba(0xFFD01C1F),
        .flagGold = QColor::fromRgba(0xFFFFD100),
        .feltImage = QStringLiteral("assets/VIP/room_game_table.jpg"),
        .label = QStringLiteral("VIP"),
        .vignette = 0.72,
        .lightAlignment = {0, -0.6},
        .glow = 0.7,
        .radiusFactor = 0.17,
        .spareNumber = 1.5,
        .spareFlagA = true,
        .spareFlagB = true,
        .trimColor = QColor::fromRgba(0xFFF2D486),
        .spareFlagC = true,
        .spareFlagD = false,
        .emblemOpacity = 1.0,
    };
    return config;
}

size_t qHash(const TableConfig& c, size_t seed) {
    // Hashes every field in declaration order. Colours are hashed by their rgba() value. The felt
    // image is hashed both by its path and by whether it is set, so an unset image and an empty
    // path hash apart, just as equality tells them apart.
    return qHashMulti(seed, c.woodColor.rgba(), c.woodSheen, c.railFactor,
                      static_cast<int>(c.feltStyle), c.feltColor.rgba(), c.feltEdgeColor.rgba(),
                      c.flagGreen.rgba(), c.flagRed.rgba(), c.flagGold.rgba(),
                      c.feltImage.value_or(QString()), c.feltImage.has_value(), c.label, c.vignette,
                      c.lightAlignment.x, c.lightAlignment.y, c.glow, c.radiusFactor, c.spareNumber,
                      c.spareFlagA, c.spareFlagB, c.trimColor.rgba(), c.spareFlagC, c.spareFlagD,
                      c.emblemOpacity);
}

}  // namespace vorlen
