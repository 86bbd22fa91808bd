/*
 * Checks how computer opponents get a rating, level, name, emoji and VIP flag from a seeded
 * QRandomGenerator, and how a seat player is copied under a new name. Fixed seeds make every draw
 * repeatable, so the exact bounds, counts and shares below stay stable from run to run.
 */
#include "app/game/ai_identity.h"

#include <gtest/gtest.h>

#include <QSet>

namespace vorlen {
namespace {

TEST(AiIdentity, LevelsFollowTheRating) {
    // Level 1 covers 850 to 894 and level 2 starts at 895; 1549, the top of the legend band, maps
    // to level 16.
    const std::pair<int, int> cases[] = {{850, 1}, {894, 1}, {895, 2}, {1549, 16}};
    for (const auto& [rating, level] : cases) EXPECT_EQ(levelForRating(rating), level) << rating;
}

TEST(AiIdentity, RatingBands) {
    struct Band {
        QString level;
        int lowest, highest;
    };
    // An empty or capitalised level name falls back to the span 850 to 1499 rather than the legend
    // band, so level names match case-sensitively.
    const Band bands[] = {{"beginner", 850, 949}, {"pro", 950, 1149}, {"expert", 1150, 1399},
                          {"legend", 1400, 1549}, {"", 850, 1499},    {"Legend", 850, 1499}};
    QRandomGenerator generator(42);
    for (const auto& band : bands) {
        // The starting minimum is above any rating and the starting maximum below, so the first
        // draw sets both; 4000 draws from seed 42 reach each band's ends.
        int low = 10000, high = 0;
        for (int i = 0; i < 4000; ++i) {
            const int rating = aiRatingForLevel(band.level, generator);
            low = std::min(low, rating);
            high = std::max(high, rating);
        }
        EXPECT_EQ(low, band.lowest) << band.level.toStdString();
        EXPECT_EQ(high, band.highest) << band.level.toStdString();
    }
}

TEST(AiIdentity, ComputerPlayersAreReproducibleFromTheSeed) {
    const auto seats = offlineSeatPlayers(77);
    const auto again = offlineSeatPlayers(77);
    // Seat 0 is the user: no rating, not a computer player, level 1.
    EXPECT_EQ(seats[0].displayName, QStringLiteral(u"أنت"));
    EXPECT_EQ(seats[0].emoji, QStringLiteral(u"\U0001F642"));
    EXPECT_FALSE(seats[0].rating);
    EXPECT_FALSE(seats[0].isAi);
    EXPECT_EQ(seats[0].level, 1);
    for (int s = 1; s < 4; ++s) {
        EXPECT_EQ(seats[s].displayName, again[s].displayName);
        EXPECT_EQ(seats[s].emoji, again[s].emoji);
        EXPECT_EQ(seats[s].rating, again[s].rating);
        EXPECT_EQ(seats[s].vip, again[s].vip);
        EXPECT_TRUE(seats[s].isAi);
        EXPECT_TRUE(seats[s].connected);
        EXPECT_TRUE(seats[s].playerId.isEmpty() && seats[s].avatarUrl.isEmpty());
        ASSERT_TRUE(seats[s].rating);
        EXPECT_GE(*seats[s].rating, 850);
        EXPECT_LE(*seats[s].rating, 1499);
        // A computer seat's level is derived from its drawn rating, not drawn on its own.
        EXPECT_EQ(seats[s].level, levelForRating(*seats[s].rating));
    }
}

TEST(AiIdentity, DrawsCoverBothListsAndTheJoinedEmoji) {
    QRandomGenerator generator(3);
    QSet<QString> names, emoji;
    int vip = 0;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        const auto player = aiSeatPlayer(generator, QStringLiteral("pro"));
        names.insert(player.displayName);
        emoji.insert(player.emoji);
        vip += player.vip;
        EXPECT_GE(*player.rating, 950);
    }
    // 24 distinct names and 12 emoji, two of them joined sequences, show that every entry of both
    // lists can be drawn.
    EXPECT_EQ(names.size(), 24);
    EXPECT_EQ(emoji.size(), 12);
    EXPECT_TRUE(emoji.contains(QStringLiteral(u"\U0001F469\u200D\U0001F9B1")));
    EXPECT_TRUE(emoji.contains(QStringLiteral(u"\U0001F469\u200D\U0001F9B0")));
    // About one draw in twelve is VIP, within 0.015 over 6000 draws.
    EXPECT_NEAR(double(vip) / kDraws, 1.0 / 12, 0.015);
}

TEST(SeatPlayer, CopyWithKeepsOrReplacesTheRating) {
    SeatPlayer player = offlineSeatPlayers(1)[2];
    const auto renamed = player.copyWith(QStringLiteral("Ali"));
    EXPECT_EQ(renamed.displayName, QStringLiteral("Ali"));
    EXPECT_EQ(renamed.rating, player.rating);
    EXPECT_EQ(renamed.emoji, player.emoji);
    // Passing a rating replaces it; the one-argument form keeps the old rating and emoji.
    EXPECT_EQ(player.copyWith(QStringLiteral("Ali"), 1234).rating, 1234);
}

}  // namespace
}  // namespace vorlen
