/*
 * Sets up a shown 800 by 600 app frame with the app style applied, the fake sounds wired into its
 * scope and motion off. Motion is turned back on when the test ends, since that switch is global.
 */
#include "tests/support/ui_fixture.h"

#include <QApplication>
#include <QCoreApplication>

#include "app/ui/kit/app_style.h"
#include "app/ui/kit/motion.h"
#include "app/ui/kit/paint.h"

namespace vorlen::test {

UiTest::UiTest() {
    applyAppStyle();
    frame.scope().sounds = &sfx;
    Motion::setEnabled(false);
    frame.resize(800, 600);
    frame.show();
}

UiTest::~UiTest() {
    Motion::setEnabled(true);
}

void UiTest::settle() {
    advance(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool focusRingShown() {
    QWidget* focused = QApplication::focusWidget();
    return focused && showsFocusRing(focused);
}

}  // namespace vorlen::test
