#include "app/core/orderly_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkReply>
#include <QThreadPool>

namespace vorlen {

void finishWorkBeforeExit() {
    QThreadPool::globalInstance()->waitForDone();
    // What awaits an exchange still in flight would never resume, and would keep its network
    // manager: each ends as a failure, as a late reply to a closed screen does.
    for (QNetworkReply* reply : QCoreApplication::instance()->findChildren<QNetworkReply*>())
        reply->abort();
    // Only an event loop runs posted deletions, and the last one has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vorlen
