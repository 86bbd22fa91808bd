/*
 * Checks that FakeBackend hands a WebSocket upgrade on its own port to a QWebSocketServer hub
 * instead of serving it as HTTP. The hub records the query the client connected with and greets
 * it. The client must get the greeting and the token must arrive encoded, with no HTTP request
 * logged.
 */
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/fake_backend.h"
#include "tests/support/until.h"

namespace vorlen::test {
namespace {

// The socket hub of later tests shares the API's port: an upgrade reaches it untouched.
TEST(FakeBackend, HandsAWebSocketUpgradeToItsHub) {
    FakeBackend backend;
    QWebSocketServer hub("hub", QWebSocketServer::NonSecureMode);
    // The raw TCP socket goes to the hub, which completes the handshake itself.
    backend.setWebSocketHandler([&](QTcpSocket* socket) { hub.handleConnection(socket); });
    QString heard;
    std::unique_ptr<QWebSocket> peer;
    QObject::connect(&hub, &QWebSocketServer::newConnection, [&] {
        peer.reset(hub.nextPendingConnection());
        heard = peer->requestUrl().query(QUrl::FullyEncoded);
        peer->sendTextMessage("hello");
    });
    backend.on("GET", "/honors", ScriptedReply::json(200, "{}"));

    QWebSocket client;
    QString received;
    QObject::connect(&client, &QWebSocket::textMessageReceived,
                     [&](const QString& text) { received = text; });
    client.open(backend.config().ws({{"token", "a+b"}}));
    EXPECT_TRUE(until([&] { return received == "hello"; }));
    // "+" travels as "%2B", so the hub cannot read it as a space.
    EXPECT_EQ(heard, "token=a%2Bb");
    EXPECT_TRUE(backend.requests().isEmpty());
}

}  // namespace
}  // namespace vorlen::test
