#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/net/http_managers.h"
#include "tests/support/endless_header_server.h"

namespace vorlen {
namespace {

using namespace std::chrono_literals;
using test::EndlessHeaderServer;

class PlainClient : public ApiClient {
public:
    using ApiClient::_get;
    using ApiClient::ApiClient;
};

qsizetype managersOfTheApplication() {
    return QCoreApplication::instance()->findChildren<QNetworkAccessManager*>().size();
}

// Runs a request and notes how it ended, without waiting for it.
struct Outcome {
    std::optional<bool> succeeded;
};
QCoro::Task<> note(QCoro::Task<Json> request, std::shared_ptr<Outcome> outcome) {
    try {
        co_await std::move(request);
        outcome->succeeded = true;
    } catch (const ApiException&) {
        outcome->succeeded = false;
    }
}

// A server that never ends its header block holds Qt's HTTP thread of the manager that reads
// it: later requests must not wait behind it, and letting the client go must not wait for it.
TEST(HeldConnectionTest, AReplyWithoutEndToItsHeadersHoldsNothingElse) {
    for (const auto endless :
         {EndlessHeaderServer::Endless::HeaderLines, EndlessHeaderServer::Endless::Continues}) {
        SCOPED_TRACE(endless == EndlessHeaderServer::Endless::HeaderLines ? "header lines"
                                                                          : "100 Continue");
        EndlessHeaderServer server(endless);
        const qsizetype before = managersOfTheApplication();
        const int waitingBefore = HttpManagers::retiredWaiting();
        auto client = std::make_unique<PlainClient>(server.config(), 500ms);

        {
            auto held = std::make_shared<Outcome>();
            auto holding = note(client->_get("/endless"), held);
            ASSERT_TRUE(QTest::qWaitFor([&] { return held->succeeded.has_value(); }, 20000));
            EXPECT_FALSE(*held->succeeded);

            auto later = std::make_shared<Outcome>();
            auto asking = note(client->_get("/ok"), later);
            EXPECT_TRUE(QTest::qWaitFor([&] { return later->succeeded.has_value(); }, 20000));
            EXPECT_EQ(later->succeeded, true);
        }

        // The later request went to a fresh manager, or it would have waited out its time-out
        // behind the held one. That one is still held while the server keeps its thread reading,
        // though on a busy machine the server may fall behind and let it answer already: either
        // way the client goes without waiting for its thread.
        EXPECT_LE(HttpManagers::retiredWaiting(), waitingBefore + 1);
        QElapsedTimer clock;
        clock.start();
        client.reset();
        EXPECT_TRUE(QTest::qWaitFor([&] { return managersOfTheApplication() <= before; }, 20000));
        EXPECT_LT(clock.elapsed(), 2000);

        // Once the server lets go, the thread answers again and the manager goes.
        server.stop();
        // It first reads what was already sent, a byte at a time: slow on a busy machine.
        EXPECT_TRUE(QTest::qWaitFor([&] { return HttpManagers::retiredWaiting() == waitingBefore; },
                                    180000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace vorlen
