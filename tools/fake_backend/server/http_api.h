#pragma once

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

#include <array>
#include <functional>
#include <vector>

#include "app/net/json.h"
#include "tools/fake_backend/server/accounts.h"

namespace vorlen::server {

struct HttpCall {
    QByteArray method;
    QString path;  // below the base path, e.g. "/me/wallet"
    QUrlQuery query;
    QByteArray body;
    Json json = Json::object();  // the body when it is a JSON object
    Account* account = nullptr;  // from the bearer token; none without a valid one
};

struct HttpReply {
    HttpReply(int replyStatus = 200, Json replyBody = Json::object())
        : status(replyStatus), body(std::move(replyBody)) {}

    int status;
    Json body;
    QByteArray raw;  // sent as is with rawType when set (pictures)
    QByteArray rawType;

    static HttpReply error(int status, const char* word) { return {status, {{"error", word}}}; }
    static HttpReply picture(QByteArray bytes, QByteArray type) {
        HttpReply reply;
        reply.raw = std::move(bytes);
        reply.rawType = std::move(type);
        return reply;
    }
};

// What the HTTP side needs to know of the socket side.
struct LiveState {
    std::function<bool(const QString& accountId)> online;
    std::function<Json()> liveTables;  // {"tables": [...]}
    // Opens the table of a cup match under `code`, its seats kept for the players.
    std::function<void(const QString& code, const std::array<QString, 4>& players)> openCupTable =
        {};
};

// Every operation of the client's API with plausible data and the real state that online play
// needs; errors are answered with the server's own code words.
class HttpApi {
public:
    using Handler = std::function<HttpReply(HttpCall&)>;
    struct Route {
        QByteArray method;
        QString path;
        bool prefix;  // the path ends in "/" and an id follows
        bool signedIn;
        Handler handler;

        bool matches(const QByteArray& callMethod, const QString& callPath) const;
    };

    HttpApi(Accounts& accounts, LiveState live);
    HttpReply handle(HttpCall call);
    // What the server answers, in the order it looks.
    const std::vector<Route>& routes() const { return _routes; }

private:
    void add(const char* method, const char* path, bool signedIn, Handler handler);
    void addAccountRoutes();
    void addSocialRoutes();
    void addStoreRoutes();
    void addTournamentRoutes();

    Json playerJson(const Account& account) const;
    Json statsJson(const Account& account) const;
    Json friendJson(const Account& account) const;
    Json allowanceJson(const Account& account) const;

    Accounts& _accounts;
    LiveState _live;
    std::vector<Route> _routes;
    struct Tournament;
    std::shared_ptr<Tournament> _tournament;
};

// The rank badge of a rating, as the server computes it.
Json rankJson(int rating, int matches);

}  // namespace vorlen::server
