/*
 * Checks how window sizes map to size classes and stage rectangles, and how the layout widgets
 * built on them behave in a live window. The pure tests call AppLayout::of and AppStage::of on
 * sizes at each boundary. The fixture tests set a navigator root, resize the frame and settle,
 * then read back geometry, cursors, navigation depth and back glyphs.
 */
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/stage.h"
#include "app/ui/layout/app_layout.h"
#include "app/ui/layout/clickable.h"
#include "app/ui/layout/form_pane.h"
#include "app/ui/layout/table_stage.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

TEST(AppLayout, WindowClassesAtTheirBoundaries) {
    struct Case {
        QSizeF size;
        AppSize expected;
    };
    // The cases show that any height below 480 gives phone, even 2560x300. Otherwise a width below
    // 720 is phone, 720 to 1079 is tablet, and 1080 and up is desktop.
    for (const Case& c : {Case{{1200, 479}, AppSize::phone}, Case{{1200, 480}, AppSize::desktop},
                          Case{{1079, 480}, AppSize::tablet}, Case{{1080, 480}, AppSize::desktop},
                          Case{{719, 900}, AppSize::phone}, Case{{720, 900}, AppSize::tablet},
                          Case{{1079, 1080}, AppSize::tablet}, Case{{1080, 1080}, AppSize::desktop},
                          Case{{2560, 300}, AppSize::phone}}) {
        EXPECT_EQ(AppLayout::of(c.size), c.expected) << c.size.width() << "x" << c.size.height();
    }
    EXPECT_EQ(toString(AppSize::tablet), "AppSize.tablet");
}

TEST(AppStage, StageSizeAndFraming) {
    struct Case {
        QSizeF window;
        QSizeF stage;
        bool framed;
    };
    // Stage width is at most 0.8 of the height, so 1920x1080 gives 864 while 800x1000 keeps 800,
    // and a 700-wide window stops at 1180 tall. A window is framed only when it is two or more
    // pixels larger than its stage, so 801 and 1181 stay unframed.
    for (const Case& c :
         {Case{{800, 1000}, {800, 1000}, false}, Case{{801, 1000}, {800, 1000}, false},
          Case{{802, 1000}, {800, 1000}, true}, Case{{1920, 1080}, {864, 1080}, true},
          Case{{700, 1400}, {700, 1180}, true}, Case{{700, 1181}, {700, 1180}, false},
          Case{{700, 1182}, {700, 1180}, true}}) {
        EXPECT_EQ(AppStage::of(c.window), c.stage) << c.window.width() << "x" << c.window.height();
        EXPECT_EQ(AppStage::framed(c.window), c.framed)
            << c.window.width() << "x" << c.window.height();
    }
}

class LayoutTest : public test::UiTest {};

TEST_F(LayoutTest, TableStageFramesTheTableAndGivesItTheStageAsItsWindow) {
    auto* table = new QWidget;
    auto* stage = new TableStage(table);
    navigator().setRoot(stage);
    frame.resize(1920, 1080);
    settle();
    // 528 is (1920 − 864) / 2: the stage is centred, with the lit background on both sides.
    EXPECT_EQ(stage->stageRect(), QRect(528, 0, 864, 1080));
    EXPECT_EQ(table->size(), QSize(864, 1080));
    EXPECT_EQ(Stage::sizeOf(table), QSize(864, 1080));
    // The table's class comes from the stage's 864 width, which is below 1080, so it is tablet
    // while the window is desktop.
    EXPECT_EQ(AppLayout::sizeOf(table), AppSize::tablet);
    EXPECT_EQ(AppLayout::sizeOf(stage), AppSize::desktop);  // the page itself sees the window

    // The lit background shows beside the stage: near the background colour at the far edge.
    const QImage shot = frame.grab().toImage();
    const QColor edge = shot.pixelColor(2, 540);
    const QColor background = themes.theme().background;
    EXPECT_NEAR(edge.green(), background.green(), 12);

    frame.resize(800, 1000);
    settle();
    EXPECT_EQ(table->geometry(), QRect(0, 0, 800, 1000));
    EXPECT_EQ(Stage::sizeOf(table), QSize(800, 1000));
}

TEST_F(LayoutTest, FormPaneIsAtMost520WideAndCentred) {
    auto* form = new QWidget;
    auto* pane = new FormPane(form);
    navigator().setRoot(pane);
    frame.resize(1400, 800);
    settle();
    // 440 is (1400 − 520) / 2. At 400 wide the pane is narrower than the cap, so the form fills
    // it.
    EXPECT_EQ(form->geometry(), QRect(440, 0, 520, 800));
    frame.resize(400, 800);
    settle();
    EXPECT_EQ(form->geometry(), QRect(0, 0, 400, 800));
}

TEST_F(LayoutTest, ClickableReportsEnterAndLeaveOnceEach) {
    auto* card = new QWidget;
    navigator().setRoot(card);
    QList<bool> reports;
    auto* clickable = new Clickable(card, [&](bool inside) { reports << inside; });
    EXPECT_EQ(card->cursor().shape(), Qt::PointingHandCursor);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(card, &enter);
    // The repeated enter and leave are each reported once, so only a change of state reaches the
    // callback.
    QCoreApplication::sendEvent(card, &enter);
    QCoreApplication::sendEvent(card, &leave);
    QCoreApplication::sendEvent(card, &leave);
    EXPECT_EQ(reports, (QList<bool>{true, false}));

    // Once disabled, an enter adds no report and the cursor returns to the arrow.
    clickable->setEnabled(false);
    QCoreApplication::sendEvent(card, &enter);
    EXPECT_EQ(reports.size(), 2);
    EXPECT_EQ(card->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LayoutTest, TopBarBackPopsOnlyWhenThereIsARouteBelow) {
    auto* first = new SimpleTopBar("Paramètres");
    navigator().setRoot(first);
    // The root has no route below it, so the click leaves the depth at 1.
    QTest::mouseClick(first->backButton(), Qt::LeftButton);
    EXPECT_EQ(navigator().depth(), 1);

    auto* bar = new SimpleTopBar("Amis", new QWidget);
    auto task = navigator().push(bar);
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    EXPECT_EQ(navigator().depth(), 1);
}

TEST_F(LayoutTest, BackGlyphsPointToTheLeadingEdge) {
    auto* bar = new SimpleTopBar("x");
    navigator().setRoot(bar);
    bar->setLayoutDirection(Qt::RightToLeft);
    settle();
    // Right to left, the back glyph is the forward arrow, which points to the leading edge on the
    // right.
    EXPECT_EQ(bar->backButton()->glyph(), Icon::arrowForward);
    EXPECT_EQ(AppLayout::backArrow(bar), Icon::arrowForward);
    // Right to left, the button sits at the right end of the bar.
    EXPECT_GT(bar->backButton()->x(), bar->width() / 2);
    bar->setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(bar->backButton()->glyph(), Icon::arrowBack);
    EXPECT_EQ(AppLayout::backArrow(bar), Icon::arrowBack);
}

}  // namespace
}  // namespace vorlen
