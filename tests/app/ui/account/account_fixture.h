#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "app/net/api_client.h"
#include "app/ui/account/auth_screen.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/pickers.h"
#include "app/ui/kit/text_field.h"
#include "tests/support/counting_api.h"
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

    // Waits until the form leaves its busy state or hands a session to the root, then lets the
    // screen show that: checking the flag alone can end the wait while the sync that re-enables
    // the main button is still pending, and the next press would then fall on a disabled button.
    void waitForAnswer(AuthScreen* screen) {
        ASSERT_TRUE(until([&] { return !screen->busy() || !sessions.empty(); }));
    }

    // Presses the main button and waits for the answer.
    void submit(AuthScreen* screen) {
        QTest::mouseClick(screen->mainButton(), Qt::LeftButton);
        waitForAnswer(screen);
    }

    // How many painted pixels of `widget` are strongly coloured: a flag from the colour emoji
    // font has many, a missing glyph's box or a black-and-white symbol none.
    static int colourfulPixels(QWidget* widget) {
        const QImage image = widget->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.hsvSaturation() > 120 && c.value() > 60;
            }
        }
        return count;
    }

    // The open country sheet.
    PickListPanel* countrySheet() { return navigator().findChild<PickListPanel*>(); }

    // Presses the row of `iso` in the open country sheet, as a player would.
    void pickCountry(const QString& iso) {
        PickListPanel* sheet = countrySheet();
        ASSERT_NE(sheet, nullptr);
        const qsizetype at = sheet->shownKeys().indexOf(iso);
        ASSERT_GE(at, 0) << iso.toStdString();
        QTest::mouseClick(sheet->findChildren<ListRow*>().at(at), Qt::LeftButton);
        settle();
    }

    FakeBackend backend;
    CountingApi api{backend.config()};
    std::vector<AuthSession> sessions;
};

}  // namespace vorlen::test
