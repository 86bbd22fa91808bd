#include "app/core/orderly_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkReply>
#include <QThreadPool>

#include "app/core/work_pool.h"

namespace vorlen {

void finishWorkBeforeExit() {
    workPool().waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    // What awaits an exchange still in flight would never resume, and would keep its network
    // manager: each ends as a failure, as a late reply to a closed screen does.
    for (QNetworkReply* reply : QCoreApplication::instance()->findChildren<QNetworkReply*>())
        reply->abort();
    // Work done off the UI thread hands its result over in a posted call, and only an event loop
    // runs posted calls and deletions: the last one has ended, so what awaits them ends here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vorlen
