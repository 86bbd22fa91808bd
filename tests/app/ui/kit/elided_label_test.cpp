#include <gtest/gtest.h>

#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/language.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

// Where a line's ink lies: its columns, and whether a band of columns reaches above the dots of
// an ellipsis (a letter does, the ellipsis does not).
struct Ink {
    QImage shot;
    QColor paper;
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;

    explicit Ink(QImage image)
        : shot(image.convertToFormat(QImage::Format_ARGB32)), paper(shot.pixelColor(0, 0)) {
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (inked(x, y)) {
                    left = left < 0 ? x : std::min(left, x);
                    right = std::max(right, x);
                    top = top < 0 ? y : std::min(top, y);
                    bottom = std::max(bottom, y);
                }
    }

    bool inked(int x, int y) const {
        const QColor seen = shot.pixelColor(x, y);
        return std::abs(seen.red() - paper.red()) + std::abs(seen.green() - paper.green()) +
                   std::abs(seen.blue() - paper.blue()) >
               120;
    }

    // Ink in the upper half of the line within columns [from, to].
    bool tallIn(int from, int to) const {
        const int middle = (top + bottom) / 2;
        for (int x = from; x <= to; ++x)
            for (int y = top; y < middle; ++y)
                if (inked(x, y)) return true;
        return false;
    }
};

using ElidedLabelTest = test::UiTest;

// A name cut to its room keeps its own start, whichever the direction of the screen around it:
// the ellipsis stands at the name's own end.
TEST_F(ElidedLabelTest, ACutNameKeepsItsOwnStartInEitherDirection) {
    struct Case {
        const char* name;
        Qt::LayoutDirection screen;
        QString text;
        bool startsLeft;  // the text's own start is its left end
    };
    const Case cases[] = {
        {"latin name, arabic screen", Qt::RightToLeft, QStringLiteral("Maximilian Alexander"),
         true},
        {"latin name, french screen", Qt::LeftToRight, QStringLiteral("Maximilian Alexander"),
         true},
        {"arabic name, french screen", Qt::LeftToRight, QStringLiteral("الأمير عبد الرحمن بن خالد"),
         false},
        {"arabic name, arabic screen", Qt::RightToLeft, QStringLiteral("الأمير عبد الرحمن بن خالد"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useLanguage(c.screen == Qt::LeftToRight);
        ElidedLabel label(&frame);
        ASSERT_EQ(label.layoutDirection(), c.screen);
        label.setFont(Fonts::sans(15, 600));
        label.setColor(QColor(Qt::black));
        label.setText(c.text);
        label.setFixedSize(90, label.sizeHint().height());
        label.show();
        const QString shown = label.shownText();
        ASSERT_LT(shown.size(), c.text.size());
        EXPECT_TRUE(shown.startsWith(c.text.left(3)));
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)));

        const Ink ink(frame.grab(QRect(label.mapTo(&frame, QPoint()), label.size())).toImage());
        ASSERT_GE(ink.left, 0);
        constexpr int kBand = 3;
        const bool tallLeft = ink.tallIn(ink.left, ink.left + kBand);
        const bool tallRight = ink.tallIn(ink.right - kBand, ink.right);
        // The name's first letter at its start, the ellipsis's dots at the other end.
        EXPECT_EQ(tallLeft, c.startsLeft);
        EXPECT_EQ(tallRight, !c.startsLeft);
    }
}

}  // namespace
}  // namespace vorlen
