// A change that the server has handled while the client lost the answer is applied once.
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <functional>

#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "tests/support/resetting_proxy.h"
#include "tests/support/run_sync.h"
#include "tests/support/signed_in_api.h"
#include "tests/support/until.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen::server {
namespace {

using test::runSync;

// Each test gets a fresh server and proxy; members are built in declaration order, so server must
// come before proxy (which forwards to server.port()) and proxy before api (which targets
// proxy.origin()).
class GameServerOnceTest : public ::testing::Test {
protected:
    static GameServerOptions options() {
        GameServerOptions o;
        // Port 0 leaves the choice of port to the system, and the proxy reads the real one back
        // through server.port().
        o.port = 0;
        return o;
    }

    GameServer server{options()};
    test::ResettingProxy proxy{server.port()};
    // The seeded account u1 is dereferenced unchecked, so the fixture needs it to exist; me and
    // token belong to the same player the api signs in as.
    Account& me = *server.accounts().byId(QStringLiteral("u1"));
    QString token = server.accounts().tokenFor(QStringLiteral("u1"));
    // Calls go through the proxy rather than straight to the server, so the proxy can count what
    // it forwards per method and each call is expected to fail with status 0.
    test::SignedInApi api{ApiConfig::fromOrigin(proxy.origin(QLatin1String(GameServer::basePath))),
                          token};
};

TEST_F(GameServerOnceTest, AChangeWhoseAnswerIsLostIsAppliedOnceAndFailsWithoutAStatus) {
    // Funds every case below; the diamond balance carries over from case to case, which is why
    // each case measures only its own before and after.
    me.addDiamonds(2000);
    const struct {
        const char* name;
        std::function<QCoro::Task<>()> call;
        std::function<qint64()> effect;  // what the change moves on the server
        qint64 expected;                 // how far, once
    } cases[] = {
        {"gift bundle", [&]() -> QCoro::Task<> { co_await api.buyGiftBundle("rose10"); },
         [&] { return me.diamonds(); }, -40},
        {"ticket", [&]() -> QCoro::Task<> { co_await api.buyTicket("pass1h"); },
         [&] { return me.diamonds(); }, -20},
        {"VIP subscription", [&]() -> QCoro::Task<> { co_await api.subscribeVip("vip30"); },
         [&] { return me.diamonds(); }, 300 - 900},
        {"mission claim", [&]() -> QCoro::Task<> { co_await api.claimMission("daily_play"); },
         [&] { return me.diamonds(); }, 10},
        {"direct message", [&]() -> QCoro::Task<> { co_await api.sendMessage("u2", "Salam"); },
         [&] { return static_cast<qint64>(server.accounts().messages().size()); }, 1},
    };
    // For each case: record the POST count and the effect, make the call, require an ApiException,
    // then require exactly one forwarded POST and exactly one application, e.g. the gift bundle
    // must move diamonds by -40, not the -80 a resend would give.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int posts = proxy.forwarded("POST");
        const qint64 before = c.effect();
        try {
            runSync(c.call());
            ADD_FAILURE() << "the lost answer passed for a success";
        } catch (const ApiException& e) {
            // Status 0 means no HTTP status reached the client.
            EXPECT_EQ(e.status(), 0);
        }
        // One more POST than before shows the client did not resend the change after losing the
        // answer.
        EXPECT_EQ(proxy.forwarded("POST"), posts + 1);
        EXPECT_EQ(c.effect() - before, c.expected);
        std::printf("%s: before %lld, after %lld\n", c.name, static_cast<long long>(before),
                    static_cast<long long>(c.effect()));
    }
    // The bundle's 10 roses land once on the account's 3; a second application would give 23.
    EXPECT_EQ(me.gifts(QStringLiteral("rose")), 3 + 10);
}

TEST_F(GameServerOnceTest, ADeleteWhoseAnswerIsLostGoesOutOnce) {
    // Twice: on a fresh connection, then on one the client may hold from before.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int deletes = proxy.forwarded("DELETE");
        try {
            runSync(api.deleteAvatar());
            ADD_FAILURE() << "the lost answer passed for a success";
        } catch (const ApiException& e) {
            EXPECT_EQ(e.status(), 0);
        }
        // Exactly one DELETE per round shows the client does not retry on either connection.
        EXPECT_EQ(proxy.forwarded("DELETE"), deletes + 1);
    }
}

TEST_F(GameServerOnceTest, ARequestIdSeenBeforeGetsTheFirstReplyWithoutApplyingAgain) {
    // Plain HTTP straight to server.origin(), bypassing the proxy, so every reply arrives and can
    // be compared.
    QNetworkAccessManager http;
    auto buy = [&](const QByteArray& requestId, const QByteArray& bundle) {
        QNetworkRequest request(QUrl(server.origin() + QStringLiteral("/me/gift-bundles/buy")));
        request.setRawHeader("authorization", "Bearer " + token.toUtf8());
        request.setRawHeader("content-type", "application/json");
        // An empty id sends no header at all, which is the id-less case below.
        if (!requestId.isEmpty()) request.setRawHeader("x-request-id", requestId);
        // The reply is owned here and freed when the lambda returns; the body is a JSON object
        // whose bundle field is the given name.
        std::unique_ptr<QNetworkReply> reply(http.post(request, R"({"bundle":")" + bundle + "\"}"));
        EXPECT_TRUE(test::until([&] { return reply->isFinished(); }));
        // Status and raw body are returned together, so comparing two results checks both.
        return std::make_pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                              reply->readAll());
    };
    const qint64 diamonds = me.diamonds();
    const auto first = buy("id-1", "rose10");
    EXPECT_EQ(first.first, 200);
    // The repeat with id-1 must get the same status and byte-identical body and charge nothing:
    // diamonds end 40 below the start, not 80.
    EXPECT_EQ(buy("id-1", "rose10"), first);
    EXPECT_EQ(me.diamonds(), diamonds - 40);
    // Another id, or none, is another purchase; a refusal is kept like any reply.
    EXPECT_EQ(buy("id-2", "rose10").first, 200);
    EXPECT_EQ(buy({}, "rose10").first, 200);
    // id-2 and the id-less request each cost another 40, so 3 × 40 = 120 in all.
    EXPECT_EQ(me.diamonds(), diamonds - 120);
    EXPECT_EQ(buy("id-3", "nothing").first, 404);
    // id-3 first fails with 404 for the unknown bundle; reusing id-3 with a valid bundle still
    // returns that stored 404 and spends nothing, so the total stays at 120.
    EXPECT_EQ(buy("id-3", "rose10").first, 404);
    EXPECT_EQ(me.diamonds(), diamonds - 120);
}

}  // namespace
}  // namespace vorlen::server
