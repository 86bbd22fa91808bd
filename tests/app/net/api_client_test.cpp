/*
 * Drives ApiClient against a local FakeBackend, which answers each method and path with a scripted
 * reply and records every request it receives. TestClient opens up the client's protected request
 * forms and feeds them a token held in a plain member. Each test scripts replies, then runs the
 * client's coroutines to completion with runSync. It checks both the recorded wire requests
 * (headers, query, body, path) and the ApiException a failure throws: its status, localized text
 * and unsent flag. useFrench switches the current AppText, and the fixture's destructor resets it
 * and flushes deferred deletes, so tests do not leak state into each other.
 */
#include <QCoreApplication>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/net/reply_decoding.h"
#include "tests/support/fake_backend.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_sync.h"
#include "tests/support/until.h"

namespace vorlen {
namespace {

using namespace std::chrono_literals;
using test::FakeBackend;
using test::RecordedRequest;
using test::runSync;
using test::ScriptedReply;

// Expected error texts per language. With French set the client speaks French; with no
// localization set (useFrench(false) passes nullptr) these tests expect the Arabic texts.
const QString kNoConnectionFr = "Connexion au serveur impossible";
const QString kNoConnectionAr = QString::fromUtf8("تعذّر الاتصال بالخادم");
const QString kUnexpectedFr = "Erreur inattendue";
const QString kUnexpectedAr = QString::fromUtf8("خطأ غير متوقّع");

// The request forms are the client's own; operations are built on them. The ...As forms speak
// for the signed-in player whose token is `token`.
class TestClient : public ApiClient {
public:
    // Tests pass short timeouts (1s or 2s) so that stalled requests fail quickly; the default is
    // only checked on a plain ApiClient.
    explicit TestClient(ApiConfig config,
                        std::chrono::milliseconds timeout = ApiClient::defaultTimeout)
        : ApiClient(std::move(config), timeout) {
        // The client calls this lambda for the token, so whatever bearer holds at that moment is
        // used. An empty optional sends no authorization header, while an empty string still sends
        // "Bearer ".
        authoriseWith([this] { return bearer; });
    }
    using ApiClient::_get;
    using ApiClient::_post;

    // Each ...As form stores the token in bearer before building the request, so it stays in
    // effect for later plain calls until the next ...As call or a direct assignment.
    QCoro::Task<Json> getAs(QString token, const QString& path, QueryParams query = {}) {
        bearer = std::move(token);
        return _get(path, kSignedIn, std::move(query));
    }
    QCoro::Task<Json> postAs(QString token, const QString& path, const Json& body) {
        bearer = std::move(token);
        return _post(path, body, kSignedIn);
    }
    // Takes an optional so a test can issue the DELETE with nobody signed in; _delete and _upload
    // take no access argument, yet still carry the token when one is set.
    QCoro::Task<Json> deleteAs(std::optional<QString> token, const QString& path) {
        bearer = std::move(token);
        return _delete(path);
    }
    QCoro::Task<Json> uploadAs(QString token, const QString& path, QByteArray bytes) {
        bearer = std::move(token);
        return _upload(path, std::move(bytes));
    }

    // Read by the authorise lambda; reset() models a signed-out player.
    std::optional<QString> bearer;
};

// Clearing the localization with nullptr is what the tests treat as the Arabic default.
void useFrench(bool french) {
    if (french) {
        AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
    } else {
        AppText::setCurrent(nullptr);
    }
}

// The ApiException a task fails with.
ApiException failureOf(QCoro::Task<Json> task) {
    // A task that succeeds, or fails with some other exception, records a non-fatal failure. In
    // that case an exception with status -1 is returned, and it matches no expectation here, so
    // the caller's own checks fail too.
    try {
        runSync(std::move(task));
    } catch (const ApiException& error) {
        return error;
    }
    ADD_FAILURE() << "the call did not fail with ApiException";
    return ApiException(-1, {});
}

class ApiClientTest : public ::testing::Test {
protected:
    // Runs after every test, so a test that switched to French cannot change the texts another
    // test expects.
    ~ApiClientTest() override {
        useFrench(false);
        // A finished wait hands its timer to deleteLater; run those deletes before the next test
        // (and before exit, where the leak check would count them).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Header names as they arrived, except those the HTTP client adds by itself.
    static QList<QByteArray> ourHeaders(const RecordedRequest& request) {
        // Dropping these leaves only the headers ApiClient sets itself, in arrival order. Tests
        // can then compare exact lists; names are compared byte for byte, so the client's
        // lower-case names must match exactly.
        static const QList<QByteArray> httpClientOwn = {
            "Host",       "Connection",    "Accept-Encoding", "Accept-Language",
            "User-Agent", "Content-Length"};
        QList<QByteArray> names;
        for (const auto& [name, value] : request.headers) {
            if (!httpClientOwn.contains(name)) names << name;
        }
        return names;
    }

    // Declared before client so that backend.config() is ready when client is constructed; members
    // are built in declaration order.
    FakeBackend backend;
    TestClient client{backend.config(), 2s};
};

TEST_F(ApiClientTest, DefaultsAreTheBuiltInBaseAndTwelveSeconds) {
    // A default-constructed client takes its base from ApiConfig::current() and its timeout from
    // the built-in default.
    const ApiClient defaults;
    EXPECT_EQ(defaults.timeout(), 12s);
    EXPECT_EQ(defaults.config().httpBase(), ApiConfig::current().httpBase());
}

TEST_F(ApiClientTest, EachFormWritesExactlyItsHeadersQueryAndBody) {
    // A scripted reply answers every matching request, so the two GETs and the two POSTs to the
    // same paths are all served.
    backend.on("GET", "/leaderboard", ScriptedReply::json(200, R"({"entries": []})"));
    backend.on("GET", "/me/messages", ScriptedReply::json(200, "{}"));
    backend.on("POST", "/me/messages/send", ScriptedReply::json(200, "{}"));
    backend.on("DELETE", "/me", ScriptedReply::json(200, "{}"));
    backend.on("POST", "/me/avatar", ScriptedReply::json(200, "{}"));

    EXPECT_EQ(runSync(client._get("/leaderboard")), Json::parse(R"({"entries": []})"));
    runSync(client.getAs(QString(), "/me/messages"));
    // The query values are percent-encoded: "a b&c" goes out as "a%20b%26c", so the ampersand
    // cannot start a new parameter.
    runSync(client.getAs("t", "/me/messages", {{"limit", "50"}, {"q", "a b&c"}}));
    Json body = Json::object();
    body["to"] = "p2";
    body["text"] = "مرحبا 😀";
    runSync(client.postAs("tok", "/me/messages/send", body));
    runSync(client._post("/me/messages/send", Json::object()));
    runSync(client.deleteAs("tok", "/me"));
    // The length 6 is given explicitly so that the embedded NUL does not cut the array short; the
    // upload must arrive byte for byte.
    const QByteArray picture("\x89PNG\0\xff", 6);
    runSync(client.uploadAs("tok", "/me/avatar", picture));

    const auto& sent = backend.requests();
    ASSERT_EQ(sent.size(), 7);
    // A GET without token or query: no header of ours, no "?".
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].path, "/leaderboard");
    EXPECT_FALSE(sent[0].hasQuery);
    EXPECT_TRUE(ourHeaders(sent[0]).isEmpty());
    EXPECT_TRUE(sent[0].body.isEmpty());
    // An empty query sends no "?"; an empty token still sends "Bearer ".
    EXPECT_FALSE(sent[1].hasQuery);
    // An empty token counts as signed in: the header is present with nothing after "Bearer ".
    EXPECT_EQ(ourHeaders(sent[1]), QList<QByteArray>{"authorization"});
    EXPECT_EQ(sent[1].header("authorization"), "Bearer ");
    EXPECT_EQ(sent[2].rawQuery, "limit=50&q=a%20b%26c");
    EXPECT_EQ(ourHeaders(sent[2]), QList<QByteArray>{"authorization"});
    EXPECT_EQ(sent[2].header("authorization"), "Bearer t");
    // POST: lower-case names, members in the order written, UTF-8.
    EXPECT_EQ(ourHeaders(sent[3]),
              (QList<QByteArray>{"authorization", "content-type", "x-request-id"}));
    EXPECT_EQ(sent[3].header("content-type"), "application/json");
    EXPECT_EQ(sent[3].body, QByteArray(R"({"to":"p2","text":"مرحبا 😀"})"));
    // A POST without a token still gets a content type and a request id, just no authorization.
    EXPECT_EQ(ourHeaders(sent[4]), (QList<QByteArray>{"content-type", "x-request-id"}));
    EXPECT_EQ(sent[4].body, "{}");
    EXPECT_EQ(sent[5].method, "DELETE");
    // A DELETE sends no body, hence no content-type.
    EXPECT_EQ(ourHeaders(sent[5]), (QList<QByteArray>{"authorization", "x-request-id"}));
    EXPECT_EQ(ourHeaders(sent[6]),
              (QList<QByteArray>{"authorization", "content-type", "x-request-id"}));
    EXPECT_EQ(sent[6].header("content-type"), "application/octet-stream");
    EXPECT_EQ(sent[6].header("authorization"), "Bearer tok");
    EXPECT_EQ(sent[6].body, picture);
    // Every change has an id of its own.
    QSet<QByteArray> ids;
    // Requests 3 to 6 are the POST, plain POST, DELETE and upload; the GETs carry no id. Four
    // distinct, non-empty ids mean each change got a fresh one.
    for (int i = 3; i < 7; ++i) ids.insert(sent[i].header("x-request-id"));
    EXPECT_EQ(ids.size(), 4);
    EXPECT_FALSE(ids.contains(QByteArray()));
}

TEST_F(ApiClientTest, ASignedInRequestCarriesTheTokenOfTheMomentItIsMade) {
    backend.on("GET", "/me/stats", ScriptedReply::json(200, "{}"));
    backend.on("DELETE", "/me", ScriptedReply::json(200, "{}"));
    backend.on("GET", "/me/wallet", ScriptedReply::json(200, "{}"));
    // Made while one session holds, sent after the next one began: the first token still goes.
    auto first = client.getAs("a", "/me/stats");
    client.bearer = "b";
    runSync(std::move(first));
    // Built after the assignment, so this request carries "b".
    runSync(client._get("/me/stats", ApiAccess::signedIn));
    // Nobody signed in: the request goes without a token (the server refuses it), the DELETE
    // too; a client without any source likewise.
    client.bearer.reset();
    runSync(client._get("/me/stats", ApiAccess::signedIn));
    runSync(client.deleteAs(std::nullopt, "/me"));
    // No authoriseWith was ever called on this client, so its signed-in wallet request goes out
    // without a header.
    const ApiClient sourceless(backend.config(), 2s);
    runSync(sourceless.wallet());

    const auto& sent = backend.requests();
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(sent[0].header("authorization"), "Bearer a");
    EXPECT_EQ(sent[1].header("authorization"), "Bearer b");
    // isNull, not isEmpty: the header must be absent, not merely empty.
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(sent[i].header("authorization").isNull()) << i;
}

TEST_F(ApiClientTest, StatusAndErrorMember) {
    // In each row expectedStatus 0 means the call succeeds. A 204, or a 2xx body that is an array
    // or plain text, yields an empty JSON object. A non-JSON error body or a null error gives the
    // "unexpected" text of the current language. An empty string or any other string is passed
    // through verbatim, untranslated.
    const struct {
        int status;
        QByteArray body;
        QByteArray contentType;
        bool french;
        int expectedStatus;  // 0: success
        QString expectedError;
    } cases[] = {
        {204, "", "", true, 0, {}},
        {200, "[1, 2]", "application/json", true, 0, {}},
        {201, "not json", "text/plain", false, 0, {}},
        {500, "<html><body>Internal error</body></html>", "text/html", true, 500, kUnexpectedFr},
        {500, "<html><body>Internal error</body></html>", "text/html", false, 500, kUnexpectedAr},
        {400, R"({"error": ""})", "application/json", true, 400, ""},
        {404, R"({"error": null})", "application/json", true, 404, kUnexpectedFr},
        {409, R"({"error": "trn_full"})", "application/json", false, 409, "trn_full"},
        {402, R"({"error": "محفظة"})", "application/json", false, 402, QString::fromUtf8("محفظة")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        useFrench(c.french);
        ScriptedReply reply = ScriptedReply::json(c.status, c.body);
        reply.contentType = c.contentType;
        // Re-scripting /x replaces the previous row's reply, so each iteration sees only its own.
        backend.on("GET", "/x", reply);
        if (c.expectedStatus == 0) {
            EXPECT_EQ(runSync(client._get("/x")), Json::object());
            continue;
        }
        const ApiException error = failureOf(client._get("/x"));
        EXPECT_EQ(error.status(), c.expectedStatus);
        EXPECT_EQ(error.error(), c.expectedError);
        // For example, the 409 row must print "ApiException(409): trn_full".
        EXPECT_EQ(error.toString(),
                  "ApiException(" + QString::number(c.expectedStatus) + "): " + c.expectedError);
    }
}

TEST_F(ApiClientTest, HostileBodiesStillGiveTheirStatusAndWord) {
    // kJsonMaxDepth + 1 opening brackets followed by as many closing ones: exactly one level past
    // the limit.
    const QByteArray deep = QByteArray(kJsonMaxDepth + 1, '[') + QByteArray(kJsonMaxDepth + 1, ']');
    const struct {
        int status;
        QByteArray body;
        QString expectedError;
    } cases[] = {
        // Qt reports a 407 from the server as a proxy error; it is a status like any other.
        {407, R"({"error": "proxy_auth"})", "proxy_auth"},
        // Nesting beyond the limit makes the whole body undecodable, wherever it hides.
        {500, R"({"error": "deep", "detail": )" + deep + "}", kUnexpectedAr},
        // An integer literal too long for a double is clamped, not a reason to drop the body.
        {400, R"({"error": "big", "n": )" + QByteArray(400, '9') + "}", "big"},
    };
    // No language is set in this test, so an undecodable body falls back to the Arabic
    // "unexpected" text, while the status is still taken from the reply.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        backend.on("GET", "/x", ScriptedReply::json(c.status, c.body));
        const ApiException error = failureOf(client._get("/x"));
        EXPECT_EQ(error.status(), c.status);
        EXPECT_EQ(error.error(), c.expectedError);
    }
}

TEST_F(ApiClientTest, BodiesQtCannotReadOrBeyondTheCapFailLikeNoConnection) {
    // The reply declares gzip encoding over bytes that do not inflate, so Qt cannot produce a body
    // at all.
    ScriptedReply corrupt = ScriptedReply::json(200, "\x1f\x8b\x08 not gzip at all");
    corrupt.headers = {{"content-encoding", "gzip"}};
    // maxReplyBytes of padding plus the JSON wrapper exceeds the cap by the wrapper's length. Even
    // the 500 reply fails with status 0, because the oversized body is refused before its status
    // matters.
    const QByteArray oversized =
        R"({"pad": ")" + QByteArray(ApiClient::maxReplyBytes, 'x') + R"("})";
    const ScriptedReply replies[] = {corrupt, ScriptedReply::json(200, oversized),
                                     ScriptedReply::json(500, oversized)};
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.status);
        backend.on("GET", "/x", reply);
        const ApiException error = failureOf(client._get("/x"));
        EXPECT_EQ(error.status(), 0);
        EXPECT_EQ(error.error(), kNoConnectionAr);
    }
}

TEST_F(ApiClientTest, ALongReplyIsReadWholeInAnyCharset) {
    // Long enough to be parsed off the UI thread.
    QByteArray entries;
    // Builds "0,1,...,19999"; the next assertion makes sure the body is large enough to take the
    // other parsing path.
    for (int i = 0; i < 20'000; ++i) entries += (i ? "," : "") + QByteArray::number(i);
    const QByteArray body = R"({"entries": [)" + entries + "]}";
    ASSERT_GT(body.size(), kBytesParsedInPlace);
    for (const QByteArray& type :
         {QByteArray("application/json"), QByteArray("application/json; charset=utf-16le")}) {
        SCOPED_TRACE(type.toStdString());
        QByteArray bytes = body;
        if (type.contains("utf-16")) {
            // The body is plain ASCII, so fromLatin1 keeps it unchanged and each character becomes
            // two bytes in the UTF-16 copy.
            const QString text = QString::fromLatin1(body);
            bytes = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        }
        ScriptedReply reply = ScriptedReply::json(200, bytes);
        reply.contentType = type;
        backend.on("GET", "/x", reply);
        const Json object = runSync(client._get("/x"));
        ASSERT_EQ(object.at("entries").size(), 20'000u);
        EXPECT_EQ(object.at("entries").back(), 19'999);
    }
}

TEST_F(ApiClientTest, RepliesBeyondTheCapAreRefusedAsTheyArriveAndSaySo) {
    // A declared length beyond the cap is refused at once, before the body it announces.
    ScriptedReply declared = ScriptedReply::json(200, R"({"pad": ")");
    declared.ownFraming = true;
    // The content-length announces far more than the short body that follows, so the client must
    // fail from the header alone.
    declared.headers = {{"content-length", "209715200"}};
    // A chunked body names no length: it is counted as it comes.
    QByteArray chunks;
    // Nine chunks of 1024*1024 bytes, each led by its size in hex ("100000") and CRLF, then the
    // zero-length terminator. The test expects the running count to cross the cap before the end.
    const QByteArray chunk(1024 * 1024, 'x');
    for (int i = 0; i < 9; ++i)
        chunks += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    ScriptedReply chunked = ScriptedReply::json(200, chunks + "0\r\n\r\n");
    chunked.ownFraming = true;
    chunked.headers = {{"transfer-encoding", "chunked"}};
    // With 120s a time-out cannot be what ends the call, so the single log line must name the size
    // cap.
    TestClient patient(backend.config(), 120s);  // a time-out would say "timed out"
    for (const auto& reply : {declared, chunked}) {
        backend.on("GET", "/x", reply);
        // A new capture per iteration, so each case must log exactly one line of its own.
        test::LogCapture log("vorlen.api");
        const ApiException error = failureOf(patient._get("/x"));
        EXPECT_EQ(error.status(), 0);
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines()[0].contains("beyond the size cap")) << log.lines()[0].toStdString();
    }
}

TEST_F(ApiClientTest, AChangeReachesTheServerOnceWhenItsConnectionClosesUnanswered) {
    // The server acts, then the connection closes before a reply byte: fresh and reused alike.
    backend.on("GET", "/me/wallet", ScriptedReply::json(200, "{}"));
    // drop() is used by the test to mean the server reads the request and closes without
    // answering; a change may therefore have been applied.
    backend.on("POST", "/me/gift-bundles/buy", ScriptedReply::drop());
    backend.on("DELETE", "/me/avatar", ScriptedReply::drop());
    backend.on("POST", "/me/avatar", ScriptedReply::drop());
    auto count = [this](const QByteArray& method, const QByteArray& path) {
        return std::count_if(
            backend.requests().begin(), backend.requests().end(),
            [&](const RecordedRequest& r) { return r.method == method && r.path == path; });
    };
    // In the reused pass a successful GET first leaves an open connection for the change to travel
    // on. Counts are cumulative, so they must reach 1 after the fresh pass and 2 after the reused
    // one, which proves no call arrived twice.
    for (const bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "reused connection" : "fresh connection");
        if (reused) runSync(client.getAs("tok", "/me/wallet"));
        EXPECT_EQ(failureOf(client.postAs("tok", "/me/gift-bundles/buy", Json::object())).status(),
                  0);
        if (reused) runSync(client.getAs("tok", "/me/wallet"));
        EXPECT_EQ(failureOf(client.deleteAs("tok", "/me/avatar")).status(), 0);
        if (reused) runSync(client.getAs("tok", "/me/wallet"));
        EXPECT_EQ(failureOf(client.uploadAs("tok", "/me/avatar", "png")).status(), 0);
        EXPECT_EQ(count("POST", "/me/gift-bundles/buy"), reused ? 2 : 1);
        EXPECT_EQ(count("POST", "/me/avatar"), reused ? 2 : 1);
        EXPECT_EQ(count("DELETE", "/me/avatar"), reused ? 2 : 1);
    }
    // Each action has an id of its own.
    QSet<QByteArray> ids;
    // Only the two DELETEs, one per pass, are checked here: two distinct non-empty ids.
    for (const RecordedRequest& r : backend.requests())
        if (r.method == "DELETE") ids.insert(r.header("x-request-id"));
    EXPECT_EQ(ids.size(), 2);
    EXPECT_FALSE(ids.contains(QByteArray()));
}

TEST_F(ApiClientTest, ATokenWithControlCharactersIsNeverSent) {
    backend.on("GET", "/me/stats", ScriptedReply::json(200, "{}"));
    // CR LF with an extra header line, a lone newline, an embedded NUL (length 3 keeps it) and
    // DEL. Each must fail with status 0 before anything reaches the backend; the plain token
    // afterwards, with -, ., _ and ~, goes through.
    for (const QString& token : {QString("t\r\nx-admin: 1"), QString("t\n"),
                                 QString::fromUtf8("t\0u", 3), QString("t\x7f")}) {
        const ApiException error = failureOf(client.getAs(token, "/me/stats"));
        EXPECT_EQ(error.status(), 0);
    }
    EXPECT_TRUE(backend.requests().isEmpty());
    runSync(client.getAs("tok-1.a_b~", "/me/stats"));
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(ApiClientTest, DotSegmentsFromOutsideIdsNeverLeaveTheBasePath) {
    const struct {
        QString path;
        // Both %2e and %2E count as dots. For example "/friends/../../admin" under the base
        // /vorlen cannot climb above it and ends as "/vorlen/admin"; "/players/.." ends at the
        // base itself.
        QByteArray onTheWire;
    } cases[] = {
        {"/friends/../../admin", "/vorlen/admin"},
        {"/players/%2e%2e/%2E%2E/admin", "/vorlen/admin"},
        {"/players/.%2e/./x", "/vorlen/x"},
        {"/players/..", "/vorlen/"},
    };
    for (const auto& c : cases) {
        // The result is discarded; only the path that reached the backend matters.
        failureOf(client._get(c.path));  // nothing is scripted there: 404
        EXPECT_EQ(backend.requests().last().fullPath, c.onTheWire) << c.path.toStdString();
    }
}

TEST_F(ApiClientTest, AChallengeHeaderStillGivesTheStatusAndWord) {
    // A 401 carrying a WWW-Authenticate challenge must still yield its status and the error member
    // from the body.
    ScriptedReply reply = ScriptedReply::json(401, R"({"error": "auth_invalid"})");
    reply.headers = {{"www-authenticate", R"(Basic realm="vorlen")"}};
    backend.on("GET", "/me/stats", reply);
    const ApiException error = failureOf(client.getAs("old", "/me/stats"));
    EXPECT_EQ(error.status(), 401);
    EXPECT_EQ(error.error(), "auth_invalid");
}

TEST_F(ApiClientTest, AnErrorThatIsNotTextIsADecodingError) {
    // A non-string error member makes the call throw decode::DecodeError instead of ApiException.
    for (const char* body : {R"({"error": 5})", R"({"error": {"code": "x"}})"}) {
        backend.on("POST", "/auth/login", ScriptedReply::json(400, body));
        EXPECT_THROW(runSync(client._post("/auth/login", Json::object())), decode::DecodeError)
            << body;
    }
}

TEST_F(ApiClientTest, ArabicRepliesAreReadAsUtf8WithOrWithoutCharset) {
    // With no content type, application/json or an explicit UTF-8 charset, the body must still
    // decode as UTF-8.
    for (const QByteArray contentType : {"application/json", "", "text/plain; charset=utf-8"}) {
        ScriptedReply reply = ScriptedReply::json(200, R"({"name": "لاعب"})");
        reply.contentType = contentType;
        backend.on("GET", "/players/p1", reply);
        EXPECT_EQ(decode::text(runSync(client._get("/players/p1")), "name"),
                  QString::fromUtf8("لاعب"))
            << contentType.constData();
    }
}

TEST_F(ApiClientTest, ARefusedPortFailsWithTheConnectionTextOfTheLanguage) {
    // Same base path as the backend, but on a port where connections are refused, so no reply ever
    // exists.
    TestClient refused(ApiConfig::fromOrigin(
        QStringLiteral("http://127.0.0.1:%1/vorlen").arg(test::refusedPort())));
    // The text follows whichever language is current when each call fails.
    for (const bool french : {true, false}) {
        useFrench(french);
        const ApiException error = failureOf(refused._get("/leaderboard"));
        EXPECT_EQ(error.status(), 0);
        EXPECT_EQ(error.error(), french ? kNoConnectionFr : kNoConnectionAr);
    }
}

// Whether a change may have been applied is told by the transport, which knows whether the
// request went out: one refused or never written is a known failure, one that went out and got
// no answer is not.
TEST_F(ApiClientTest, AFailureSaysWhetherTheRequestMayHaveReachedTheServer) {
    // drop() closes after the server read the request; noAnswer() never replies, so the 1s client
    // times out.
    backend.on("POST", "/me/tickets/buy", ScriptedReply::drop());
    backend.on("POST", "/me/tickets/trial", ScriptedReply::noAnswer());
    TestClient refused(ApiConfig::fromOrigin(
        QStringLiteral("http://127.0.0.1:%1/vorlen").arg(test::refusedPort())));
    TestClient quick(backend.config(), 1s);
    const Json body = Json::object();
    const struct {
        const char* name;
        std::function<QCoro::Task<Json>()> call;
        // unsent is true only when the request never left; outcomeUnknown must be its negation for
        // each of these failures.
        bool unsent;
    } cases[] = {
        {"connection refused", [&] { return refused.postAs("tok", "/me/tickets/buy", body); },
         true},
        {"never written", [&] { return client.postAs("t\r\nx: 1", "/me/tickets/buy", body); },
         true},
        {"closed after the server read it",
         [&] { return client.postAs("tok", "/me/tickets/buy", body); }, false},
        {"no answer in time", [&] { return quick.postAs("tok", "/me/tickets/trial", body); },
         false},
    };
    // The token with CR LF is refused before writing, as in the control-character test, so it
    // counts as never sent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ApiException error = failureOf(c.call());
        EXPECT_EQ(error.status(), 0);
        EXPECT_EQ(error.error(), kNoConnectionAr);
        EXPECT_EQ(error.unsent(), c.unsent);
        EXPECT_EQ(outcomeUnknown(std::make_exception_ptr(error)), !c.unsent);
    }
}

TEST_F(ApiClientTest, ADroppedConnectionFailsLikeNoConnection) {
    backend.on("GET", "/me/wallet", ScriptedReply::drop());
    const ApiException error = failureOf(client._get("/me/wallet"));
    EXPECT_EQ(error.status(), 0);
    EXPECT_EQ(error.error(), kNoConnectionAr);
}

TEST_F(ApiClientTest, ASilentServerTimesOutInTheLanguageOfTheMomentOfFailure) {
    backend.on("GET", "/tables/live", ScriptedReply::noAnswer());
    // Long enough for the later request's prompt answer on a loaded machine.
    TestClient quick(backend.config(), 1s);
    useFrench(false);
    // The call is made with no localization set and fails after the switch, so the French text
    // proves the text is chosen at failure time.
    auto call = quick._get("/tables/live");
    useFrench(true);  // switched while the request is in flight
    const ApiException error = failureOf(std::move(call));
    EXPECT_EQ(error.status(), 0);
    EXPECT_EQ(error.error(), kNoConnectionFr);
    // The timed-out request was aborted: its connection is gone, and the client goes on.
    EXPECT_TRUE(test::until([&] { return backend.openConnections() == 0; }));
    backend.on("GET", "/tables/live", ScriptedReply::json(200, R"({"tables": []})"));
    // One member, "tables", shows the same client still works after the time-out.
    EXPECT_EQ(runSync(quick._get("/tables/live")).size(), 1u);
}

TEST_F(ApiClientTest, TimedOutRequestsDoNotHoldTheConnectionPool) {
    // More stalled requests than the HTTP client keeps connections per host (six).
    backend.on("GET", "/stall", ScriptedReply::noAnswer());
    backend.on("GET", "/ok", ScriptedReply::json(200, "{}"));
    // Eight stalled requests exceed the per-host connections the comment counts. If timed-out
    // requests kept their connections, /ok would queue behind them.
    TestClient quick(backend.config(), 1s);
    int failures = 0;
    auto stalled = [&]() -> QCoro::Task<> {
        try {
            co_await quick._get("/stall");
        } catch (const ApiException&) {
            ++failures;
        }
    };
    std::vector<QCoro::Task<>> running;
    // The tasks are kept in running so they stay alive until each one has caught its time-out.
    for (int i = 0; i < 8; ++i) running.push_back(stalled());
    EXPECT_TRUE(test::until([&] { return failures == 8; }));
    EXPECT_NO_THROW(runSync(quick._get("/ok")));
}

TEST_F(ApiClientTest, ALateAnswerAfterTheTimeOutIsIgnored) {
    ScriptedReply late = ScriptedReply::json(200, R"({"late": true})");
    // The answer comes about 500 ms after the 1s time-out; the 700 ms wait below covers its
    // arrival.
    late.delayMs = 1500;
    backend.on("GET", "/late", late);
    TestClient quick(backend.config(), 1s);
    const ApiException error = failureOf(quick._get("/late"));
    EXPECT_EQ(error.status(), 0);
    EXPECT_EQ(error.error(), kNoConnectionAr);
    QTest::qWait(700);  // the late answer would arrive here, to an aborted and deleted reply
    backend.on("GET", "/late", ScriptedReply::json(200, "{}"));
    EXPECT_NO_THROW(runSync(quick._get("/late")));
}

TEST_F(ApiClientTest, ARequestOutlivesItsClient) {
    ScriptedReply slow = ScriptedReply::json(200, R"({"ok": true})");
    slow.delayMs = 50;
    backend.on("GET", "/slow", slow);
    // The client is destroyed while its request is in flight, and the task must still complete
    // with the reply.
    auto shortLived = std::make_unique<TestClient>(backend.config(), 2s);
    auto call = shortLived->_get("/slow");
    shortLived.reset();
    EXPECT_EQ(runSync(std::move(call)), Json::parse(R"({"ok": true})"));
}

TEST_F(ApiClientTest, RedirectsAreFollowedOnlyWithinTheOrigin) {
    FakeBackend elsewhere;
    // A 302 to another origin is not followed: the call fails with the redirect's status and the
    // other backend sees nothing, so the token does not reach it.
    ScriptedReply away = ScriptedReply::json(302, "");
    away.headers = {{"location", (elsewhere.origin() + "/steal").toUtf8()}};
    backend.on("GET", "/away", away);
    const ApiException error = failureOf(client.getAs("secret", "/away"));
    EXPECT_EQ(error.status(), 302);
    EXPECT_TRUE(elsewhere.requests().isEmpty());

    ScriptedReply moved = ScriptedReply::json(301, "");
    // A redirect within the origin and under /vorlen is followed, and the token is sent again with
    // it.
    moved.headers = {{"location", "/vorlen/here"}};
    backend.on("GET", "/moved", moved);
    backend.on("GET", "/here", ScriptedReply::json(200, R"({"ok": true})"));
    EXPECT_EQ(runSync(client.getAs("secret", "/moved")).size(), 1u);
    EXPECT_EQ(backend.requests().last().header("authorization"), "Bearer secret");

    // The same host, but outside the API's base path, or a path that many servers and proxies
    // take elsewhere (an encoded slash, a backslash): the token stays home.
    for (const QByteArray& location :
         {QByteArray("/elsewhere/steal"), QByteArray("/vorlen/%2e%2e/steal"),
          backend.origin().toUtf8() + "/../steal", QByteArray("/vorlenx/steal"),
          QByteArray("/vorlen/..%2F..%2Foutside/x"), QByteArray("/vorlen/..\\..\\outside/z"),
          QByteArray("/vorlen/a%5Cb/x"), QByteArray("/vorlen/a%2fb/x")}) {
        // Each location leaves the base path or hides a separator, so the redirect is not
        // followed: the call fails with 302 and only the original request reaches the backend.
        SCOPED_TRACE(location.constData());
        ScriptedReply out = ScriptedReply::json(302, "");
        out.headers = {{"location", location}};
        backend.on("GET", "/out", out);
        const auto before = backend.requests().size();
        EXPECT_EQ(failureOf(client.getAs("secret", "/out")).status(), 302);
        EXPECT_EQ(backend.requests().size(), before + 1);
    }
}

}  // namespace
}  // namespace vorlen
