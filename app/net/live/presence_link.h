#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "app/core/observable.h"
#include "app/net/api_config.h"
#include "app/net/live/live_table_client.h"

namespace vorlen {

// Keeps one presence socket open exactly while a user is signed in, the application is in the
// foreground and no online table has paused it, and passes on the invitations that arrive on
// it. Notifies on every open and close. The root drives it: setToken from the session,
// setForeground from the main window (shown and not minimised), pause/resume from online pages.
class PresenceLink : public Observable {
    Q_OBJECT
public:
    // The presence socket mostly waits, often for minutes: it is pinged seldom, so that a window
    // at rest is not woken for it, yet often enough to get through the proxies that close a
    // connection idle for a minute, and a frozen one is still given up after two periods.
    static constexpr qint64 kPingMs = 30'000;

    explicit PresenceLink(ApiConfig config = ApiConfig::current(),
                          ChannelFactory channelFactory = {}, QObject* parent = nullptr);
    ~PresenceLink() override;

    // The session's bearer token, or none when signed out. A different token while the socket
    // is open replaces the connection, so one account never hears another's invitations.
    void setToken(std::optional<QString> token);
    void setForeground(bool foreground);
    // Pauses nest; resume never takes the count below 0.
    void pause();
    void resume();
    // Closes for good; invitesClosed() follows and nothing is notified.
    void dispose();

    bool isOpen() const { return _client != nullptr; }

Q_SIGNALS:
    void invite(const vorlen::InviteEvent& invite);
    void invitesClosed();

private:
    bool wanted() const;
    void reconcile();
    void close();

    ApiConfig _config;
    ChannelFactory _channelFactory;
    std::optional<QString> _token;
    bool _foreground = true;
    int _pauses = 0;
    std::unique_ptr<LiveTableClient> _client;
    bool _invitesClosed = false;
};

}  // namespace vorlen
