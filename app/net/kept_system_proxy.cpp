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
    const QString place = placeOf(query);
    {
        const std::lock_guard lock(_mutex);
        if (const auto found = _answers.constFind(place); found != _answers.constEnd())
            return *found;
    }
    // Asked without the lock: other places need not wait for this one's answer.
    QList<QNetworkProxy> answer = _ask(query);
    const std::lock_guard lock(_mutex);
    _answers.insert(place, answer);
    return answer;
}

}  // namespace vorlen
