#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <optional>

#include "app/core/memory_preferences.h"
#include "app/core/spawn.h"
#include "app/net/api_config.h"
#include "app/platform/memory_credential_store.h"
#include "app/platform/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/online/online_game_page.h"

namespace vorlen {

// One player of an in-process online table: a window of its own, a session on the given
// server and, once opened, the online page pushed over an empty root.
struct OnlinePlayer {
    // With a `parent` the window is that parent and the player's frame one child of it.
    OnlinePlayer(ThemeManager& themes, AppSettings& settings, const ApiConfig& config, QSize size,
                 Sfx* sounds = nullptr, QWidget* parent = nullptr)
        : frame(themes, settings, parent),
          session(SessionStore(credentials, preferences), push, config) {
        frame.scope().sounds = sounds;
        frame.scope().session = &session;
        frame.resize(size);
        frame.show();
        frame.navigator().setRoot(new QWidget);
    }

    // Pushes the online page of the signed-in session, a spectator's when `watch` is given.
    OnlineGamePage& open(std::optional<QString> watch = std::nullopt) {
        page =
            new OnlineGamePage(frame.scope(), *session.session(), std::nullopt, std::move(watch));
        spawn([](Navigator& nav, QWidget* p) -> QCoro::Task<> { co_await nav.push(p); }(
                                                 frame.navigator(), page),
              "online player push");
        return *page;
    }

    MemoryCredentialStore credentials;
    MemoryPreferences preferences;
    NoPushTokens push;
    AppFrame frame;
    SessionController session;
    QPointer<OnlineGamePage> page;
};

}  // namespace vorlen
