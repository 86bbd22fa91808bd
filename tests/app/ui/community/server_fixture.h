#pragma once

#include <QWebSocket>

#include "tests/app/ui/community/community_fixture.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen::test {

// A window signed in to the local game server (seeded accounts u1..u8) as one player.
class ServerCommunityTest : public CommunityTest {
protected:
    static server::GameServerOptions options() {
        server::GameServerOptions o;
        o.port = 0;
        return o;
    }

    ApiConfig serverConfig() const { return ApiConfig::fromOrigin(server.origin()); }
    QString tokenOf(const QString& accountId) { return server.accounts().tokenFor(accountId); }

    void signInAs(const QString& accountId) {
        const server::Account* account = server.accounts().byId(accountId);
        signIn(serverConfig(), sessionOf(tokenOf(accountId), accountId, account->displayName));
    }

    // Opens a presence socket for `accountId`, so that its friends see it online.
    void goOnline(const QString& accountId) {
        QString url =
            server.origin() + QStringLiteral("/ws?mode=presence&token=") + tokenOf(accountId);
        presence.open(QUrl(url.replace(QStringLiteral("http://"), QStringLiteral("ws://"))));
        ASSERT_TRUE(until([&] { return server.hub().online(accountId); }));
    }

    server::GameServer server{options()};
    QWebSocket presence;
};

}  // namespace vorlen::test
