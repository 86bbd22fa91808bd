#pragma once

#include <QAbstractButton>
#include <QTest>

#include "app/ui/kit/language.h"
#include "tests/support/fake_url_launcher.h"
#include "tests/support/recorded_replies.h"
#include "tests/support/ui_fixture.h"

namespace vorlen::test {

// A frame that follows the stored language, with a fake link launcher and recorded replies for
// the back end, on a phone-shaped window; Arabic again afterwards.
class SettingsUiTest : public UiTest {
protected:
    SettingsUiTest() {
        frame.scope().urls = &launcher;
        frame.scope().api = &backend;
        followLanguage(settings, &frame);
        frame.resize(400, 820);
        navigator().setRoot(new QWidget);
        settle();
    }

    template <typename T = QAbstractButton>
    T* find(const char* name) {
        auto* found = frame.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    void click(const char* name) {
        if (auto* button = find(name)) click(button);
    }

    RecordedReplies backend;
    FakeUrlLauncher launcher;
};

}  // namespace vorlen::test
