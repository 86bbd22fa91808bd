#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <memory>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/app_style.h"

namespace vorlen {
namespace {

// A page's colour behind a scroll bar in the application's style.
class Page final : public QWidget {
public:
    static QColor colour() { return {20, 40, 30}; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour()); }
};

int distance(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

TEST(AppStyleScrollBar, ASlimHandleInThePaletteOverThePageWithoutArrows) {
    const std::unique_ptr<QStyle> style(makeAppStyle());
    Page page;
    page.resize(40, 300);
    auto* bar = new QScrollBar(Qt::Vertical, &page);
    bar->setStyle(style.get());
    bar->setRange(0, 200);
    bar->setPageStep(100);
    bar->setGeometry(0, 0, bar->sizeHint().width(), 300);
    EXPECT_EQ(bar->width(), 10);

    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = 200;
    option.pageStep = 100;
    option.rect = bar->rect();
    for (const auto part : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        EXPECT_TRUE(style->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).isEmpty());
    }
    // A third of the length: the page step over the whole range and the page.
    EXPECT_EQ(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar),
              QRect(0, 0, 10, 100));

    const QImage shot = page.grab().toImage();
    // The handle is the palette's muted ink over the page; no groove, no arrow, nothing below.
    QColor expected = VorlenTheme::classicCasino().textMuted;
    const float alpha = 0.55f;
    expected =
        QColor::fromRgbF(expected.redF() * alpha + Page::colour().redF() * (1.0f - alpha),
                         expected.greenF() * alpha + Page::colour().greenF() * (1.0f - alpha),
                         expected.blueF() * alpha + Page::colour().blueF() * (1.0f - alpha));
    EXPECT_LT(distance(shot.pixelColor(5, 50), expected), 12);
    for (const int y : {150, 290, 299}) {
        for (const int x : {0, 5, 9}) {
            EXPECT_EQ(shot.pixelColor(x, y), Page::colour()) << x << "," << y;
        }
    }
    EXPECT_EQ(shot.pixelColor(0, 50), Page::colour());  // beside the slim handle
}

}  // namespace
}  // namespace vorlen
