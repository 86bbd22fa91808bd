#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <memory>

#include "app/core/memory_preferences.h"
#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/language.h"
#include "tests/support/run_sync.h"
#include "tests/support/session_fixture.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/until.h"
#include "tests/support/work_landed.h"

namespace vorlen::test {

// A phone-shaped frame in French with a session controller on a back end the test chooses,
// and finders for the visible widgets of the screens.
class CompetitionTest : public UiTest {
protected:
    CompetitionTest() {
        followLanguage(settings, &frame);
        settings.setLocale(QStringLiteral("fr"));
        frame.resize(400, 820);
        settle();
    }
    ~CompetitionTest() override {
        navigator().popUntilFirst();
        settle();
    }

    // Signs `playerId` in against `config` with `token`; the session joins the frame's scope.
    void signIn(const ApiConfig& config, const QString& token, const QString& playerId,
                const QString& name) {
        session = std::make_unique<SessionController>(SessionStore(credentials, preferences), push,
                                                      config, kPatience);
        frame.scope().session = session.get();
        runSync(session->signIn(sessionOf(token, playerId, name)));
    }

    // The visible widget of that name, nullptr without one.
    template <typename T = QAbstractButton>
    T* shown(const char* name) {
        for (T* widget : frame.findChildren<T*>(QLatin1String(name)))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    template <typename T = QAbstractButton>
    QList<T*> allShown(const char* name) {
        QList<T*> found;
        for (T* widget : frame.findChildren<T*>(QLatin1String(name)))
            if (widget->isVisible()) found << widget;
        return found;
    }
    // The text of the visible label (QLabel or ElidedLabel) of that name.
    QString textOf(const char* name) {
        auto* label = shown<QWidget>(name);
        return label ? label->property("text").toString() : QString();
    }
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        // Clicks stand far apart in event time: two at one place are never a double click.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center(), 1000);
        settle();
    }
    MemoryCredentialStore credentials;
    NoPushTokens push;
    std::unique_ptr<SessionController> session;
};

// Removes the invisible direction marks, to compare texts as they read.
inline QString bare(QString text) {
    for (const char16_t mark : {u'\u2066', u'\u2068', u'\u2069', u'\u200f'})
        text.remove(QChar(mark));
    return text;
}

}  // namespace vorlen::test
