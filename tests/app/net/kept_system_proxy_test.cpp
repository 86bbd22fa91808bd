#include <gtest/gtest.h>

#include <QUrl>

#include "app/net/kept_system_proxy.h"

namespace vorlen {
namespace {

// The system is asked once per place a connection goes to, and each answer is the system's.
TEST(KeptSystemProxy, AsksTheSystemOncePerPlace) {
    QStringList asked;
    KeptSystemProxy proxy([&asked](const QNetworkProxyQuery& query) {
        asked << query.url().toString() + query.peerHostName();
        const bool viaProxy = query.peerHostName() == QLatin1String("api.example");
        return QList<QNetworkProxy>{
            viaProxy ? QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.lan"), 3128)
                     : QNetworkProxy(QNetworkProxy::NoProxy)};
    });
    const struct {
        QNetworkProxyQuery query;
        int askedAfter;
        QNetworkProxy::ProxyType answer;
    } cases[] = {
        {QNetworkProxyQuery(QUrl(QStringLiteral("https://api.example/vorlen/honors"))), 1,
         QNetworkProxy::HttpProxy},
        // Another path on the same host and port.
        {QNetworkProxyQuery(QUrl(QStringLiteral("https://api.example/vorlen/content"))), 1,
         QNetworkProxy::HttpProxy},
        // Another port, another scheme, another host: each a place of its own.
        {QNetworkProxyQuery(QUrl(QStringLiteral("https://api.example:8443/vorlen"))), 2,
         QNetworkProxy::HttpProxy},
        {QNetworkProxyQuery(QUrl(QStringLiteral("wss://api.example/vorlen/ws"))), 3,
         QNetworkProxy::HttpProxy},
        {QNetworkProxyQuery(QUrl(QStringLiteral("https://cdn.example/a.png"))), 4,
         QNetworkProxy::NoProxy},
        {QNetworkProxyQuery(QStringLiteral("api.example"), 443), 5, QNetworkProxy::HttpProxy},
        {QNetworkProxyQuery(QStringLiteral("api.example"), 443), 5, QNetworkProxy::HttpProxy},
    };
    for (const auto& c : cases) {
        const QList<QNetworkProxy> answer = proxy.queryProxy(c.query);
        ASSERT_EQ(answer.size(), 1);
        EXPECT_EQ(answer.front().type(), c.answer) << c.query.url().toString().toStdString();
        EXPECT_EQ(asked.size(), c.askedAfter) << c.query.url().toString().toStdString();
    }
    EXPECT_EQ(proxy.queryProxy(cases[0].query).front().hostName(), QStringLiteral("proxy.lan"));
}

}  // namespace
}  // namespace vorlen
