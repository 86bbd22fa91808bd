#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>

#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/net/reply_body.h"
#include "app/net/reply_decoding.h"
#include "tests/support/fake_backend.h"
#include "tests/support/run_sync.h"
#include "tests/support/signed_in_api.h"

// A table of API operations checked against the fake back end: what each sends on the wire,
// what it makes of a scripted reply, and how it fails.
namespace vorlen::test {

inline const QByteArray kToken = "tok-1";

// An instant in UTC, as replies write them.
inline QDateTime utc(int y, int mo, int d, int h, int mi = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

struct OperationRow {
    const char* operation;  // the operation's name
    QByteArray method;
    QByteArray path;                  // below the base path, as it arrives
    QByteArray query;                 // as it arrives; empty: no "?" at all
    std::optional<QByteArray> token;  // the bearer token sent; nothing: no "authorization"
    QByteArray body;                  // exactly as sent
    QByteArray reply;                 // the 200 reply scripted for it
    // Runs the operation and checks what it decoded; it throws what the operation throws.
    std::function<void(const ApiClient&)> call;
    // For the operations that swallow failures: runs the operation against a failing back end
    // and checks what it gives instead.
    std::function<void(const ApiClient&)> callFailing = {};
};

// A decoding failure of one operation: the 200 reply that must fail it with DecodeError.
struct DecodeFailureRow {
    const char* operation;
    QByteArray reply;
};

// The rows of each area, defined beside its tests.
QList<OperationRow> accountRows();
QList<OperationRow> socialRows();
QList<OperationRow> storeRows();
QList<OperationRow> tournamentRows();
QList<OperationRow> contentRows();

// The rows of every area: the list of the API's operations.
inline QList<OperationRow> allOperationRows() {
    return accountRows() + socialRows() + storeRows() + tournamentRows() + contentRows();
}

// A check of one decoded value, for the row tables.
template <typename Operation, typename Expected>
std::function<void(const ApiClient&)> gives(Operation operation, Expected expected) {
    return [operation, expected](const ApiClient& api) {
        EXPECT_EQ(runSync(operation(api)), expected);
    };
}

inline const OperationRow& rowNamed(const QList<OperationRow>& rows, const char* operation) {
    for (const OperationRow& row : rows) {
        if (QByteArray(row.operation) == operation) return row;
    }
    throw std::invalid_argument(operation);
}

// Every row once against the fake back end: its request on the wire and its decoded reply.
inline void expectRowsOnTheWire(const QList<OperationRow>& rows) {
    using namespace std::chrono_literals;
    FakeBackend backend;
    const SignedInApi api(backend.config(), QString::fromUtf8(kToken), 5s);
    for (const OperationRow& row : rows) {
        SCOPED_TRACE(row.operation);
        backend.on(row.method, row.path, ScriptedReply::json(200, row.reply));
        const qsizetype before = backend.requests().size();
        row.call(api);
        ASSERT_EQ(backend.requests().size(), before + 1);
        const RecordedRequest& sent = backend.requests().back();
        EXPECT_EQ(sent.method, row.method);
        EXPECT_EQ(sent.path, row.path);
        EXPECT_EQ(sent.hasQuery, !row.query.isEmpty());
        EXPECT_EQ(sent.rawQuery, row.query);
        EXPECT_EQ(sent.header("authorization"), row.token ? "Bearer " + *row.token : QByteArray());
        EXPECT_EQ(sent.body, row.body);
    }
}

// Every row against an error status with a JSON "error" and against one with an HTML page:
// each passes the ApiException on, except the operations that swallow failures.
inline void expectRowsPassErrorsOn(const QList<OperationRow>& rows) {
    using namespace std::chrono_literals;
    const struct {
        int status;
        QByteArray body;
        QByteArray contentType;
        QString error;
    } failures[] = {
        {409, R"({"error": "area_refused"})", "application/json", "area_refused"},
        {500, "<html><body>oops</body></html>", "text/html", QString::fromUtf8("خطأ غير متوقّع")},
    };
    FakeBackend backend;
    const SignedInApi api(backend.config(), QString::fromUtf8(kToken), 5s);
    for (const auto& failure : failures) {
        for (const OperationRow& row : rows) {
            SCOPED_TRACE(row.operation);
            ScriptedReply reply = ScriptedReply::json(failure.status, failure.body);
            reply.contentType = failure.contentType;
            backend.on(row.method, row.path, reply);
            if (row.callFailing) {
                row.callFailing(api);
                continue;
            }
            try {
                row.call(api);
                ADD_FAILURE() << "no ApiException";
            } catch (const ApiException& error) {
                EXPECT_EQ(error.status(), failure.status);
                EXPECT_EQ(error.error(), failure.error);
            }
        }
    }
}

// Each reply fails its operation with a decoding error, not an ApiException.
inline void expectDecodeFailures(const QList<OperationRow>& rows,
                                 const QList<DecodeFailureRow>& failures) {
    using namespace std::chrono_literals;
    FakeBackend backend;
    const SignedInApi api(backend.config(), QString::fromUtf8(kToken), 5s);
    for (const DecodeFailureRow& failure : failures) {
        SCOPED_TRACE(std::string(failure.operation) + " " + failure.reply.toStdString());
        const OperationRow& row = rowNamed(rows, failure.operation);
        backend.on(row.method, row.path, ScriptedReply::json(200, failure.reply));
        EXPECT_THROW(row.call(api), decode::DecodeError);
    }
}

// A recorded reply under tests/data/api, read the way the transport reads a body.
inline Json recordedReply(const QString& name) {
    QFile file(QStringLiteral(VORLEN_TEST_DATA_DIR "/api/") + name);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no file " + name.toStdString());
    return replyObject(file.readAll(), "application/json");
}

// A recorded reply and what is done with it once read.
struct RecordedCase {
    const char* file;
    std::function<void(const Json&)> use;
};

// Each check runs on its recorded reply.
inline void checkRecordedReplies(std::initializer_list<RecordedCase> checks) {
    for (const RecordedCase& c : checks) {
        SCOPED_TRACE(c.file);
        c.use(recordedReply(c.file));
    }
}

// Each recorded reply has a member of the wrong type: decoding it must fail.
inline void expectDecodeErrors(std::initializer_list<RecordedCase> decoders) {
    for (const RecordedCase& c : decoders) {
        EXPECT_THROW(c.use(recordedReply(c.file)), decode::DecodeError) << c.file;
    }
}

}  // namespace vorlen::test
