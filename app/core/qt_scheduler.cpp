/*
 * A real-time Scheduler that makes one heap-allocated QTimer per callback and measures time from a
 * QElapsedTimer started at construction. The handle owns the callback state, and the timer's slot
 * sees it only weakly. The timer deletes itself once that state is gone or cancelled, or once a
 * one-shot has fired.
 */
#include "app/core/qt_scheduler.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace vorlen {

QtScheduler::QtScheduler() {
    _elapsed.start();
}

qint64 QtScheduler::nowMs() const {
    return _elapsed.elapsed();
}

TimerHandle QtScheduler::after(qint64 ms, std::function<void()> fn) {
    return start(ms, std::move(fn), false);
}

TimerHandle QtScheduler::every(qint64 ms, std::function<void()> fn) {
    return start(ms, std::move(fn), true);
}

TimerHandle QtScheduler::start(qint64 ms, std::function<void()> fn, bool repeating) {
    auto state = std::make_shared<TimerHandle::State>();
    state->fn = std::move(fn);
    state->repeating = repeating;
    auto* timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeating);
    // The timer only holds a weak reference; cancelling the handle stops and frees the timer.
    std::weak_ptr<TimerHandle::State> weak = state;
    // The QPointer guard makes release harmless when the timer has already deleted itself.
    state->release = [guard = QPointer<QTimer>(timer)] {
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
    QObject::connect(timer, &QTimer::timeout, timer, [timer, weak] {
        auto live = weak.lock();
        if (!live || live->cancelled) {
            timer->deleteLater();
            return;
        }
        if (!live->repeating) {
            live->fired = true;
            timer->deleteLater();
        }
        auto callback = live->fn;  // the callback may cancel its own handle
        if (callback) callback();
    });
    // A negative delay runs on the next turn, and anything beyond INT_MAX milliseconds is cut down
    // to it.
    timer->start(static_cast<int>(std::clamp<qint64>(ms, 0, INT_MAX)));
    return TimerHandle(std::move(state));
}

namespace {
Scheduler* installed = nullptr;
}

Scheduler& Scheduler::instance() {
    static QtScheduler qt;
    // The Qt scheduler is built on the first call, even when another scheduler is installed.
    return installed ? *installed : qt;
}

Scheduler* Scheduler::install(Scheduler* scheduler) {
    return std::exchange(installed, scheduler);
}

}  // namespace vorlen
