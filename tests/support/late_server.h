#pragma once

#include <QUrlQuery>

#include <functional>

#include "tests/support/fake_backend.h"
#include "tools/fake_backend/server/http_api.h"

namespace vorlen::test {

// The game server's answers, played by the scripted back end as late as the test says: each
// request that `isLate` picks (every one by default) is answered `lateMs` after it came. Every
// reply closes its connection, so "no connection in use" means every answer was read. For test
// programs that link the game server.
class LateServer {
public:
    explicit LateServer(FakeBackend& backend) {
        backend.setFallback([this](const RecordedRequest& request) { return answer(request); });
    }

    server::Accounts accounts;
    qint64 lateMs = 0;
    std::function<bool(const RecordedRequest&)> isLate = [](const RecordedRequest&) {
        return true;
    };

private:
    ScriptedReply answer(const RecordedRequest& request) {
        server::HttpCall call;
        call.method = request.method;
        call.path = QString::fromUtf8(request.path);
        call.query = QUrlQuery(QString::fromUtf8(request.rawQuery));
        call.body = request.body;
        if (request.header("content-type").startsWith("application/json")) {
            const Json body = parseJson(request.body.toStdString());
            if (body.is_object()) call.json = body;
        }
        const QByteArray authorization = request.header("authorization");
        if (authorization.startsWith("Bearer "))
            call.account = accounts.byToken(QString::fromUtf8(authorization.mid(7)));
        const server::HttpReply reply = _api.handle(std::move(call));
        ScriptedReply scripted = ScriptedReply::json(
            reply.status, reply.rawType.isEmpty() ? toJsonBytes(reply.body) : reply.raw);
        if (!reply.rawType.isEmpty()) scripted.contentType = reply.rawType;
        scripted.headers.emplaceBack("connection", "close");
        if (isLate(request)) scripted.delayMs = lateMs;
        return scripted;
    }

    server::HttpApi _api{accounts, server::LiveState{[](const QString&) { return false; },
                                                     [] {
                                                         return Json{{"tables", Json::array()}};
                                                     }}};
};

}  // namespace vorlen::test
