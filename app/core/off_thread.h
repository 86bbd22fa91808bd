#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include "app/core/work_pool.h"

namespace vorlen {

// Runs `work` on `pool` and hands what it returns to `done` on the UI thread, unless `context`
// is gone by then. Nothing is delivered once the application has ended.
template <typename Work, typename Done>
void runOffThreadIn(QThreadPool& pool, QObject* context, Work work, Done done) {
    QPointer<QObject> guard(context);
    pool.start([guard, work, done] {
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

// The same on the work pool.
template <typename Work, typename Done>
void runOffThread(QObject* context, Work work, Done done) {
    runOffThreadIn(workPool(), context, std::move(work), std::move(done));
}

}  // namespace vorlen
