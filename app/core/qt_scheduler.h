#pragma once

#include <QElapsedTimer>

#include "app/core/scheduler.h"

namespace vorlen {

// Real time, driven by QTimer on the current thread's event loop.
class QtScheduler final : public Scheduler {
public:
    QtScheduler();
    qint64 nowMs() const override;
    TimerHandle after(qint64 ms, std::function<void()> fn) override;
    TimerHandle every(qint64 ms, std::function<void()> fn) override;

private:
    TimerHandle start(qint64 ms, std::function<void()> fn, bool repeating);
    QElapsedTimer _elapsed;
};

}  // namespace vorlen
