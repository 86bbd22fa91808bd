#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/core/memory_preferences.h"
#include "app/net/api_client.h"
#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/network_images.h"
#include "tests/support/fake_backend.h"
#include "tests/support/run_sync.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/until.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen::test {

// A window on virtual time with the local game server in the process, a session controller
// that may sign in to it, and a scripted back end for the cases the game server never plays.
// Screens reach whichever of the two useServer() or useScripted() chose.
class CommunityScreenTest : public UiTest {
protected:
    CommunityScreenTest() {
        useLanguage(false);
        frame.resize(420, 860);
        navigator().setRoot(new QWidget);
        frame.scope().images = &images;
        useServer();
    }

    ~CommunityScreenTest() override {
        navigator().popUntilFirst();
        settle();
        frame.scope().session = nullptr;
        frame.scope().api = nullptr;
        useLanguage(false);
    }

    static server::GameServerOptions serverOptions() {
        server::GameServerOptions options;
        options.port = 0;
        options.seed = 7;
        return options;
    }

    void useServer() {
        config = ApiConfig::fromOrigin(server.origin());
        useClient();
    }
    void useScripted() {
        config = backend.config();
        useClient();
    }
    // A client of the current back end for the window, speaking for nobody.
    void useClient() {
        client = std::make_unique<ApiClient>(config, kPatience);
        frame.scope().api = client.get();
    }

    // Signs `accountId` in to the game server with a real login, and waits for its data.
    void signIn(const QString& accountId) {
        const server::Account* account = server.accounts().byId(accountId);
        ASSERT_NE(account, nullptr);
        const AuthSession signedIn =
            runSync(ApiClient(config, kPatience)
                        .login(account->phone, QString::fromLatin1(server::kSeededPassword)));
        makeSession();
        runSync(session->signIn(signedIn));
        ASSERT_TRUE(session->stats().has_value());
    }

    // A session controller on the current back end, signed out.
    void makeSession() {
        session = std::make_unique<SessionController>(SessionStore(credentials, sessionPreferences),
                                                      push, config, kPatience);
        frame.scope().session = session.get();
    }

    // Pushes `screen` over the root and lets it start.
    template <typename T>
    T* open(T* screen) {
        auto task = navigator().push(screen);
        settle();
        return screen;
    }

    void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // The top overlay's child of this type and name.
    template <typename T>
    T* inTop(const QString& name) const {
        return frame.findChild<T*>(name);
    }

    // Avatars load as in the window, from whichever back end the screens reach. A child of the
    // application, as the API clients' managers are, so that allWorkLanded() sees them on their
    // way.
    QNetworkAccessManager network{QCoreApplication::instance()};
    NetworkImages images{&network};
    server::GameServer server{serverOptions()};
    FakeBackend backend;
    ApiConfig config = ApiConfig::fromOrigin(server.origin());
    std::unique_ptr<ApiClient> client;
    MemoryCredentialStore credentials;
    MemoryPreferences sessionPreferences;
    NoPushTokens push;
    std::unique_ptr<SessionController> session;
};

}  // namespace vorlen::test
