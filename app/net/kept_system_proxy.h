#pragma once

#include <QHash>
#include <QNetworkProxyFactory>

#include <functional>
#include <mutex>

namespace vorlen {

// The system's proxy for each place the program connects to, asked once per place. Asking
// reads the system's proxy settings through libproxy, on a thread of its own that the asking
// thread waits for: every request waited 4-8 ms on the UI thread before it left. A change of
// the system's proxy settings applies from the program's next start.
class KeptSystemProxy final : public QNetworkProxyFactory {
public:
    using Ask = std::function<QList<QNetworkProxy>(const QNetworkProxyQuery&)>;

    explicit KeptSystemProxy(Ask ask = &QNetworkProxyFactory::systemProxyForQuery);

    // Makes a KeptSystemProxy the application's proxy factory, for every connection made after.
    static void install();

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;

private:
    Ask _ask;
    std::mutex _mutex;
    QHash<QString, QList<QNetworkProxy>> _answers;
};

}  // namespace vorlen
