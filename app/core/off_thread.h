#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "app/core/work_pool.h"

namespace vorlen {

// Runs `work` on the work pool and hands what it returns to `done` on the UI thread,
// unless `context` is gone by then. Nothing is delivered once the application has ended.
template <typename Work, typename Done>
void runOffThread(QObject* context, Work work, Done done) {
    QPointer<QObject> guard(context);
    workPool().start([guard, work, done] {
        auto result = work();
        if (auto* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                app,
                [guard, done, result] {
                    if (guard) done(result);
                },
                Qt::QueuedConnection);
        }
    });
}

}  // namespace vorlen
