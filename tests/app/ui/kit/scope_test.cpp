/*
 * Checks how widgets reach the application's shared objects through scopes found among their
 * ancestors, and what happens when no scope is found. A Screen holds its frame's scope itself, so
 * values set on that scope after the screen was built reach it. Many changes fold into one sync,
 * which runs on a later turn. Further tests cover: outside text shown as plain text, each window
 * having its own picture caches, the bidi helpers, and the icon font.
 */
#include <QRawFont>

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/core/paths.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/panel.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/standalone_shell.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/players/rank_badge.h"
#include "tests/support/own_pictures.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

class ScopeTest : public test::UiTest {};

// Counts sync calls and keeps the theme name seen in the last one, so a test can tell how many
// changes were folded together and which theme won.
class CountingScreen : public Screen {
public:
    using Screen::Screen;
    void sync() override {
        ++syncs;
        seenTheme = theme().name;
    }
    int syncs = 0;
    QString seenTheme;
};

TEST_F(ScopeTest, LookupsFindTheNearestScopeAndFailWithoutOne) {
    auto* deep = new QWidget(new QWidget(&frame));
    // deep sits two parents under frame, so each lookup climbs until it meets the frame's scope.
    EXPECT_EQ(&ThemeScope::of(deep), &themes);
    EXPECT_EQ(&AppSettingsScope::of(deep), &settings);
    EXPECT_EQ(&Navigator::of(deep), &navigator());
    EXPECT_EQ(&Messenger::of(deep), &messenger());
    themes.setTheme(VorlenTheme::all()[2]);
    EXPECT_EQ(VorlenTheme::of(deep).name, "Luxury Wood");

    QWidget outside;
    // Outside any frame, the theme falls back to a default, while settings have none and throw
    // std::logic_error.
    EXPECT_EQ(AppScope::maybeOf(&outside), nullptr);
    EXPECT_EQ(&VorlenTheme::of(&outside), &VorlenTheme::classicCasino());
    EXPECT_THROW(AppSettingsScope::of(&outside), std::logic_error);
}

TEST_F(ScopeTest, ScreenSeesWhatTheHostSetsAfterItWasBuilt) {
    auto* screen = new CountingScreen(frame.scope());
    navigator().setRoot(screen);
    EXPECT_EQ(&screen->scope(), &frame.scope());
    Messenger later(&frame);
    frame.scope().messenger = &later;
    EXPECT_EQ(screen->scope().messenger, &later);
    // Set back so the frame's scope does not point at later once later goes out of scope.
    frame.scope().messenger = &messenger();
}

TEST_F(ScopeTest, ScreenSyncsOnceForManyChanges) {
    auto* screen = new CountingScreen(frame.scope());
    navigator().setRoot(screen);
    settle();
    EXPECT_EQ(screen->syncs, 1);

    // These three changes come before any event runs, so sync is only scheduled; the next settle
    // runs it once, with the theme set last.
    themes.setTheme(VorlenTheme::all()[4]);
    settings.setName("Moussa");
    settings.setLocale("fr");
    EXPECT_EQ(screen->syncs, 1);
    EXPECT_TRUE(screen->syncPending());
    settle();
    EXPECT_EQ(screen->syncs, 2);
    EXPECT_EQ(screen->seenTheme, "Marble");
}

TEST_F(ScopeTest, LabelsShowOutsideTextAsPlainText) {
    PlainLabel label("<b>x</b><img src='file:///etc/passwd'>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_FALSE(label.openExternalLinks());
}

// A window of its own: its shell, its pictures and a frame showing a shadowed panel and a badge.
struct Window {
    explicit Window(int palette, QSize size) {
        shell.themes.setTheme(VorlenTheme::all()[std::size_t(palette)]);
        // The caches are installed before show(), so every paint of this frame goes through this
        // window's own pictures.
        frame.scope().pictures = &pictures;
        frame.resize(size);
        auto* panel = new Panel(&frame);
        panel->setShadow(&VorlenTheme::shadow, 18, {0, 8});
        panel->setGeometry(40, 40, size.width() - 80, 120);
        const PlayerRankView rank{QStringLiteral("pro"), QStringLiteral("Pro"), QStringLiteral("🔥"),
                                  true};
        new RankBadgeWidget({rank, 13.0 + palette}, panel);
        frame.show();
    }
    StandaloneShell shell;
    PictureCaches pictures;
    // Declared after shell and pictures, so it is built from an already constructed shell and
    // destroyed before the caches it paints through.
    AppFrame frame{shell.themes, shell.settings};
};

TEST(PictureCachesPerWindow, TwoWindowsPaintThroughTheirOwnPicturesAndOutliveEachOther) {
    test::OwnPictures outside;  // in use around the windows' paints: they keep nothing there
    PictureCaches& installed = outside.pictures;
    // These counts are taken before either window paints and must be unchanged after both have
    // painted.
    const int installedShadows = installed.shadows.size();
    const int installedPieces = installed.pieces.size();
    auto first = std::make_unique<Window>(0, QSize(400, 820));
    Window second(4, QSize(1280, 800));

    first->frame.grab();
    EXPECT_GT(first->pictures.shadows.size(), 0);
    EXPECT_GT(first->pictures.pieces.size(), 0);
    // Only grabbing a frame paints it, so the second window's caches are still empty here.
    EXPECT_EQ(second.pictures.shadows.size(), 0);
    EXPECT_EQ(second.pictures.pieces.size(), 0);
    const qsizetype firstBytes = first->pictures.bytes();

    const QImage painted = second.frame.grab().toImage();
    EXPECT_GT(second.pictures.shadows.size(), 0);
    EXPECT_GT(second.pictures.pieces.size(), 0);
    EXPECT_EQ(first->pictures.bytes(), firstBytes);
    EXPECT_EQ(installed.shadows.size(), installedShadows);
    EXPECT_EQ(installed.pieces.size(), installedPieces);

    // The first window goes with its pictures; the second paints the same as before.
    first.reset();
    // Equal images show that the second window's paint never relied on the first window's caches.
    EXPECT_EQ(second.frame.grab().toImage(), painted);
}

TEST(Bidi, IsolatesAndMarks) {
    // isolate wraps text between one fixed opening character and a closing one. ltrIsolate uses a
    // different opening with the same closing. rtlStart puts its mark first.
    EXPECT_EQ(isolate("Sidi"), QString(QChar(0x2068)) + "Sidi" + QChar(0x2069));
    EXPECT_EQ(ltrIsolate("+222"), QString(QChar(0x2066)) + "+222" + QChar(0x2069));
    EXPECT_EQ(rtlStart(isolate("x")).at(0), QChar(0x200F));
}

TEST(Icons, EveryGlyphIsInTheIconFont) {
    QRawFont font(assetPath("fonts/MaterialIcons-Regular.ttf"), 24);
    ASSERT_TRUE(font.isValid());
    // Casting i to Icon covers every icon only while Icon's values run from 0 to kCount - 1
    // without gaps; the index is printed when a glyph is missing.
    for (int i = 0; i < Icons::kCount; ++i) {
        EXPECT_TRUE(font.supportsCharacter(Icons::codepoint(Icon(i)))) << i;
    }
}

}  // namespace
}  // namespace vorlen
