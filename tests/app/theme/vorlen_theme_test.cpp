/*
 * Checks the fixed table of five palettes from VorlenTheme::all: its order, which entry is the
 * default, the brightness of two entries, exact lookup by name and sample colours.
 */
#include <gtest/gtest.h>

#include "app/theme/vorlen_theme.h"

namespace vorlen {
namespace {

TEST(VorlenTheme, FivePalettesInSheetOrder) {
    QStringList names;
    for (const VorlenTheme& theme : VorlenTheme::all()) names << theme.name;
    EXPECT_EQ(names,
              (QStringList{"Classic Casino", "Royal Black", "Luxury Wood", "Dark Gold", "Marble"}));
    // classicCasino() is the first entry itself, not a copy.
    EXPECT_EQ(&VorlenTheme::classicCasino(), &VorlenTheme::all()[0]);
    EXPECT_EQ(VorlenTheme::all()[4].brightness, VorlenTheme::Brightness::Light);
    EXPECT_EQ(VorlenTheme::all()[3].brightness, VorlenTheme::Brightness::Dark);
}

TEST(VorlenTheme, LookupByNameIsExact) {
    EXPECT_EQ(VorlenTheme::byName("Marble"), &VorlenTheme::all()[4]);
    EXPECT_EQ(VorlenTheme::byName("Dark Gold"), &VorlenTheme::all()[3]);
    // Lookup is case sensitive and does not trim; the empty name matches nothing.
    for (const char* wrong : {"marble", "Marble ", "", "Classic casino"}) {
        EXPECT_EQ(VorlenTheme::byName(wrong), nullptr) << wrong;
    }
}

// Spot checks across the table, the translucent roles included: a shifted column or an alpha
// lost on the way into QColor shows here.
TEST(VorlenTheme, ColoursKeepTheirExactArgbValues) {
    // QColor::rgba() packs alpha into the top byte, so each comparison also checks opacity;
    // Marble's feltEdge shares Classic Casino's background value.
    const auto& t = VorlenTheme::all();
    EXPECT_EQ(t[0].background.rgba(), 0xFF0F3D2Eu);
    EXPECT_EQ(t[0].shadow.rgba(), 0x8C03140Eu);
    EXPECT_EQ(t[1].ivory.rgba(), 0xFFF3EEDFu);
    EXPECT_EQ(t[1].outline.rgba(), 0x26E4C567u);
    EXPECT_EQ(t[2].warning.rgba(), 0xFFDE8B2Eu);
    EXPECT_EQ(t[2].onGold.rgba(), 0xFF241708u);
    EXPECT_EQ(t[3].felt.rgba(), 0xFF1E1B12u);
    EXPECT_EQ(t[3].outlineStrong.rgba(), 0x57E8C349u);
    EXPECT_EQ(t[4].textPrimary.rgba(), 0xFF23282Au);
    EXPECT_EQ(t[4].feltEdge.rgba(), 0xFF0F3D2Eu);
    EXPECT_EQ(t[4].shadow.rgba(), 0x335A503Cu);
    EXPECT_EQ(t[4].violet.rgba(), 0xFF7A5CBFu);
}

}  // namespace
}  // namespace vorlen
