/*
 * Exercises the navigator's stack of routes: the fixture's root, then pushed pages, sheets and
 * dialogs. Each push returns a QCoro task that completes with the value its route is closed with,
 * or with an invalid QVariant when the route is dismissed. record() awaits such a task and stores
 * the result in an Outcome, so a test can check it right after the pop, close or tap that ends the
 * route. tapBeside() clicks the overlay layer near its corner to land outside the panel.
 */
#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/motion.h"
#include "app/ui/kit/overlay_layer.h"
#include "app/ui/kit/screen.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

// Starts an awaited push and keeps what it completed with.
struct Outcome {
    // Set only after value is assigned, so done with an invalid value means the route was
    // dismissed.
    bool done = false;
    QVariant value;
};

// The await resumes inside the call that ends the route, which is why tests see done right after
// pop() or close() without running events.
QCoro::Task<> record(QCoro::Task<QVariant> route, Outcome& outcome) {
    outcome.value = co_await std::move(route);
    outcome.done = true;
}

class NavigatorTest : public test::UiTest {
protected:
    // The root is the first route, so every test starts at depth 1 with the root shown.
    NavigatorTest() { navigator().setRoot(root); }

    // ASSERT_NE here returns only from this helper, so a missing layer fails the test while the
    // caller keeps running. The point (3, 3) is taken to lie outside any panel these tests open.
    void tapBeside() {
        auto* layer = navigator().findChild<OverlayLayer*>();
        ASSERT_NE(layer, nullptr);
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3));
    }

    QWidget* root = new QWidget;
};

TEST_F(NavigatorTest, PagePushGivesTheValueItWasPoppedWith) {
    Outcome outcome;
    QPointer<QWidget> page = new QWidget;
    auto task = record(navigator().push(page), outcome);
    EXPECT_EQ(navigator().depth(), 2);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(root->isVisible());
    EXPECT_FALSE(outcome.done);

    navigator().pop(42);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.value, 42);
    EXPECT_TRUE(root->isVisible());
    // The popped page is gone only after pending events have run, hence settle() before the
    // QPointer is checked.
    settle();
    EXPECT_TRUE(page.isNull());  // deleted once closed
}

// A page of one colour that counts its paints.
class ColourPage : public QWidget {
public:
    explicit ColourPage(QColor colour) : _colour(colour) {}
    int paints = 0;

protected:
    // Filling the whole rect lets the centre pixel tell which page the window shows.
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), _colour);
    }

private:
    QColor _colour;
};

// Pages change as a desktop window's do, with motion on too: the window shows the coming page,
// painted live, right after a push or a pop; the page that left is hidden and not painted again.
TEST_F(NavigatorTest, APushOrPopShowsTheComingPageAtOnce) {
    // Motion is turned on to show that animation does not delay the coming page.
    Motion::setEnabled(true);
    const auto centre = [this] {
        return frame.grab().toImage().pixelColor(frame.width() / 2, frame.height() / 2);
    };
    auto* under = new ColourPage(Qt::blue);
    auto first = navigator().push(under);
    EXPECT_EQ(centre(), QColor(Qt::blue));

    QPointer<ColourPage> coming = new ColourPage(Qt::red);
    auto second = navigator().push(coming);
    // Read after the second push has hidden this page, so equality after 1000 ms of motion shows
    // it was not repainted.
    const int underPaints = under->paints;
    EXPECT_EQ(centre(), QColor(Qt::red));
    EXPECT_GT(coming->paints, 0);
    EXPECT_FALSE(under->isVisible());
    advance(1000);
    settle();
    EXPECT_EQ(centre(), QColor(Qt::red));
    EXPECT_EQ(under->paints, underPaints);

    navigator().pop();
    EXPECT_EQ(centre(), QColor(Qt::blue));
    // Right after the pop, the leaving page may already be deleted or only hidden; after settle()
    // it must be deleted.
    EXPECT_TRUE(coming.isNull() || !coming->isVisible());
    settle();
    EXPECT_TRUE(coming.isNull());
}

TEST_F(NavigatorTest, FirstRouteIsNeverPopped) {
    navigator().pop(1);
    EXPECT_FALSE(navigator().maybePop());
    EXPECT_EQ(navigator().depth(), 1);
    EXPECT_TRUE(root->isVisible());
}

TEST_F(NavigatorTest, DialogTappedBesideGivesNoResultAndKeepsThePageBelowShown) {
    Outcome outcome;
    auto* panel = new QWidget;
    panel->setMinimumHeight(120);
    auto task = record(navigator().showDialog(panel), outcome);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(navigator().topKind(), Navigator::Kind::Dialog);

    QTest::mouseClick(panel, Qt::LeftButton);  // on the panel: stays open
    EXPECT_FALSE(outcome.done);
    tapBeside();
    EXPECT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.value.isValid());
    EXPECT_EQ(navigator().depth(), 1);
}

TEST_F(NavigatorTest, UndismissibleSheetIgnoresTapsBeside) {
    Outcome outcome;
    OverlayStyle style = Navigator::sheetStyle();
    style.dismissible = false;
    auto* panel = new QWidget;
    auto task = record(navigator().showSheet(panel, style), outcome);
    tapBeside();
    EXPECT_FALSE(outcome.done);
    // With taps beside ignored, only close() on the panel ends this route, and it hands its value
    // to the awaiting task.
    navigator().close(panel, QStringLiteral("picked"));
    EXPECT_EQ(outcome.value, "picked");
}

TEST_F(NavigatorTest, SheetSitsOnTheBottomEdge) {
    auto* panel = new QWidget;
    panel->setFixedHeight(200);
    auto task = navigator().showSheet(panel);
    // QRect::bottom() is top + height - 1, so equality with the navigator's height - 1 means the
    // sheet sits flush on the bottom edge.
    EXPECT_EQ(panel->geometry().bottom(), navigator().height() - 1);
    EXPECT_EQ(panel->height(), 200);
    EXPECT_EQ(panel->width(), 640);
}

TEST_F(NavigatorTest, SheetDraggedFarEnoughDownIsDismissed) {
    Outcome outcome;
    auto* panel = new QWidget;
    panel->setFixedHeight(200);
    auto task = record(navigator().showSheet(panel), outcome);
    auto* layer = navigator().findChild<OverlayLayer*>();
    // The move is built by hand so that it carries the held left button in its buttons.
    auto drag = [&](int dy) {
        const QPoint start = panel->geometry().center();
        QTest::mousePress(layer, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, dy)),
                         layer->mapToGlobal(QPointF(start + QPoint(0, dy))), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(layer, &move);
        QTest::mouseRelease(layer, Qt::LeftButton, {}, start + QPoint(0, dy));
    };
    drag(30);  // a short drag springs back
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(panel->geometry().bottom(), navigator().height() - 1);
    // 80 px dismisses where 30 springs back, so the threshold for this 200 px sheet lies between
    // the two.
    drag(80);
    EXPECT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.value.isValid());
}

TEST_F(NavigatorTest, PopUntilFirstClosesDialogsAndPagesWithoutResults) {
    Outcome page, sheet, dialog;
    auto a = record(navigator().push(new QWidget), page);
    auto b = record(navigator().showSheet(new QWidget), sheet);
    auto c = record(navigator().showDialog(new QWidget), dialog);
    // The root plus the page, the sheet and the dialog.
    EXPECT_EQ(navigator().depth(), 4);

    navigator().popUntilFirst();
    EXPECT_EQ(navigator().depth(), 1);
    for (const Outcome* outcome : {&page, &sheet, &dialog}) {
        EXPECT_TRUE(outcome->done);
        EXPECT_FALSE(outcome->value.isValid());
    }
    EXPECT_TRUE(root->isVisible());
}

TEST_F(NavigatorTest, ClosingARouteUnderOthersGivesItTheResultAndDismissesTheRest) {
    Outcome page, dialog;
    auto* content = new QWidget;
    auto a = record(navigator().push(content), page);
    auto b = record(navigator().showDialog(new QWidget), dialog);
    navigator().close(content, 7);
    EXPECT_EQ(page.value, 7);
    EXPECT_TRUE(dialog.done);
    EXPECT_FALSE(dialog.value.isValid());
}

class StubbornScreen : public Screen {
public:
    using Screen::Screen;
    // Returns allow, which the test flips to switch from refusing a pop to allowing it.
    bool mayPop() override { return allow; }
    void sync() override {}
    bool allow = false;
};

TEST_F(NavigatorTest, MaybePopLetsAScreenDecline) {
    auto* screen = new StubbornScreen(frame.scope());
    auto task = navigator().push(screen);
    EXPECT_FALSE(navigator().maybePop());
    // Escape meets the same refusal, and the depth stays 2.
    QTest::keyClick(&navigator(), Qt::Key_Escape);
    EXPECT_EQ(navigator().depth(), 2);
    screen->allow = true;
    EXPECT_TRUE(navigator().maybePop());
    EXPECT_EQ(navigator().depth(), 1);
}

TEST_F(NavigatorTest, ConfirmDialogAnswersConfirmCancelOrNothing) {
    struct Case {
        const char* button;  // nullptr: tap beside
        std::optional<bool> expected;
    };
    for (const Case& c : {Case{"dialog.confirm", true}, Case{"dialog.cancel", false},
                          Case{nullptr, std::nullopt}}) {
        // An empty outer optional means confirm() has not finished; an inner nullopt is the answer
        // for a tap beside.
        std::optional<std::optional<bool>> answer;
        auto run = [&]() -> QCoro::Task<> {
            ConfirmText text{"Supprimer ?", "Définitif.", "Retour", "Oui"};
            auto asked = confirm(navigator(), std::move(text), ConfirmLook::danger);
            answer = co_await std::move(asked);
        };
        auto task = run();
        if (c.button) {
            auto* button = navigator().findChild<QAbstractButton*>(c.button);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            tapBeside();
        }
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.expected);
        // Lets the closed dialog go before the next case, so that findChild() cannot reach its
        // buttons.
        settle();
    }
}

}  // namespace
}  // namespace vorlen
