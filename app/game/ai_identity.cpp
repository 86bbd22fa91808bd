/*
 * Makes up the seat players the computer plays: a random given name and emoji from the masculine
 * or feminine lists, a one-in-twelve VIP mark, and a rating drawn within the band for the
 * requested level. Online computer seats seed the generator with their seat number, so a given
 * seat and level yield the same player every time. Offline games seed once from the game seed and
 * draw seats 1 to 3 in turn after the user's seat 0.
 */
#include "app/game/ai_identity.h"

#include <QStringView>

namespace vorlen {
namespace {

struct RatingBand {
    QStringView level;
    int lowest;
    int spread;
};

// Each band covers lowest up to lowest plus spread minus one, so pro gives 950 to 1149.
constexpr std::array<RatingBand, 4> kBands{{
    {u"beginner", 850, 100},
    {u"pro", 950, 200},
    {u"expert", 1150, 250},
    {u"legend", 1400, 150},
}};
// A level that matches no band draws from 850 to 1499.
constexpr RatingBand kAnyLevel{u"", 850, 650};

// Common given names of Mauritania, shown as they are in both languages.
constexpr std::array<QStringView, 12> kMasculineNames{
    u"محمد",  u"أحمد",        u"سيدي", u"الشيخ",   u"عبد الله", u"مولاي",
    u"الحسن", u"محمد الأمين", u"يحيى", u"المختار", u"إبراهيم",  u"عثمان"};
constexpr std::array<QStringView, 12> kFeminineNames{u"فاطمة",   u"مريم", u"خديجة",   u"عيشة",
                                                     u"زينب",    u"آمنة", u"الغالية", u"مكفولة",
                                                     u"السالمة", u"لالة", u"حواء",    u"منى"};

constexpr std::array<QStringView, 6> kMasculineEmoji{u"\U0001F9D4", u"\U0001F473", u"\U0001F468",
                                                     u"\U0001F935", u"\U0001F3A9", u"\U0001F934"};
constexpr std::array<QStringView, 6> kFeminineEmoji{u"\U0001F9D5",
                                                    u"\U0001F469",
                                                    u"\U0001F469\u200D\U0001F9B1",  // curly hair
                                                    u"\U0001F469\u200D\U0001F9B0",  // red hair
                                                    u"\U0001F483",
                                                    u"\U0001F478"};

// Returns a uniform number from 0 to count minus 1.
int draw(QRandomGenerator& generator, int count) {
    return static_cast<int>(generator.bounded(static_cast<quint32>(count)));
}

}  // namespace

int aiRatingForLevel(const QString& level, QRandomGenerator& generator) {
    RatingBand band = kAnyLevel;
    for (const auto& known : kBands)
        if (level == known.level) band = known;
    return band.lowest + draw(generator, band.spread);
}

// The draws come in a fixed order (sex, name, emoji, VIP, rating); changing that order changes the
// player each seed gives.
SeatPlayer aiSeatPlayer(QRandomGenerator& generator, const QString& level) {
    const bool feminine = draw(generator, 2) == 1;
    const auto& names = feminine ? kFeminineNames : kMasculineNames;
    const auto& emoji = feminine ? kFeminineEmoji : kMasculineEmoji;
    SeatPlayer player;
    player.displayName = names[draw(generator, static_cast<int>(names.size()))].toString();
    player.emoji = emoji[draw(generator, static_cast<int>(emoji.size()))].toString();
    player.vip = draw(generator, 12) == 0;
    const int rating = aiRatingForLevel(level, generator);
    player.rating = rating;
    player.level = levelForRating(rating);
    player.isAi = true;
    player.connected = true;
    return player;
}

SeatPlayer onlineComputerPlayer(int absoluteSeat, const QString& level) {
    QRandomGenerator generator(static_cast<quint32>(absoluteSeat));
    return aiSeatPlayer(generator, level);
}

SeatPlayer offlineUserSeatPlayer() {
    SeatPlayer user;
    user.displayName = QStringLiteral(u"أنت");
    user.emoji = QStringLiteral(u"\U0001F642");
    return user;
}

std::array<SeatPlayer, 4> offlineSeatPlayers(std::int64_t seed) {
    // The cast keeps only the low 32 bits of the seed.
    QRandomGenerator generator(static_cast<quint32>(seed));
    std::array<SeatPlayer, 4> seats;
    seats[0] = offlineUserSeatPlayer();
    // These calls pass no level, so aiSeatPlayer's default applies.
    for (int seat = 1; seat < 4; ++seat) seats[seat] = aiSeatPlayer(generator);
    return seats;
}

}  // namespace vorlen
