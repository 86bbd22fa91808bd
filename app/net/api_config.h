#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace vorlen {

// Query parameters in the order they are sent.
using QueryParams = QList<QPair<QString, QString>>;

// "k=v&k2=v2" with every character outside the unreserved set percent-encoded, so a token
// holding "+", "/" or "=" arrives unchanged.
QString encodeQuery(const QueryParams& query);

// Where the back end lives: the JSON API and the WebSocket endpoint under one base URL.
class ApiConfig {
public:
    // Both bases from the text of a base URL such as "https://host/vorlen".
    static ApiConfig fromOrigin(const QString& origin);
    // The configuration built into this program (the VORLEN_API_BASE build setting), made once.
    static const ApiConfig& current();

    const QUrl& httpBase() const { return _httpBase; }
    const QUrl& wsBase() const { return _wsBase; }

    // The URL of an API path, e.g. http("/me/wallet") -> <base>/me/wallet. The path is taken as
    // written: a segment that must hold "/" or "?" is passed percent-encoded. It never leaves
    // the base path: its "." and ".." segments are resolved inside it (see withinItself).
    QUrl http(const QString& path) const;
    // The WebSocket URL <base>/ws with exactly the given query, in the given order.
    QUrl ws(const QueryParams& query) const;

    // The base path without one trailing "/", followed by path resolved withinItself.
    static QString _join(const QString& basePath, const QString& path);
    // The path with its "." and ".." segments, percent-encoded ones too, resolved without ever
    // climbing above its start: "/friends/../../admin" gives "/admin". Ids from outside go
    // into paths, and a server reads "%2e%2e" as "..".
    static QString withinItself(const QString& path);

private:
    ApiConfig(QUrl httpBase, QUrl wsBase);

    QUrl _httpBase;
    QUrl _wsBase;
};

}  // namespace vorlen
