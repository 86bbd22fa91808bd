#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "app/ui/window_start.h"
#include "runner/window_placement.h"

namespace vorlen {
namespace {

// Counts its paints, and paints a colour the test can read back.
class RecordingWindow final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::darkGreen);
    }
};

TEST(WindowStart, ShowsTheWindowWithItsFrameOnTheCentredPlaceAndPaintsIt) {
    RecordingWindow window;
    window.setMinimumSize(720, 620);
    showOnWorkArea(window);
    // Shown without a render of its own first: the start pays for one whole frame, not two.
    EXPECT_EQ(window.paints, 0);
    EXPECT_TRUE(window.isVisible());
    QCoreApplication::processEvents();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const auto expected = runner::placeWindow(
        {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()},
        screen->devicePixelRatio());
    // The frame, title bar and borders included, starts at the placement's origin; the client
    // area has the placement's size.
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(expected.x, expected.y));
    EXPECT_GT(window.geometry().top(), window.frameGeometry().top());
    EXPECT_EQ(window.size(), QSize(expected.width, expected.height));
    EXPECT_EQ(window.grab().toImage().pixelColor(window.width() / 2, window.height() / 2),
              QColor(Qt::darkGreen));
}

TEST(WindowStart, AScreenNarrowerThanTheLeastWidthGetsANarrowerWindow) {
    QWidget window;
    window.setMinimumSize(720, 620);
    placeOnWorkArea(window, QRect(0, 0, 640, 900), 1.0);
    window.show();
    QCoreApplication::processEvents();
    // 640 less the room beside the window.
    EXPECT_EQ(window.width(), 640 - runner::kSideAllowance);
    EXPECT_EQ(window.frameGeometry().left(), runner::kSideAllowance / 2);
    EXPECT_LE(window.frameGeometry().right(), 640);
    EXPECT_EQ(window.minimumHeight(), 620);
}

}  // namespace
}  // namespace vorlen
