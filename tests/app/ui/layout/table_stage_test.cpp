// The stage's lit background beside the table, whether it was made ahead as the stage first
// showed or painted when a window on screen asked for it.
#include <QPainter>
#include <QRadialGradient>

#include <gtest/gtest.h>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/paint.h"
#include "app/ui/layout/table_stage.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

// The background and shadow painted straight into a window of `size`, around `stage`.
QImage litBackground(QSize size, QRect stage, const VorlenTheme& theme) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all(image.rect());
    painter.fillRect(all, theme.background);
    QRadialGradient light(all.center(), 0.9 * qMin(all.width(), all.height()));
    light.setColorAt(0, withOpacity(theme.surface, 0.55));
    light.setColorAt(1, theme.background);
    painter.fillRect(all, light);
    const qreal h = stage.height();
    paintShadow(painter, stage, 0,
                {withOpacity(theme.shadow, 0.55), 0.06 * h, {0, 0.022 * h}, -0.012 * h});
    return image;
}

class TableStageTest : public test::UiTest {
protected:
    static constexpr QPoint kOffset{0, 48};

    TableStageTest() {
        frame.resize(1920, 1128);
        settle();
        page = new QWidget;
        stage = new TableStage(new QWidget, page);
        stage->setGeometry(QRect(kOffset, QSize(1920, 1080)));
        navigator().setRoot(page);  // shown, not painted yet
    }

    // Every pixel of the stage the table leaves uncovered is the lit background's.
    void expectLitBackground(const VorlenTheme& theme) {
        const QImage shot = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = litBackground(stage->size(), stage->stageRect(), theme);
        const QPoint at = stage->mapTo(&frame, QPoint(0, 0));
        int wrong = 0;
        for (const QRect& part : QRegion(stage->rect()).subtracted(stage->stageRect())) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    wrong += shot.pixel(QPoint(x, y) + at) != expected.pixel(x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    QWidget* page = nullptr;
    TableStage* stage = nullptr;
};

TEST_F(TableStageTest, TheBackdropIsTheLitBackgroundWhereverItWasMade) {
    // Made ahead as it showed, at an offset in its page: the first paint copies it.
    ASSERT_EQ(stage->stageRect(), QRect(528, 0, 864, 1080));
    expectLitBackground(themes.theme());
    settle();
    // Resized on screen: painted when asked.
    stage->setGeometry(QRect(kOffset, QSize(1700, 1000)));
    settle();
    expectLitBackground(themes.theme());
    // Another palette paints it again.
    const VorlenTheme& other = VorlenTheme::all()[2];
    ASSERT_NE(other.background, themes.theme().background);
    themes.setTheme(other);
    settle();
    expectLitBackground(other);
}

}  // namespace
}  // namespace vorlen
