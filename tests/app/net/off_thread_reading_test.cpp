// Long replies are read off the UI thread; the window's events go on meanwhile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include "app/net/api_requests.h"
#include "app/net/reply_decoding.h"
#include "tests/support/run_sync.h"

namespace vorlen {
namespace {

using test::runSync;

QCoro::Task<Json> arrived(Json reply) {
    co_return reply;
}

Json listOf(int entries) {
    Json list = Json::array();
    for (int i = 0; i < entries; ++i) list.push_back(Json{{"id", i}});
    return Json{{"entries", std::move(list)}};
}

TEST(OffThreadReadingTest, AShortReplyIsReadInPlaceAndALongOneLeavesTheEventsRunning) {
    const struct {
        int entries;
        bool inPlace;
    } cases[] = {{10, true}, {kValuesReadInPlace / 3, true}, {kValuesReadInPlace, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        // The reading waits for a timer of the UI thread: it can only end if the events run.
        QSemaphore probe;
        QThread* readOn = nullptr;
        auto reading = decoded(arrived(listOf(c.entries)), [&](const Json& reply) {
            readOn = QThread::currentThread();
            if (!c.inPlace) {
                EXPECT_TRUE(probe.tryAcquire(1, 30'000)) << "the UI thread waited";
            }
            return reply.at("entries").size();
        });
        QTimer::singleShot(0, [&] { probe.release(); });
        EXPECT_EQ(runSync(std::move(reading)), static_cast<std::size_t>(c.entries));
        EXPECT_EQ(readOn == QCoreApplication::instance()->thread(), c.inPlace);
    }
}

TEST(OffThreadReadingTest, AnUnreadableLongReplyFailsItsCallerAsAShortOneDoes) {
    for (const int entries : {3, kValuesReadInPlace}) {
        SCOPED_TRACE(entries);
        auto reading = decoded(arrived(listOf(entries)), [](const Json& reply) {
            return decode::text(reply, "entries");  // a list, not a text
        });
        EXPECT_THROW(runSync(std::move(reading)), decode::DecodeError);
    }
}

TEST(OffThreadReadingTest, CountingStopsAtTheBound) {
    EXPECT_FALSE(holdsMoreThan(Json(1), 1));
    EXPECT_TRUE(holdsMoreThan(Json::array({1}), 1));
    EXPECT_FALSE(holdsMoreThan(listOf(2), 6));  // the object, the list, two records, two ids
    EXPECT_TRUE(holdsMoreThan(listOf(2), 5));
}

}  // namespace
}  // namespace vorlen
