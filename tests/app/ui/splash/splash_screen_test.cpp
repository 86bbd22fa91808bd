#include <gtest/gtest.h>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/motion.h"
#include "app/ui/paint/picture_caches.h"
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

// The splash shows once: its icon's blurred shadows go with it instead of staying in the
// window's caches for as long as the program runs.
TEST_F(SplashTest, TheIconsShadowsAreNotKeptByTheWindow) {
    PictureCaches pictures;
    frame.scope().pictures = &pictures;
    auto* splash = new SplashScreen;
    navigator().setRoot(splash);
    settle();
    const QImage shot = frame.grab().toImage();
    // The gold glow shows beside the icon, where nothing else is drawn.
    const QRectF column = splash->columnRect();
    const QPoint beside = (column.topLeft() + QPointF(column.width() / 2 - 66 - 12, 66)).toPoint();
    EXPECT_NE(shot.pixelColor(beside), shot.pixelColor(QPoint(2, int(column.top()) + 66)));
    EXPECT_EQ(pictures.shadows.size(), 0);
    frame.scope().pictures = nullptr;

    // The saved palette may arrive while the splash shows: the glow takes its colours, as a
    // splash opened with that palette paints them.
    for (const VorlenTheme& palette : VorlenTheme::all()) {
        if (palette.gold != themes.theme().gold) {
            themes.setTheme(palette);
            break;
        }
    }
    settle();
    const QColor glow = frame.grab().toImage().pixelColor(beside);
    EXPECT_NE(glow, shot.pixelColor(beside));
    navigator().setRoot(new SplashScreen);
    settle();
    EXPECT_EQ(glow, frame.grab().toImage().pixelColor(beside));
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
