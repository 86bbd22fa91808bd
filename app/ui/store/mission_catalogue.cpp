/*
 * Holds a fixed table of twelve missions, five with daily_ ids and seven with weekly_ ids, each
 * with a French and an Arabic title and an icon, together with a lookup by id.
 */
#include "app/ui/store/mission_catalogue.h"

#include <array>

namespace vorlen {

namespace {

// The ids are plain Latin-1 strings, compared exactly against the server's ids; their order plays
// no part in the lookup.
constexpr std::array<MissionItem, 12> kMissions{{
    {"daily_play", u"Jouez trois parties", u"العب ثلاث مباريات", Icon::sportsEsports},
    {"daily_win", u"Gagnez une partie", u"فُزْ بمباراة", Icon::emojiEvents},
    {"daily_friend", u"Jouez avec un ami", u"العب مع صديق", Icon::group},
    {"daily_gift", u"Offrez un cadeau", u"أهدِ هديّة", Icon::cardGiftcard},
    {"daily_fouja", u"Démasquez une fouja", u"اكشِف فوجةً واحدة", Icon::gavel},
    {"weekly_play", u"Jouez vingt parties", u"العب عشرين مباراة", Icon::sportsEsports},
    {"weekly_win", u"Gagnez dix parties", u"فُزْ بعشر مباريات", Icon::emojiEvents},
    {"weekly_friend", u"Jouez trois parties avec un ami", u"العب ثلاث مباريات مع صديق",
     Icon::group},
    {"weekly_invite", u"Invitez un ami à votre table", u"ادعُ صديقًا إلى طاولتك", Icon::personAdd},
    {"weekly_gifts", u"Offrez dix cadeaux", u"أهدِ عشرَ هدايا", Icon::cardGiftcard},
    {"weekly_room", u"Créez un salon privé", u"أنشئ غرفةً خاصّة", Icon::meetingRoom},
    {"weekly_clean", u"Jouez dix parties sans fouja", u"العب عشرَ مبارياتٍ بلا فوجة", Icon::verified},
}};

}  // namespace

// A linear search over the twelve entries returns a copy of the first exact match, or nothing,
// which callers use to leave unknown missions out.
std::optional<MissionItem> missionMeta(const QString& id) {
    for (const MissionItem& item : kMissions) {
        if (id == QLatin1String(item.id)) return item;
    }
    return std::nullopt;
}

}  // namespace vorlen
