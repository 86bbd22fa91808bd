#include "app/net/http_managers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <map>
#include <vector>

namespace vorlen {
namespace {

// Each retired manager still there, and whether its thread has answered. Never destroyed: a
// manager that never answers stays reachable to the end of the process.
std::map<QNetworkAccessManager*, bool>& retiredManagers() {
    static auto* retired = new std::map<QNetworkAccessManager*, bool>;
    return *retired;
}

// Nothing listens on port 0: the manager's thread fails this request as soon as it runs.
QNetworkReply* askThread(QNetworkAccessManager& manager) {
    manager.setProxy(QNetworkProxy::NoProxy);
    return manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:0/"))));
}

bool hasHeaders(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

}  // namespace

HttpManagers::HttpManagers(Setup setup) : _setup(std::move(setup)) {}

std::shared_ptr<QNetworkAccessManager> HttpManagers::current() {
    if (!_current) {
        // Deleted later: the last owner may be a request resumed from inside the manager's
        // signal. A child of the application, so that the exit finds its exchanges in flight.
        _current.reset(new QNetworkAccessManager(QCoreApplication::instance()),
                       [](QNetworkAccessManager* m) {
                           retiredManagers().erase(m);
                           m->deleteLater();
                       });
        _setup(*_current);
    }
    return _current;
}

void HttpManagers::retire(const QNetworkAccessManager& manager) {
    if (_current.get() != &manager) return;
    std::shared_ptr<QNetworkAccessManager> retired = std::exchange(_current, nullptr);
    // The application's teardown deletes its children, and would wait for a held thread.
    retired->setParent(nullptr);
    retiredManagers().insert_or_assign(retired.get(), false);
    QNetworkReply* answer = askThread(*retired);
    QObject::connect(answer, &QNetworkReply::finished, answer,
                     [answer, kept = std::move(retired)]() mutable {
                         // Ended at the exit without an answer: the manager stays.
                         if (answer->error() == QNetworkReply::OperationCanceledError) return;
                         retiredManagers().insert_or_assign(kept.get(), true);
                         answer->deleteLater();
                         kept.reset();
                     });
}

void HttpManagers::watch(const std::shared_ptr<HttpManagers>& managers, QNetworkReply* reply) {
    // The reply's own timer: it goes with the reply, and with it its hold on the managers.
    auto* headersLate = new QTimer(reply);
    headersLate->setSingleShot(true);
    QObject::connect(headersLate, &QTimer::timeout, reply, [reply, managers] {
        if (!hasHeaders(*reply)) managers->retire(*reply->manager());
    });
    headersLate->start(kHeadersWait);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, managers] {
        if (reply->error() == QNetworkReply::OperationCanceledError && !hasHeaders(*reply))
            managers->retire(*reply->manager());
    });
}

int HttpManagers::retiredWaiting() {
    return static_cast<int>(std::ranges::count(retiredManagers(), false,
                                               [](const auto& entry) { return entry.second; }));
}

void HttpManagers::settleRetired(std::chrono::milliseconds wait) {
    if (retiredWaiting() > 0) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
            if (retiredWaiting() == 0) loop.quit();
        });
        poll.start(10);
        QTimer::singleShot(wait, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Their exchanges still in flight end as failures, as the application's own did; a manager
    // whose thread answered then goes with its last request.
    std::vector<QNetworkReply*> inFlight;
    for (const auto& [manager, answered] : retiredManagers()) {
        for (QNetworkReply* reply : manager->findChildren<QNetworkReply*>())
            inFlight.push_back(reply);
    }
    for (QNetworkReply* reply : inFlight) reply->abort();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vorlen
