#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "app/net/api_exception.h"
#include "app/net/rejected_tokens.h"
#include "tests/support/recorded_replies.h"
#include "tests/support/run_sync.h"
#include "tests/support/virtual_time.h"

namespace vorlen::test {
namespace {

class RecordedRepliesTest : public VirtualTimeTest {
protected:
    RecordedRepliesTest() {
        replies->authoriseWith([] { return std::optional<QString>(QStringLiteral("tok-r")); });
    }

    std::unique_ptr<RecordedReplies> replies = std::make_unique<RecordedReplies>();
};

// What a screen test relies on: a recorded file decoded as the transport would, the request as
// the client prepared it, anything unscripted a 404, and a 401 reported like one from the wire.
TEST_F(RecordedRepliesTest, ServesFilesAndStatusesAsTheTransportWould) {
    replies->on("GET", "/tables/live", RecordedReply::file("social/live-tables.full.json"));
    replies->on("GET", "/me/friends", RecordedReply::json(401, R"({"error": "unauthorized"})"));
    QSignalSpy rejected(&RejectedTokens::instance(), &RejectedTokens::rejected);

    auto tables = replies->liveTables();
    EXPECT_EQ(replies->waiting(), 1);  // answered on a later turn, never inside the call
    EXPECT_FALSE(runSync(std::move(tables)).isEmpty());
    const struct {
        const char* name;
        std::function<QCoro::Task<>()> call;
        int status;
    } failures[] = {
        {"refused", [&]() -> QCoro::Task<> { co_await replies->friends(); }, 401},
        {"unscripted", [&]() -> QCoro::Task<> { co_await replies->leaderboard(); }, 404},
    };
    for (const auto& f : failures) {
        try {
            runSync(f.call());
            ADD_FAILURE() << f.name;
        } catch (const ApiException& e) {
            EXPECT_EQ(e.status(), f.status) << f.name;
        }
    }
    ASSERT_EQ(rejected.count(), 1);
    EXPECT_EQ(rejected.first().first().toString(), QStringLiteral("tok-r"));

    const ServedRequest& first = replies->requests().first();
    EXPECT_EQ(first.method, "GET");
    EXPECT_EQ(first.path, "/tables/live");
    EXPECT_EQ(first.header("Authorization"), "Bearer tok-r");
    EXPECT_TRUE(replies->requests().last().header("authorization").isNull());  // public
}

// A held request waits for release(); one still waiting when the back end goes ends as a lost
// connection, so that no caller waits for ever.
TEST_F(RecordedRepliesTest, HeldRequestsWaitForReleaseAndEndWhenTheBackEndGoes) {
    RecordedReply held = RecordedReply::json(200, R"({"entries": [{"playerId": "p1"}]})");
    held.held = true;
    replies->on("GET", "/leaderboard", held);
    std::optional<int> entries;
    std::optional<int> lostStatus;
    auto first = [&]() -> QCoro::Task<> {
        entries = int((co_await replies->leaderboard()).size());
    };
    auto second = [&]() -> QCoro::Task<> {
        try {
            co_await replies->leaderboard();
        } catch (const ApiException& e) {
            lostStatus = e.status();
        }
    };
    auto answered = first();
    advance(1000);
    QCoreApplication::processEvents();
    EXPECT_FALSE(entries);
    replies->release();
    EXPECT_EQ(entries, 1);

    auto lost = second();
    EXPECT_EQ(replies->waiting(), 1);
    replies.reset();
    EXPECT_EQ(lostStatus, 0);
}

}  // namespace
}  // namespace vorlen::test
