#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

#include "app/net/api_client.h"
#include "tests/support/fake_backend.h"

namespace vorlen::test {

// One request as the recorded back end saw it.
struct ServedRequest {
    QByteArray method;
    QByteArray path;      // below the base path, e.g. "/me/wallet"
    QByteArray rawQuery;  // as it would be sent, without "?"; empty when none
    HeaderList headers;   // those the client set, not the HTTP client's own
    QByteArray body;

    // The value of the header with this name (case-insensitive), or a null array.
    QByteArray header(const QByteArray& name) const;
};

// What the recorded back end answers to one method and path.
struct RecordedReply {
    int status = 200;
    QByteArray body = "{}";
    bool lost = false;   // the connection is lost instead: status 0
    bool held = false;   // waits for release()
    qint64 delayMs = 0;  // through the project scheduler (virtual time in tests)

    // A recorded reply under tests/data/api, e.g. "social/friends.full.json"; throws when the
    // file cannot be read.
    static RecordedReply file(const QString& name, int status = 200);
    static RecordedReply json(int status, QByteArray body);
    // What the scripted back end would do, played without a port: an answer (its content type
    // aside), no answer (held until the back end goes), or a lost connection.
    static RecordedReply played(const ScriptedReply& scripted);
};

// The back end as recorded replies: a client of the API whose requests never leave the
// process, for screen tests that need canned answers and no port. A request goes through the
// whole preparation of the real client (its token, query and body) and is answered on a later
// turn of the event loop by what the test put at its method and path; anything else gets 404
// {"error": "notFound"}. A 401 reaches RejectedTokens as from the wire. Replies are read as the
// transport reads a body. Requests still waiting when the back end goes are lost (status 0).
class RecordedReplies : public ApiClient {
public:
    // At a loopback address where nothing listens, which the requests never reach.
    RecordedReplies();
    ~RecordedReplies() override;

    // Every later request with this method and path gets `reply`.
    void on(const QByteArray& method, const QByteArray& path, RecordedReply reply);
    void on(const QByteArray& method, const QByteArray& path, const ScriptedReply& reply) {
        on(method, path, RecordedReply::played(reply));
    }
    // This back end for a session controller, which must not outlive it.
    std::shared_ptr<ApiClient> client() { return {std::shared_ptr<void>(), this}; }
    // Answers the requests that wait for release(), with what their method and path hold now.
    void release();
    const QList<ServedRequest>& requests() const;
    // How many requests are waiting for their answer.
    int waiting() const;

    // What the back end and its requests in flight share.
    struct State;

protected:
    QCoro::Task<Json> _send(Request request) const override;

private:
    std::shared_ptr<State> _state;
};

}  // namespace vorlen::test
