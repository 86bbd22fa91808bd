/*
 * Checks how FlowLayout places widgets by their size hints: it wraps an item that no longer fits,
 * mirrors places right to left, can centre each line, skips hidden items and narrows an item wider
 * than the line. Flow builds a host with boxes of 50x20, 60x30 and 70x20 and passes 10, which the
 * expected numbers use as the gap both across and down. place sizes the host to heightForWidth
 * before laying out, so the tests read back the geometries the layout set.
 */
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/ui/kit/flow_layout.h"

namespace vorlen {
namespace {

// A box of a fixed preferred size.
class Box : public QWidget {
public:
    Box(int w, int h) : _size(w, h) {}
    QSize sizeHint() const override { return _size; }

private:
    QSize _size;
};

struct Flow {
    explicit Flow(Qt::LayoutDirection direction) {
        host.setLayoutDirection(direction);
        layout = new FlowLayout(&host, 10);
        for (const int w : {50, 60, 70}) {
            // Only the middle box is 30 high, so the first line is 30 high and the 20-high box on
            // it sits (30 - 20) / 2 = 5 down.
            auto* box = new Box(w, w == 60 ? 30 : 20);
            boxes.push_back(box);
            layout->addWidget(box);
        }
    }
    void place(int width) {
        // The layout is asked for its height first so the host gets exactly the room its lines
        // need; setGeometry then places the boxes in that rect.
        host.resize(width, layout->heightForWidth(width));
        layout->setGeometry(host.rect());
    }
    QWidget host;
    FlowLayout* layout;
    std::vector<Box*> boxes;
};

TEST(FlowLayoutTest, WrapsWhenTheNextItemDoesNotFitAndMirrorsRightToLeft) {
    Flow ltr(Qt::LeftToRight);
    // 50 + 10 + 60 = 120 fits; the 70 goes to a second line 30 + 10 down.
    EXPECT_EQ(ltr.layout->heightForWidth(130), 30 + 10 + 20);
    EXPECT_EQ(ltr.layout->heightForWidth(200), 30);
    ltr.place(130);
    EXPECT_EQ(ltr.boxes[0]->geometry(), QRect(0, 5, 50, 20));  // centred in its line
    EXPECT_EQ(ltr.boxes[1]->geometry(), QRect(60, 0, 60, 30));
    EXPECT_EQ(ltr.boxes[2]->geometry(), QRect(0, 40, 70, 20));

    Flow rtl(Qt::RightToLeft);
    rtl.place(130);
    // Right to left mirrors across the 130 width: box 0 at 130 - 50 = 80, box 1 ending 10 before
    // it at 10, the wrapped box at 130 - 70 = 60.
    EXPECT_EQ(rtl.boxes[0]->geometry(), QRect(80, 5, 50, 20));
    EXPECT_EQ(rtl.boxes[1]->geometry(), QRect(10, 0, 60, 30));
    EXPECT_EQ(rtl.boxes[2]->geometry(), QRect(60, 40, 70, 20));
}

TEST(FlowLayoutTest, CentredLinesAndHiddenOrTooWideItems) {
    Flow flow(Qt::LeftToRight);
    flow.layout->setCentered(true);
    flow.boxes[1]->hide();
    flow.place(200);
    // 50 + 10 + 70 = 130 centred in 200.
    EXPECT_EQ(flow.boxes[0]->geometry().left(), 35);
    EXPECT_EQ(flow.boxes[2]->geometry().left(), 95);
    EXPECT_EQ(flow.layout->heightForWidth(200), 20);
    // An item wider than the whole line is narrowed to it, alone on its line.
    EXPECT_EQ(flow.layout->heightForWidth(40), 20 + 10 + 20);
    flow.place(40);
    EXPECT_EQ(flow.boxes[2]->geometry().width(), 40);
}

}  // namespace
}  // namespace vorlen
