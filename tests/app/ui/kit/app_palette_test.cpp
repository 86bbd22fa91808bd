#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QToolTip>

#include <gtest/gtest.h>

#include "app/ui/kit/app_style.h"
#include "app/ui/kit/contrast.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

// The commonest colour of `image` (what the text stands on) and how far its strongest pixel
// stands out from it.
std::pair<QColor, double> groundAndInk(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    }
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(ground)) ground = it.key();
    }
    double ink = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        ink = std::max(ink, contrastRatio(QColor(it.key()), QColor(ground)));
    }
    return {QColor(ground), ink};
}

using AppPaletteTest = test::UiTest;

// The system's dialogs, tooltips and standard widgets take the table palette in force, dark or
// light, and take the new one on every theme change.
TEST_F(AppPaletteTest, StandardDialogsReadInEveryTablePalette) {
    followAppPalette(&frame);
    for (const VorlenTheme& theme : VorlenTheme::all()) {
        SCOPED_TRACE(theme.name.toStdString());
        themes.setTheme(theme);
        const QPalette palette = QApplication::palette();
        EXPECT_EQ(palette.color(QPalette::Window), theme.background);
        EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase),
                  palette.color(QPalette::ToolTipBase));
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
            {QPalette::WindowText, QPalette::Window},
            {QPalette::Text, QPalette::Base},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::ToolTipText, QPalette::ToolTipBase},
            {QPalette::Link, QPalette::Base},
        };
        for (const auto& [ink, ground] : pairs) {
            EXPECT_GE(contrastRatio(palette.color(ink), palette.color(ground)), 4.5)
                << int(ink) << " on " << int(ground);
        }

        QMessageBox box(QMessageBox::Warning, QStringLiteral("Vorlen"),
                        QStringLiteral("Le fichier choisi est trop grand."),
                        QMessageBox::Ok | QMessageBox::Cancel);
        box.adjustSize();
        const auto [ground, ink] = groundAndInk(box.grab().toImage());
        EXPECT_EQ(ground, theme.background);
        EXPECT_GE(ink, 4.5);
    }
    themes.setTheme(VorlenTheme::classicCasino());  // the application's palette as it was
}

}  // namespace
}  // namespace vorlen
