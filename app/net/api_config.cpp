/*
 * Builds the back end's URLs from one base URL. The WebSocket base is the same URL with its scheme
 * swapped. Each API path is appended to the base path only after withinItself has resolved its "."
 * and ".." segments, so it stays under the base. current() builds one configuration from the
 * built-in origin and keeps it for the whole run.
 */
#include "app/net/api_config.h"

#include <QStringList>

namespace vorlen {

QString encodeQuery(const QueryParams& query) {
    QStringList pairs;
    pairs.reserve(query.size());
    for (const auto& [key, value] : query) {
        // Key and value are encoded separately, so the "=" and "&" added here are the only
        // separators left. The result is pure ASCII, which is why fromLatin1 is enough.
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' +
                                     QUrl::toPercentEncoding(value));
    }
    return pairs.join(u'&');
}

ApiConfig::ApiConfig(QUrl httpBase, QUrl wsBase)
    : _httpBase(std::move(httpBase)), _wsBase(std::move(wsBase)) {}

ApiConfig ApiConfig::fromOrigin(const QString& origin) {
    QUrl http(origin);
    QUrl ws = http;
    ws.setScheme(http.scheme() == QStringLiteral("https") ? QStringLiteral("wss")
                                                          : QStringLiteral("ws"));
    return ApiConfig(std::move(http), std::move(ws));
}

namespace {

QString builtInOrigin() {
#ifdef VORLEN_API_BASE_FROM_ENVIRONMENT
    // Test builds only: the whole program against a server a test started.
    const QString given = qEnvironmentVariable("VORLEN_API_BASE");
    if (!given.isEmpty()) return given;
#endif
    return QStringLiteral(VORLEN_API_BASE);
}

}  // namespace

const ApiConfig& ApiConfig::current() {
    // A function-local static is built on the first call, and C++ makes that initialisation
    // thread-safe. A later change to the environment is not seen.
    static const ApiConfig config = fromOrigin(builtInOrigin());
    return config;
}

QString ApiConfig::withinItself(const QString& path) {
    const QStringList segments = path.split(u'/');
    QStringList kept;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        // A segment is compared in decoded form, so "%2e%2e" counts as "..", but it is kept as
        // written. For "/friends/../../admin" the segments are "", "friends", "..", ".." and
        // "admin". The first ".." drops "friends". The second finds only the leading empty segment
        // and drops nothing. The result is "/admin".
        const QString decoded = QUrl::fromPercentEncoding(segments[i].toUtf8());
        if (decoded != u"." && decoded != u"..") {
            kept << segments[i];
            continue;
        }
        // The first kept segment is the empty one before the leading "/": it stays.
        if (decoded == u".." && kept.size() > 1) kept.removeLast();
        if (i == segments.size() - 1) kept << QString();  // "/a/.." names a folder: "/"
    }
    return kept.join(u'/');
}

QString ApiConfig::_join(const QString& basePath, const QString& path) {
    // Only one trailing "/" is dropped, so a base "/vorlen/" with "/me" gives "/vorlen/me" rather
    // than "/vorlen//me".
    return (basePath.endsWith(u'/') ? basePath.chopped(1) : basePath) + withinItself(path);
}

QUrl ApiConfig::http(const QString& path) const {
    QUrl url = _httpBase;
    // The base path is read fully encoded and set in tolerant mode, so escapes already in the base
    // or in the path stay as written.
    url.setPath(_join(_httpBase.path(QUrl::FullyEncoded), path), QUrl::TolerantMode);
    return url;
}

QUrl ApiConfig::ws(const QueryParams& query) const {
    QUrl url = _wsBase;
    url.setPath(_join(_wsBase.path(QUrl::FullyEncoded), QStringLiteral("/ws")), QUrl::TolerantMode);
    // An empty query sets a null string, which also clears any query the base carried.
    url.setQuery(query.isEmpty() ? QString() : encodeQuery(query), QUrl::TolerantMode);
    return url;
}

}  // namespace vorlen
