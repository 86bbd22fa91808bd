/*
 * Checks the label functions against fixed French and Arabic texts through one table of cases,
 * then the rating bands of player ranks and how a locale picks its localisation. Each case builds
 * its label from whichever localisation it is handed, so one lambda serves both languages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/game/player_rank.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/labels.h"

namespace vorlen {
namespace {

// One row holds a name for failure messages, a function that builds the label from a localisation,
// and the texts expected in French and in Arabic.
struct LabelCase {
    const char* name;
    std::function<QString(const AppLocalizations&)> label;
    QString fr;
    QString ar;
};

const Card kAceOfHearts{Suit::coeur, Rank::A};

// The rows also fix the fallbacks. An unknown suit or rank key comes back unchanged, and an
// unknown reason reads as a made contract. Any seat past 3 reads as an opponent, and the akwins
// flag adds its suffix only when there is a bid.
const LabelCase kCases[] = {
    {"suit trefle", [](auto& l) { return Labels::suit(l, "trefle"); }, "Trèfle", "أتريف"},
    {"suit carreau", [](auto& l) { return Labels::suit(l, "carreau"); }, "Carreau", "كارو"},
    {"suit coeur", [](auto& l) { return Labels::suit(l, "coeur"); }, "Cœur", "كير"},
    {"suit pique", [](auto& l) { return Labels::suit(l, "pique"); }, "Pique", "أبيك"},
    {"suit unknown", [](auto& l) { return Labels::suit(l, "spades"); }, "spades", "spades"},
    {"rank A", [](auto& l) { return Labels::cardRank(l, "A"); }, "As", "الآس"},
    {"rank 10", [](auto& l) { return Labels::cardRank(l, "10"); }, "Dix", "الديس"},
    {"rank K", [](auto& l) { return Labels::cardRank(l, "K"); }, "Roi", "أرواه"},
    {"rank Q", [](auto& l) { return Labels::cardRank(l, "Q"); }, "Dame", "الضم"},
    {"rank J", [](auto& l) { return Labels::cardRank(l, "J"); }, "Valet", "الفالة"},
    {"rank 9", [](auto& l) { return Labels::cardRank(l, "9"); }, "Neuf", "النيف"},
    {"rank 8", [](auto& l) { return Labels::cardRank(l, "8"); }, "Huit", "الويت"},
    {"rank 7", [](auto& l) { return Labels::cardRank(l, "7"); }, "Sept", "الست"},
    {"rank unknown", [](auto& l) { return Labels::cardRank(l, "1"); }, "1", "1"},
    {"card ace of hearts", [](auto& l) { return Labels::card(l, kAceOfHearts); }, "As de Cœur",
     "الآس كير"},
    {"card ten of clubs",
     [](auto& l) {
         return Labels::card(l, {Suit::trefle, Rank::r10});
     },
     "Dix de Trèfle", "الديس أتريف"},
    {"bid none", [](auto& l) { return Labels::bid(l, std::nullopt); }, "Pas de contrat",
     "لا ضمانة"},
    {"bid none, akwins", [](auto& l) { return Labels::bid(l, std::nullopt, true); },
     "Pas de contrat", "لا ضمانة"},
    {"bid tout", [](auto& l) { return Labels::bid(l, Bid::tout()); }, "TA", "تو"},
    {"bid sans", [](auto& l) { return Labels::bid(l, Bid::sans()); }, "SA", "صن"},
    {"bid sans, akwins", [](auto& l) { return Labels::bid(l, Bid::sans(), true); }, "SA · Coinche",
     "صن · أكوينس"},
    {"bid pique", [](auto& l) { return Labels::bid(l, Bid::ofSuit(Suit::pique)); }, "Pique",
     "أبيك"},
    {"bid carreau, akwins",
     [](auto& l) { return Labels::bid(l, Bid::ofSuit(Suit::carreau), true); }, "Carreau · Coinche",
     "كارو · أكوينس"},
    {"rank beginner", [](auto& l) { return rankLabel(l, PlayerRank::beginner); }, "Débutant",
     "مبتدئ"},
    {"rank pro", [](auto& l) { return rankLabel(l, PlayerRank::pro); }, "Confirmé", "محترف"},
    {"rank expert", [](auto& l) { return rankLabel(l, PlayerRank::expert); }, "Expert", "خبير"},
    {"rank legend", [](auto& l) { return rankLabel(l, PlayerRank::legend); }, "Légende", "أسطوريّ"},
    {"reason chute", [](auto& l) { return Labels::reason(l, "chute"); }, "Contrat chuté",
     "سقطت الضمانة"},
    {"reason akwins", [](auto& l) { return Labels::reason(l, "akwins"); }, "Coinche", "أكوينس"},
    {"reason fouja", [](auto& l) { return Labels::reason(l, "fouja"); }, "Fouja", "فوجة"},
    {"reason white", [](auto& l) { return Labels::reason(l, "white"); }, "Manche blanche !",
     "جولة بيضاء!"},
    {"reason ok", [](auto& l) { return Labels::reason(l, "ok"); }, "Contrat réussi",
     "نجحت الضمانة"},
    {"reason unknown", [](auto& l) { return Labels::reason(l, "whatever"); }, "Contrat réussi",
     "نجحت الضمانة"},
    {"seat 0", [](auto& l) { return Labels::seat(l, 0); }, "Vous", "أنت"},
    {"seat 1", [](auto& l) { return Labels::seat(l, 1); }, "Adversaire", "الخصم"},
    {"seat 2", [](auto& l) { return Labels::seat(l, 2); }, "Partenaire", "الشريك"},
    {"seat 3", [](auto& l) { return Labels::seat(l, 3); }, "Adversaire", "الخصم"},
    {"seat 7", [](auto& l) { return Labels::seat(l, 7); }, "Adversaire", "الخصم"},
};

// Each row runs against both localisations, which are built once before the loop.
TEST(Labels, EveryTableInBothLanguages) {
    const AppLocalizationsFr fr;
    const AppLocalizationsAr ar;
    for (const LabelCase& c : kCases) {
        EXPECT_EQ(c.label(fr), c.fr) << c.name;
        EXPECT_EQ(c.label(ar), c.ar) << c.name;
    }
}

TEST(Labels, PlayerRankFollowsRatingBands) {
    // Tests both sides of every band edge (949 and 950, 1149 and 1150, 1399 and 1400), plus 0 and
    // a rating far above the top band.
    const std::pair<int, PlayerRank> cases[] = {
        {0, PlayerRank::beginner},  {949, PlayerRank::beginner}, {950, PlayerRank::pro},
        {1149, PlayerRank::pro},    {1150, PlayerRank::expert},  {1399, PlayerRank::expert},
        {1400, PlayerRank::legend}, {3000, PlayerRank::legend},
    };
    for (auto [rating, rank] : cases) EXPECT_EQ(playerRankForRating(rating), rank) << rating;
    // debugName joins the type name and the value name with a dot.
    EXPECT_EQ(debugName(PlayerRank::legend), "PlayerRank.legend");
}

TEST(AppLocalizationsLookup, ByLanguageAndArabicByDefault) {
    // Before any language is set, the current localisation is not the French one.
    EXPECT_FALSE(AppText::current().isFrench());  // before the shell sets a language
    // A French locale for a country other than France still finds the French texts, and an Arabic
    // locale gives the locale name ar.
    EXPECT_TRUE(lookupAppLocalizations(QLocale(QLocale::French, QLocale::Canada))->isFrench());
    const auto ar = lookupAppLocalizations(QLocale(QLocale::Arabic, QLocale::Mauritania));
    EXPECT_FALSE(ar->isFrench());
    EXPECT_EQ(ar->localeName(), "ar");
    EXPECT_TRUE(isSupportedLocale(QLocale(QLocale::French)));
    EXPECT_FALSE(isSupportedLocale(QLocale(QLocale::German)));
    // A language without a localisation makes the lookup throw std::invalid_argument, and the
    // message names the locale as de_DE.
    try {
        lookupAppLocalizations(QLocale(QLocale::German, QLocale::Germany));
        FAIL() << "German has no localisation";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("de_DE"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace vorlen
