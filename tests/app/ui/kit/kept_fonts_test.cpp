#include <gtest/gtest.h>

#include <thread>

#include "app/ui/kit/fonts.h"
#include "app/ui/kit/kept_fonts.h"

namespace vorlen {
namespace {

// A font asked for again is the kept one, so the engines loaded through it stay loaded.
TEST(KeptFonts, TheSameFontAskedAgainIsTheKeptOneUntilManyOthersPushItOut) {
    const QFont first = Fonts::sans(13, 700);
    EXPECT_TRUE(Fonts::sans(13, 700).isCopyOf(first));
    EXPECT_TRUE(Fonts::emoji(13).isCopyOf(Fonts::emoji(13)));
    EXPECT_FALSE(Fonts::sans(13, 400).isCopyOf(first));

    // Three fonts are kept so far; asking for one again keeps it among the most recent.
    for (int px = 100; px < 100 + KeptFonts::kCapacity - 3; ++px) (void)Fonts::sans(px);
    EXPECT_TRUE(Fonts::sans(13, 700).isCopyOf(first));
    for (int px = 200; px < 200 + KeptFonts::kCapacity; ++px) (void)Fonts::sans(px);
    EXPECT_FALSE(Fonts::sans(13, 700).isCopyOf(first));
}

TEST(KeptFonts, EachThreadKeepsItsOwn) {
    const QFont here = Fonts::serif(17);
    bool shared = true;
    std::thread([&] { shared = Fonts::serif(17).isCopyOf(here); }).join();
    EXPECT_FALSE(shared);
    EXPECT_TRUE(Fonts::serif(17).isCopyOf(here));
}

}  // namespace
}  // namespace vorlen
