/*
 * Tests the rules and about pages of settings on the SettingsUiTest frame. The rules page shows
 * eight titled cards in order, and their text follows the locale. The about page shows the product
 * name, a version line that is an ellipsis until PackageInfo is given, and an emblem. When its
 * icon file is missing, the emblem paints the locale's initial. Locale switches go through
 * settings.setLocale, then settle.
 */
#include <QImage>

#include "app/l10n/bidi.h"
#include "app/platform/package_info.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/settings/about_screen.h"
#include "app/ui/settings/info_card.h"
#include "app/ui/settings/rules_screen.h"
#include "tests/app/ui/settings/settings_fixture.h"

namespace vorlen {
namespace {

using namespace Qt::StringLiterals;

using AboutRulesTest = test::SettingsUiTest;

TEST_F(AboutRulesTest, RulesShowEightCardsInOrderAndFollowTheLanguage) {
    const QStringList arabic = {u"الأساس"_s, u"التوزيع"_s, u"الضمانة"_s, u"الأكوينس"_s,
                                u"اللعب"_s,  u"الوحدات"_s, u"الفوجة"_s,  u"الفوز"_s};
    const QStringList french = {u"Les bases"_s,          u"La donne"_s,   u"Le contrat"_s,
                                u"La Coinche"_s,         u"Le jeu"_s,     u"Les points de cartes"_s,
                                u"La fouja (renonce)"_s, u"La victoire"_s};
    auto* rules = new RulesScreen(frame.scope());
    navigator().push(rules);
    settle();
    // Re-reads every card's title on each call, so the same lambda shows the text after the locale
    // changes.
    auto titles = [&] {
        QStringList shown;
        for (InfoCard* card : rules->cards()) shown << card->title()->text();
        return shown;
    };
    EXPECT_EQ(titles(), arabic);
    settings.setLocale(QStringLiteral("fr"));
    settle();
    EXPECT_EQ(titles(), french);
    // The last card's body also follows the language.
    EXPECT_TRUE(rules->cards()[7]->body()->text().startsWith(u"Le premier à atteindre 100 points"));
    // A body wraps inside its card at the phone width, every line drawn.
    Paragraph* body = rules->cards()[6]->body();
    // More than two lines at its own width shows the body wraps inside the card.
    EXPECT_GT(body->lineCount(body->width()), 2);
    // A height of at least heightForWidth means no wrapped line is cut off.
    EXPECT_GE(body->height(), body->heightForWidth(body->width()));
}

TEST_F(AboutRulesTest, AboutPageInBothLanguagesWithVersionWhenKnown) {
    auto* about = new AboutScreen(frame.scope());
    navigator().push(about);
    settle();
    EXPECT_TRUE(about->emblem()->hasIcon());
    EXPECT_EQ(about->productName()->text(), u"فورلن"_s);
    // With no package info in the scope, the version card shows an ellipsis inside a left-to-right
    // isolate.
    EXPECT_EQ(about->versionCard()->body()->text(), ltrIsolate(u"…"_s));
    EXPECT_EQ(about->closingLine()->text(), u"صُنعت بشغفٍ للعبة أهلها 🃏"_s);

    const PackageInfo package{u"1.4.0"_s, u"27"_s};
    // The scope keeps the address of a local, so it is cleared again before the test ends.
    frame.scope().package = &package;
    settings.setLocale(QStringLiteral("fr"));
    settle();
    EXPECT_EQ(about->productName()->text(), u"Vorlen"_s);
    EXPECT_EQ(about->gameCard()->title()->text(), u"À propos du jeu"_s);
    EXPECT_EQ(about->developersCard()->body()->text(), developerNames());
    // Version and build are joined as "1.4.0 (27)" and isolated left-to-right.
    EXPECT_EQ(about->versionCard()->body()->text(), ltrIsolate(u"1.4.0 (27)"_s));
    frame.scope().package = nullptr;
}

TEST_F(AboutRulesTest, EmblemShowsTheInitialWhenTheIconIsMissing) {
    // The icon path points at a file that does not exist, so the emblem has no icon to show.
    auto* about = new AboutScreen(frame.scope(), nullptr, QStringLiteral("icon/missing.png"));
    navigator().push(about);
    settle();
    AboutEmblem* emblem = about->emblem();
    EXPECT_FALSE(emblem->hasIcon());
    // Painted: the initial's strokes in the on-gold colour inside the circle, not an empty disc.
    const QColor ink = VorlenTheme::of(emblem).onGold;
    auto inkPixels = [&] {
        const QImage image = emblem->grab().toImage();
        const QRect circle = emblem->circleRect().toRect();
        int count = 0;
        for (int y = circle.top(); y < circle.bottom(); ++y) {
            for (int x = circle.left(); x < circle.right(); ++x) {
                // Counts pixels inside the circle whose summed RGB distance from the ink colour is
                // under 30. The comparison binds before +=, so each pixel adds 0 or 1.
                const QColor c = image.pixelColor(x, y);
                count += qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) +
                             qAbs(c.blue() - ink.blue()) <
                         30;
            }
        }
        return count;
    };
    // More than 80 ink-coloured pixels means strokes were drawn, not just a filled disc.
    EXPECT_GT(inkPixels(), 80);
    EXPECT_EQ(AboutEmblem::initial(), u"ف"_s);
    settings.setLocale(QStringLiteral("fr"));
    settle();
    // The initial follows the locale, and the repainted emblem still shows ink.
    EXPECT_EQ(AboutEmblem::initial(), u"V"_s);
    EXPECT_GT(inkPixels(), 80);
}

}  // namespace
}  // namespace vorlen
