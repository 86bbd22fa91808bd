/*
 * Tests ApiConfig's URL building. _join glues a base prefix to a path, and withinItself resolves
 * dot segments, including percent-encoded ones, without going above the root. fromOrigin builds
 * http and ws URLs from one origin, turning https into wss and http into ws. current() is checked
 * to be one shared instance built from VORLEN_API_BASE.
 */
#include <gtest/gtest.h>

#include "app/net/api_config.h"

namespace vorlen {
namespace {

// Only one trailing slash of the base is dropped, so "/vorlen//" plus "/ws" keeps one of its two
// slashes and gives "/vorlen//ws". An empty base or "/" leaves the path as it is.
TEST(ApiConfig, JoinDropsExactlyOneTrailingSlash) {
    const struct {
        const char* base;
        const char* path;
        const char* joined;
    } cases[] = {
        {"/vorlen", "/leaderboard", "/vorlen/leaderboard"},
        {"/vorlen/", "/leaderboard", "/vorlen/leaderboard"},
        {"/vorlen//", "/ws", "/vorlen//ws"},
        {"", "/me/wallet", "/me/wallet"},
        {"/", "/me/wallet", "/me/wallet"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApiConfig::_join(c.base, c.path), QString(c.joined)) << c.base << " + " << c.path;
    }
}

// ".." removes the segment before it but stops at the root, so "/friends/../../admin" gives
// "/admin". "%2e%2E" counts as "..", while "..." and "b.." are ordinary names. Empty segments
// survive, so "/a//./b/" gives "/a//b/".
TEST(ApiConfig, DotSegmentsResolveWithoutClimbingAboveThePath) {
    const struct {
        const char* path;
        const char* resolved;
    } cases[] = {
        {"/me/wallet", "/me/wallet"},
        {"/friends/../../admin", "/admin"},
        {"/a/%2e%2E/b/%2e/c", "/b/c"},
        {"/a/..", "/"},
        {"/../..", "/"},
        {"/a/.../b..", "/a/.../b.."},
        {"/a//./b/", "/a//b/"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApiConfig::withinItself(c.path), QString(c.resolved)) << c.path;
    }
}

TEST(ApiConfig, HttpAndWsUrlsFromTheBase) {
    const ApiConfig config = ApiConfig::fromOrigin("https://api.example.test/vorlen");
    EXPECT_EQ(config.http("/me/wallet").toString(), "https://api.example.test/vorlen/me/wallet");
    EXPECT_EQ(config.wsBase().toString(), "wss://api.example.test/vorlen");
    // The token keeps every character; "mode" follows it.
    EXPECT_EQ(config.ws({{"token", "a+b/c= é"}, {"mode", "presence"}}).toString(QUrl::FullyEncoded),
              "wss://api.example.test/vorlen/ws?token=a%2Bb%2Fc%3D%20%C3%A9&mode=presence");
    // With no query items, the ws URL ends at "/ws" with no "?".
    EXPECT_EQ(config.ws({}).toString(), "wss://api.example.test/vorlen/ws");

    // A base of "/" and a base with no path give the same URLs, since the base's trailing slash is
    // not doubled with the path's leading one.
    const ApiConfig plain = ApiConfig::fromOrigin("http://127.0.0.1:8765/");
    EXPECT_EQ(plain.ws({}).toString(), "ws://127.0.0.1:8765/ws");
    EXPECT_EQ(plain.http("/honors").toString(), "http://127.0.0.1:8765/honors");
    EXPECT_EQ(ApiConfig::fromOrigin("http://127.0.0.1:8765").http("/honors").toString(),
              "http://127.0.0.1:8765/honors");
}

// A segment the caller already encoded is not decoded again, so "a/b?c" stays one segment as "%2F"
// and "%3F" instead of becoming a separator and a query.
TEST(ApiConfig, AnEncodedSegmentStaysOneSegment) {
    const ApiConfig config = ApiConfig::fromOrigin("https://api.example.test/vorlen");
    EXPECT_EQ(
        config.http("/players/" + QUrl::toPercentEncoding("a/b?c")).toString(QUrl::FullyEncoded),
        "https://api.example.test/vorlen/players/a%2Fb%3Fc");
}

TEST(ApiConfig, CurrentIsTheBuiltInBase) {
    const ApiConfig& current = ApiConfig::current();
    EXPECT_EQ(&current, &ApiConfig::current());
    EXPECT_EQ(current.httpBase(), QUrl(QStringLiteral(VORLEN_API_BASE)));
    // The ws scheme is "wss" exactly when the built-in base is https.
    EXPECT_EQ(current.wsBase().scheme(),
              current.httpBase().scheme() == "https" ? QString("wss") : QString("ws"));
}

}  // namespace
}  // namespace vorlen
