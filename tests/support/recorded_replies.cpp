/*
 * Answers an ApiClient's requests from canned replies keyed by method and path. _send records each
 * request, then suspends on an AnswerAwaiter that parks it in the shared State's waiting list; a
 * queued call, a scheduler timer, or release() for held replies resumes it, and the reply looked
 * up at that moment becomes the result or a failure. Requests in flight hold the State only
 * weakly, and destroying the back end resumes every waiting one as a lost connection.
 */
#include "tests/support/recorded_replies.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

#include <coroutine>
#include <stdexcept>
#include <utility>

#include "app/core/scheduler.h"
#include "app/net/api_exception.h"
#include "app/net/reply_body.h"
#include "tests/support/fake_backend.h"

namespace vorlen::test {

QByteArray ServedRequest::header(const QByteArray& name) const {
    return headerIn(headers, name);
}

RecordedReply RecordedReply::file(const QString& name, int status) {
    // The data directory is pasted in as a string literal, so the name is appended below its api
    // folder.
    QFile file(QStringLiteral(VORLEN_TEST_DATA_DIR "/api/") + name);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no file " + name.toStdString());
    return json(status, file.readAll());
}

RecordedReply RecordedReply::json(int status, QByteArray body) {
    return played(ScriptedReply::json(status, std::move(body)));
}

RecordedReply RecordedReply::played(const ScriptedReply& scripted) {
    RecordedReply reply;
    reply.status = scripted.status;
    reply.body = scripted.body;
    // A scripted NoAnswer becomes held: the request waits for release() or for the back end to go.
    reply.held = scripted.kind == ScriptedReply::Kind::NoAnswer;
    reply.lost = scripted.kind == ScriptedReply::Kind::Drop;
    reply.delayMs = scripted.delayMs;
    return reply;
}

// A request between its arrival and its answer.
struct WaitingRequest {
    std::coroutine_handle<> resume;
    QByteArray key;
    bool held = false;
    bool lost = false;  // the back end went first
    TimerHandle due;
};

struct RecordedReplies::State {
    QHash<QByteArray, RecordedReply> replies;
    QList<ServedRequest> requests;
    QList<std::shared_ptr<WaitingRequest>> waiting;

    RecordedReply replyFor(const QByteArray& key) const {
        // Keys never registered get a 404 with a notFound body, built anew on each lookup.
        return replies.value(key, RecordedReply::json(404, R"({"error": "notFound"})"));
    }
    void answer(const std::shared_ptr<WaitingRequest>& request) {
        // Fails when the request was already answered or taken by the destructor, so a late timer
        // or queued call never resumes a coroutine twice.
        if (!waiting.removeOne(request)) return;
        request->resume.resume();
    }
};

namespace {

QByteArray keyOf(const QByteArray& method, const QByteArray& path) {
    return method + ' ' + path;
}

// Suspends a request until the back end answers it.
struct AnswerAwaiter {
    std::shared_ptr<WaitingRequest> request;
    std::weak_ptr<RecordedReplies::State> state;
    qint64 delayMs;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        request->resume = handle;
        auto shared = state.lock();
        shared->waiting.append(request);
        // A held request stays listed with no timer; only release() or the destructor resumes it.
        if (request->held) return;
        // Captures the state weakly, so a callback firing after the back end is gone does nothing.
        auto answer = [weak = state, request = request] {
            if (auto live = weak.lock()) live->answer(request);
        };
        // A late reply waits for the project's clock (virtual in tests); any other comes on the
        // next turn of whichever event loop runs, as a reply from a socket would.
        if (delayMs > 0) {
            request->due = Scheduler::instance().after(delayMs, std::move(answer));
        } else {
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(answer),
                                      Qt::QueuedConnection);
        }
    }
    void await_resume() const noexcept {}
};

}  // namespace

RecordedReplies::RecordedReplies()
    : ApiClient(
          ApiConfig::fromOrigin(QStringLiteral("http://127.0.0.1:%1/vorlen").arg(refusedPort()))),
      _state(std::make_shared<State>()) {}

RecordedReplies::~RecordedReplies() {
    // Requests still waiting end as a lost connection would end them.
    const auto waiting = std::exchange(_state->waiting, {});
    for (const auto& request : waiting) {
        request->lost = true;
        request->due.cancel();
        request->resume.resume();
    }
}

void RecordedReplies::on(const QByteArray& method, const QByteArray& path, RecordedReply reply) {
    _state->replies.insert(keyOf(method, path), std::move(reply));
}

void RecordedReplies::release() {
    const auto waiting = _state->waiting;
    for (const auto& request : waiting) {
        // Iterates a copy because answer() removes from the live list; requests that are not held
        // are left to their own timers.
        if (request->held) _state->answer(request);
    }
}

const QList<ServedRequest>& RecordedReplies::requests() const {
    return _state->requests;
}

int RecordedReplies::waiting() const {
    return int(_state->waiting.size());
}

QCoro::Task<Json> RecordedReplies::_send(Request request) const {
    const QUrl url = request.request.url();
    // The base path is cut from the URL path, e.g. base "/vorlen" and "/vorlen/me/wallet" give
    // "/me/wallet".
    const QString base = config().httpBase().path();
    ServedRequest served{request.method,
                         url.path(QUrl::FullyEncoded).mid(base.size()).toUtf8(),
                         url.query(QUrl::FullyEncoded).toUtf8(),
                         {},
                         request.body};
    for (const QByteArray& name : request.request.rawHeaderList())
        served.headers.append({name, request.request.rawHeader(name)});
    const QByteArray key = keyOf(served.method, served.path);
    _state->requests.append(std::move(served));
    auto waiting = std::make_shared<WaitingRequest>();
    waiting->key = key;
    // Held and delay come from the reply registered when the request arrives, while status and
    // body are looked up again after it resumes, so an on() before release() changes the answer.
    waiting->held = _state->replyFor(key).held;
    // Only the state is kept: the client may go while its requests wait, as the real one may.
    std::weak_ptr<State> weak = _state;
    // Named first: GCC 12 destroys an aggregate built inside a co_await twice.
    AnswerAwaiter answered{waiting, weak, _state->replyFor(key).delayMs};
    co_await answered;
    const std::shared_ptr<State> state = weak.lock();
    // Lost through the destructor, or the State is gone: both end as a failed connection.
    if (waiting->lost || !state) throw connectionFailed();
    const RecordedReply reply = state->replyFor(key);
    // A reply set to lost fails the same way, but only after its wait.
    if (reply.lost) throw connectionFailed();
    co_return replyOrFailure(reply.status, replyObject(reply.body, "application/json"),
                             request.request, request.method);
}

}  // namespace vorlen::test
