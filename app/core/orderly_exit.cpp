#include "app/core/orderly_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>

namespace vorlen {

void finishWorkBeforeExit() {
    QThreadPool::globalInstance()->waitForDone();
    // Only an event loop runs posted deletions, and the last one has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vorlen
