#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "app/ui/window_start.h"
#include "runner/window_placement.h"

namespace vorlen {
namespace {

// Notes whether it was visible when it painted, and paints a colour the test can read back.
class RecordingWindow final : public QWidget {
public:
    int paintsWhileHidden = 0;
    int paintsWhileShown = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++(isVisible() ? paintsWhileShown : paintsWhileHidden);
        QPainter(this).fillRect(rect(), Qt::darkGreen);
    }
};

TEST(WindowStart, PaintsTheFirstFrameBeforeShowingOnTheCentredPlace) {
    RecordingWindow window;
    window.setMinimumSize(720, 620);
    showAtFirstFrame(window);

    EXPECT_EQ(window.paintsWhileHidden, 1);
    EXPECT_TRUE(window.isVisible());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const auto expected = runner::placeWindow(
        {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()},
        screen->devicePixelRatio());
    EXPECT_EQ(window.geometry(), QRect(expected.x, expected.y, expected.width, expected.height));
    EXPECT_EQ(window.grab().toImage().pixelColor(window.width() / 2, window.height() / 2),
              QColor(Qt::darkGreen));
}

}  // namespace
}  // namespace vorlen
