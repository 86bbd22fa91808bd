// Long replies are read off the UI thread; the window's events go on meanwhile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#ifdef __GLIBC__
#include <unistd.h>
#endif

#include "app/core/work_pool.h"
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

qint64 residentBytes() {
#ifdef __GLIBC__
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() > 1) return fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
#endif
    return -1;
}

// As the client reads a long reply: parsed on the work pool, then decoded there.
QCoro::Task<Json> parsedOffThread(QByteArray text) {
    OffThreadWork<Json> parsing([text = std::move(text)] {
        return parseJson(std::string_view(text.constData(), std::size_t(text.size())));
    });
    co_return co_await parsing;
}

TEST(OffThreadReadingTest, ALongReplyLeavesNoHeapBehindItsRecords) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "measured on the C library's own heap only";
#endif
    // A list asked for every few seconds kept each worker's heap at the size of its largest
    // tree: a cup bracket of 20,000 matches held 230 MB for as long as the screen was open.
    QByteArray text = R"({"entries":[)";
    for (int i = 0; i < 50'000; ++i)
        text += (i ? "," : "") + QByteArrayLiteral(R"({"id":"p)") + QByteArray::number(i) +
                R"(","name":"Joueur","tags":["a","b","c"]})";
    text += "]}";
    const auto names = [](const Json& reply) {
        QStringList out;
        for (const Json& entry : reply.at("entries"))
            out << toQString(entry.at("id").get<std::string>());
        return out;
    };
    const qint64 before = residentBytes();
    ASSERT_GT(before, 0);
    QStringList kept;  // what a screen keeps: the records of the last reply
    for (int round = 0; round < 4; ++round) kept = runSync(decoded(parsedOffThread(text), names));
    workPool().waitForDone();
    EXPECT_EQ(kept.size(), 50'000);
    EXPECT_LT(residentBytes() - before, 24 * 1024 * 1024);
}

TEST(OffThreadReadingTest, CountingStopsAtTheBound) {
    EXPECT_FALSE(holdsMoreThan(Json(1), 1));
    EXPECT_TRUE(holdsMoreThan(Json::array({1}), 1));
    EXPECT_FALSE(holdsMoreThan(listOf(2), 6));  // the object, the list, two records, two ids
    EXPECT_TRUE(holdsMoreThan(listOf(2), 5));
}

}  // namespace
}  // namespace vorlen
