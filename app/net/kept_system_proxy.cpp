#include "app/net/kept_system_proxy.h"

namespace vorlen {
namespace {

// Where a query goes: what the system's answer depends on.
QString placeOf(const QNetworkProxyQuery& query) {
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(int(query.queryType()))
        .arg(query.protocolTag(), query.peerHostName())
        .arg(query.peerPort())
        .arg(query.url().scheme());
}

}  // namespace

KeptSystemProxy::KeptSystemProxy(Ask ask) : _ask(std::move(ask)) {}

void KeptSystemProxy::install() {
    // Qt owns and deletes the application's factory.
    QNetworkProxyFactory::setApplicationProxyFactory(new KeptSystemProxy);
}

QList<QNetworkProxy> KeptSystemProxy::queryProxy(const QNetworkProxyQuery& query) {
    // Qt asks under a lock of its own anyway: one question at a time costs nothing more.
    const std::lock_guard lock(_mutex);
    const QString place = placeOf(query);
    auto found = _answers.constFind(place);
    if (found == _answers.constEnd()) found = _answers.insert(place, _ask(query));
    return *found;
}

}  // namespace vorlen
