/*
 * Tests the home screen's text helpers against the French and Arabic localizations: passLeft for
 * the time left on a pass, onlineSubtitle for the online-play line, then badgeCount and
 * homeDisplayName. The two table-driven tests run every case through both locales, with
 * SCOPED_TRACE naming the failing case. Deadlines are built from kNow by inMinutes, and kNow is
 * also passed as the current time, so results never depend on the real clock.
 */
#include <gtest/gtest.h>

#include "app/l10n/app_localizations.h"
#include "app/net/account/progress_records.h"
#include "app/ui/home/home_texts.h"

namespace vorlen {
namespace {

// A fixed current time, so every expected string is deterministic.
const QDateTime kNow(QDate(2026, 12, 14), QTime(12, 0));
const AppLocalizationsFr kFr;
const AppLocalizationsAr kAr;

// Negative minutes give an instant already past, as the -1 case uses.
QDateTime inMinutes(qint64 minutes) {
    return kNow.addSecs(minutes * 60);
}

// The cases show the count rounding down: 150 minutes gives 2 hours, 23h59 gives 23 hours, 47
// hours gives 1 day and 49 hours gives 2 days. Under an hour has its own wording, and a past
// deadline reads as finished.
TEST(PassLeftTest, HoursBelowADayThenWholeDaysWithTheArabicDuals) {
    const struct {
        qint64 minutes;
        const char16_t* fr;
        const char16_t* ar;
    } cases[] = {
        {-1, u"Terminé", u"انتهت"},
        {30, u"moins d'une heure", u"أقلُّ من ساعة"},
        {60, u"1 heure", u"ساعةٌ واحدة"},
        {150, u"2 heures", u"ساعتان"},
        {23 * 60 + 59, u"23 heures", u"23 ساعات"},
        {24 * 60, u"1 jour", u"يومٌ واحد"},
        {47 * 60, u"1 jour", u"يومٌ واحد"},
        {49 * 60, u"2 jours", u"يومان"},
        {5 * 24 * 60, u"5 jours", u"5 أيّام"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(passLeft(kFr, inMinutes(c.minutes), kNow), QString::fromUtf16(c.fr));
        EXPECT_EQ(passLeft(kAr, inMinutes(c.minutes), kNow), QString::fromUtf16(c.ar));
    }
}

TEST(OnlineSubtitleTest, FirstRuleThatAppliesWins) {
    PlayAllowanceView counted;
    counted.limit = 5;
    // Three hours of grace on top of the counted allowance.
    PlayAllowanceView grace = counted;
    grace.graceUntil = inMinutes(3 * 60);
    // A pass 49 hours ahead on top of the grace; it renders as 2 days, the same rounding passLeft
    // shows.
    PlayAllowanceView both = grace;
    both.passUntil = inMinutes(49 * 60);
    // A counted allowance with the given plays left and invitation bonus.
    const auto remaining = [&](qint64 left, qint64 bonus) {
        PlayAllowanceView view = counted;
        view.remaining = left;
        view.bonus = bonus;
        return view;
    };
    const struct {
        const char* what;
        bool signedIn;
        std::optional<PlayAllowanceView> allowance;
        const char16_t* fr;
        const char16_t* ar;
    } cases[] = {
        {"signed out, even with an allowance", false, counted,
         u"Avec de vrais joueurs — connexion requise", u"مع لاعبين حقيقيّين — يتطلّب دخولًا"},
        {"no allowance yet", true, std::nullopt, u"Avec de vrais joueurs", u"مع لاعبين حقيقيّين"},
        {"grace only", true, grace, u"Bienvenue ! Jeu illimité — reste : 3 heures",
         u"أهلًا بك! لعبٌ بلا حدود — الباقي: 3 ساعات"},
        {"pass beats grace", true, both, u"Jeu illimité — reste : 2 jours",
         u"لعبٌ بلا حدود — الباقي: يومان"},
        {"none left: no bonus suffix", true, remaining(0, 3),
         u"Vos parties du jour sont épuisées — elles reviennent demain",
         u"انتهت لعباتُك اليوم — تعود غدًا"},
        {"one left", true, remaining(1, 0), u"Il vous reste 1 partie aujourd'hui",
         u"بقيت لك لعبةٌ واحدةٌ اليوم"},
        {"two left with a bonus", true, remaining(2, 1),
         u"Il vous reste 2 parties aujourd'hui (dont 1 grâce à vos invitations)",
         u"بقيت لك لعبتان اليوم (منها 1 من دعوة أصدقائك)"},
        {"seven left", true, remaining(7, 0), u"Il vous reste 7 parties aujourd'hui",
         u"بقيت لك 7 لعباتٍ اليوم"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(onlineSubtitle(kFr, c.signedIn, c.allowance, kNow), QString::fromUtf16(c.fr));
        EXPECT_EQ(onlineSubtitle(kAr, c.signedIn, c.allowance, kNow), QString::fromUtf16(c.ar));
    }
}

// Past 99 the badge shows "+99". The name falls back from the first argument to the second, then
// to the locale's default word.
TEST(HomeTextsTest, BadgeCountsAndTheNameFallbacks) {
    EXPECT_EQ(badgeCount(7), "7");
    EXPECT_EQ(badgeCount(99), "99");
    EXPECT_EQ(badgeCount(100), "+99");
    EXPECT_EQ(homeDisplayName(kFr, "Salem", "Sami"), "Salem");
    EXPECT_EQ(homeDisplayName(kFr, "", "Sami"), "Sami");
    EXPECT_EQ(homeDisplayName(kFr, "", ""), "Joueur");
    EXPECT_EQ(homeDisplayName(kAr, "", ""), QStringLiteral("اللاعب"));
}

}  // namespace
}  // namespace vorlen
