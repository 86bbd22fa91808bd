#include <gtest/gtest.h>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/motion.h"
#include "app/ui/splash/splash_screen.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

class SplashTest : public test::UiTest {
protected:
    ~SplashTest() override { AppText::setCurrent(nullptr); }
};

TEST_F(SplashTest, NameFollowsTheLanguage) {
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
    EXPECT_EQ(SplashScreen::productName(), "Vorlen");
    AppText::setCurrent(std::make_shared<AppLocalizationsAr>());
    EXPECT_EQ(SplashScreen::productName(), "فورلن");
}

TEST_F(SplashTest, IconLoadsAndAMissingOneLeavesTheLetterTile) {
    auto* splash = new SplashScreen;
    EXPECT_TRUE(splash->hasIcon());
    auto* missing = new SplashScreen(nullptr, "icon/none.png");
    EXPECT_FALSE(missing->hasIcon());
    navigator().setRoot(missing);
    settle();
    // The tile is the surface colour at the icon's place, the letter gold in its centre.
    const QImage shot = frame.grab().toImage();
    const QRectF column = missing->columnRect();
    const QPoint corner = (column.topLeft() + QPointF(column.width() / 2 - 50, 20)).toPoint();
    EXPECT_EQ(shot.pixelColor(corner), themes.theme().surface);
    delete splash;
}

TEST_F(SplashTest, EntrancePlaysOnceAndTheBarKeepsMoving) {
    Motion::setEnabled(true);
    auto* splash = new SplashScreen;
    navigator().setRoot(splash);
    EXPECT_LT(splash->entrance(), 0.01);
    advance(210);
    EXPECT_GT(splash->entrance(), 0.5);
    EXPECT_LT(splash->entrance(), 1);
    advance(210);
    EXPECT_EQ(splash->entrance(), 1);

    splash->hide();
    splash->show();
    EXPECT_EQ(splash->entrance(), 1);  // not restarted
    EXPECT_TRUE(splash->barMoving());
    advance(60000);
    EXPECT_TRUE(splash->barMoving());
    Motion::setEnabled(false);
}

}  // namespace
}  // namespace vorlen
