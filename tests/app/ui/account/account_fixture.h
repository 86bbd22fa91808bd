#pragma once

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/net/api_client.h"
#include "app/ui/account/auth_screen.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/text_field.h"
#include "tests/support/fake_backend.h"
#include "tests/support/session_fixture.h"
#include "tests/support/ui_fixture.h"

namespace vorlen::test {

// An account screen over the fake back end, recording every session handed to the root.
class AccountTest : public UiTest {
protected:
    static constexpr const char* kSession =
        R"({"token": "tok-1", "player": {"id": "p1", "displayName": "Mariem"}})";

    AccountTest() {
        frame.resize(1280, 900);
        navigator().setRoot(new QWidget);
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    OnAuthenticated recorder() {
        return [this](AuthSession session) -> QCoro::Task<> {
            sessions.push_back(std::move(session));
            co_return;
        };
    }

    // Shows `screen` over the root, as the landing does.
    template <typename T>
    T* open(T* screen) {
        auto task = navigator().push(screen);
        settle();
        return screen;
    }

    static void type(TextField* field, const QString& text) {
        field->setText({});
        QTest::keyClicks(field->editor(), text);
    }

    // Presses the main button and waits until the form leaves its busy state.
    void submit(AuthScreen* screen) {
        QTest::mouseClick(screen->mainButton(), Qt::LeftButton);
        settle();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                settle();
                return !screen->busy() || !sessions.empty();
            },
            5000));
        settle();
    }

    FakeBackend backend;
    ApiClient api{backend.config(), std::chrono::milliseconds(2000)};
    std::vector<AuthSession> sessions;
};

}  // namespace vorlen::test
