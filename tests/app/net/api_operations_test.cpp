#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/app/net/operation_rows.h"
#include "tools/fake_backend/server/http_api.h"

namespace vorlen::test {
namespace {

// The operation tables are the list of the API: every row's request is one the game server
// answers, needing a token exactly when the row sends one, and every route of the server that
// answers with JSON is some row's. An operation added without its row or its handler shows
// here.
TEST(ApiOperations, TheTablesAndTheGameServerAnswerTheSameRequests) {
    server::Accounts accounts;
    const server::HttpApi api(accounts, server::LiveState{});
    const auto& routes = api.routes();
    std::set<std::size_t> answered;
    for (const OperationRow& row : allOperationRows()) {
        SCOPED_TRACE(row.operation);
        const QString path = QString::fromUtf8(row.path);
        const auto route = std::find_if(routes.begin(), routes.end(),
                                        [&](const auto& r) { return r.matches(row.method, path); });
        ASSERT_NE(route, routes.end()) << row.method.constData() << ' ' << row.path.constData();
        EXPECT_EQ(route->signedIn, row.token.has_value());
        answered.insert(std::size_t(route - routes.begin()));
    }
    // Pictures (avatars, banners) are served under the API's base, outside its operations.
    const std::set<QString> pictures = {QStringLiteral("/avatars/"), QStringLiteral("/banners/")};
    for (std::size_t i = 0; i < routes.size(); ++i) {
        if (answered.count(i) || pictures.count(routes[i].path)) continue;
        ADD_FAILURE() << "no operation row for " << routes[i].method.constData() << ' '
                      << routes[i].path.toStdString();
    }
}

}  // namespace
}  // namespace vorlen::test
