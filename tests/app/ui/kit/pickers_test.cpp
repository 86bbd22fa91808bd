/*
 * Tests the picker kit. It covers search matching that ignores case, accents and vowel marks, and
 * a list sheet that filters as the user types. It also covers a time panel whose steps wrap, and
 * the date picker's range, its layout at narrow widths in French and Arabic, and its arrow colour
 * in every palette. Each picker is awaited through keep(), whose doubled optional separates "not
 * finished" (outer empty) from "dismissed or cancelled" (inner empty).
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/contrast.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/pickers.h"
#include "app/ui/kit/text_field.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

class PickersTest : public test::UiTest {
protected:
    // A fixed day keeps the expected dates stable: 14 December plus 6 days is 20 December.
    const QDate kToday{2026, 12, 14};
    PickersTest() {
        navigator().setRoot(new QWidget);
        // The window is made active so that focus checks such as hasFocus() and focusWidget() see
        // the focused editor.
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    template <typename T>
    QCoro::Task<> keep(QCoro::Task<std::optional<T>> task, std::optional<std::optional<T>>& out) {
        out = co_await std::move(task);
    }
    // Opens the date picker on kToday, its days from then to `days` later.
    QCoro::Task<> pickDay(std::optional<std::optional<QDate>>& picked, int days) {
        return keep(pickDate(navigator(), {"Date", "Retour", "Valider"}, kToday, kToday,
                             kToday.addDays(days)),
                    picked);
    }
    // ASSERT_NE returns only from this helper; the name is streamed so that a failure says which
    // button was missing.
    void click(const char* name) {
        auto* button = navigator().findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// The first field is the key the list picker returns; the two "+1" entries differ only in key and
// name.
const std::vector<PickItem> kCountries = {{"MR", "Mauritanie", "+222"},
                                          {"SN", "Sénégal", "+221"},
                                          {"MA", "Maroc", "+212"},
                                          {"US", "États-Unis", "+1"},
                                          {"CA", "Canada", "+1"}};

TEST(MatchesSearch, IgnoresCaseAccentsAndVowelMarks) {
    EXPECT_TRUE(matchesSearch("Sénégal", "senegal"));
    EXPECT_TRUE(matchesSearch("États-Unis", "etats"));
    EXPECT_TRUE(matchesSearch(QStringLiteral("مُوريتانيا"), QStringLiteral("موريتانيا")));
    EXPECT_TRUE(matchesSearch("Maroc", "  "));
    EXPECT_FALSE(matchesSearch("Maroc", "mali"));
}

TEST_F(PickersTest, CountrySheetNarrowsAsTheUserTypesAndGivesThePick) {
    std::optional<std::optional<QString>> picked;
    auto task = keep(pickFromList(navigator(), "Pays", kCountries, "Rechercher"), picked);
    auto* panel = navigator().findChild<PickListPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shownKeys().size(), 5);
    EXPECT_TRUE(panel->search()->editor()->hasFocus());  // the sheet keeps the keyboard
    // "ma" keeps Mauritanie and Maroc in list order; adding "r" leaves Maroc, and Return gives its
    // key.
    QTest::keyClicks(panel->search()->editor(), "ma");
    EXPECT_EQ(panel->shownKeys(), (QStringList{"MR", "MA"}));
    QTest::keyClicks(panel->search()->editor(), "r");
    EXPECT_EQ(panel->shownKeys(), (QStringList{"MA"}));
    QTest::keyClick(panel->search()->editor(), Qt::Key_Return);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, std::optional<QString>("MA"));
    settle();

    picked.reset();
    auto again = keep(pickFromList(navigator(), "Pays", kCountries, "Rechercher"), picked);
    // Escape on whatever has focus dismisses the sheet, which completes with an empty inner
    // optional.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(picked.has_value());
    EXPECT_FALSE(picked->has_value());  // dismissed: nothing
}

TEST_F(PickersTest, TimePickerStepsWrapRoundTheDay) {
    std::optional<std::optional<QTime>> picked;
    auto task =
        keep(pickTime(navigator(), {"Heure", "Retour", "Valider"}, QTime(23, 55), 5), picked);
    auto* time = navigator().findChild<TimePanel*>();
    ASSERT_NE(time, nullptr);
    time->setFocus();
    QTest::keyClick(time, Qt::Key_Up);        // 00:00
    QTest::keyClick(time, Qt::Key_PageDown);  // 23:00
    click("time.minutes.down");               // 22:55
    EXPECT_EQ(time->time(), QTime(22, 55));
    click("picker.confirm");
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, std::optional<QTime>(QTime(22, 55)));
}

TEST_F(PickersTest, DatePickerKeepsItsRangeAndCancelGivesNothing) {
    std::optional<std::optional<QDate>> picked;
    auto task = pickDay(picked, 30);
    auto* calendar = navigator().findChild<QCalendarWidget*>("date.calendar");
    ASSERT_NE(calendar, nullptr);
    // QCalendarWidget ignores a date outside its minimum and maximum, so the selection stays on
    // kToday.
    calendar->setSelectedDate(kToday.addDays(-3));  // before the range: refused
    EXPECT_EQ(calendar->selectedDate(), kToday);
    calendar->setSelectedDate(kToday.addDays(6));
    click("picker.confirm");
    EXPECT_EQ(*picked, std::optional<QDate>(QDate(2026, 12, 20)));
    settle();

    picked.reset();
    auto again = pickDay(picked, 0);
    click("picker.cancel");
    ASSERT_TRUE(picked.has_value());
    EXPECT_FALSE(picked->has_value());
}

// The calendar at phone width and in a narrower frame: all seven days in view (the last one
// once fell off a narrow calendar), every weekday name within its column, and the Arabic ones
// still telling the days apart.
TEST_F(PickersTest, DatePickerShowsEveryDayWithinItsColumnOnNarrowFrames) {
    // Saved so that the loop's language switches do not carry over into later tests.
    const bool wasFrench = AppText::current().isFrench();
    const Qt::LayoutDirection direction = QApplication::layoutDirection();
    // Arabic at 400 px, then French at 400 px and at the narrower 352 px.
    for (const auto& [french, width] : {std::pair{false, 400}, {true, 400}, {true, 352}}) {
        frame.resize(width, 820);
        useLanguage(french);
        std::optional<std::optional<QDate>> picked;
        auto task = pickDay(picked, 60);
        settle();
        auto* calendar = navigator().findChild<QCalendarWidget*>("date.calendar");
        ASSERT_NE(calendar, nullptr);
        auto* days = calendar->findChild<QTableView*>();
        ASSERT_NE(days, nullptr);
        // Names are measured in bold, the wider weight, so that a header drawn bold still fits.
        QFont bold = days->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        QSet<QString> names;
        for (int column = 0; column < 7; ++column) {
            // Row 0 of the day table's model holds the weekday names.
            const QString name = days->model()->index(0, column).data().toString();
            names.insert(name);
            EXPECT_LE(metrics.horizontalAdvance(name), days->columnWidth(column))
                << qPrintable(name) << (french ? " in French" : " in Arabic");
            // A column that runs past the viewport's width is a day that fell off a narrow
            // calendar.
            const int left = days->columnViewportPosition(column);
            EXPECT_TRUE(left >= 0 && left + days->columnWidth(column) <= days->viewport()->width())
                << "day " << column << " out of view at " << width;
        }
        // Seven distinct Arabic names show that shortening them did not make two days look alike.
        if (!french) {
            EXPECT_EQ(names.size(), 7);
        }
        // Cancelled and settled before the next width, so that findChild() meets only the new
        // picker's calendar.
        click("picker.cancel");
        settle();
    }
    useLanguage(wasFrench);
    QApplication::setLayoutDirection(direction);
}

// The month bar's arrows are drawn in the bar's ink of every palette, not the style's own
// green arrows, and follow a palette change while the picker is open.
TEST_F(PickersTest, DatePickerArrowsTakeTheBarsInkInEveryPalette) {
    std::optional<std::optional<QDate>> picked;
    auto task = pickDay(picked, 60);
    settle();
    // qt_calendar_nextmonth is the object name QCalendarWidget gives its next-month button.
    auto* next = navigator().findChild<QToolButton*>("qt_calendar_nextmonth");
    ASSERT_NE(next, nullptr);
    for (const VorlenTheme& theme : VorlenTheme::all()) {
        themes.setTheme(theme);
        settle();
        // As the window shows it: the button itself is transparent over the bar.
        const QImage image =
            frame.grab(QRect(next->mapTo(&frame, QPoint()), next->size())).toImage();
        // The pixel at x = 1 on the middle row is taken as the bar's colour behind the arrow.
        const QColor bar = image.pixelColor(1, image.height() / 2);
        QColor ink = bar;
        // The ink is the pixel that contrasts most with the bar, which is the arrow when one is
        // drawn.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (contrastRatio(pixel, bar) > contrastRatio(ink, bar)) ink = pixel;
            }
        }
        // The arrow must be readable against the bar and close to the theme's onGold colour,
        // rather than in a colour of its own.
        EXPECT_GE(contrastRatio(ink, bar), 3) << theme.name.toStdString();
        EXPECT_LE(std::hypot(ink.red() - theme.onGold.red(), ink.green() - theme.onGold.green(),
                             ink.blue() - theme.onGold.blue()),
                  40)
            << theme.name.toStdString();
    }
    click("picker.cancel");
    settle();
}

}  // namespace
}  // namespace vorlen
