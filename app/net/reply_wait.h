#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <coroutine>
#include <memory>
#include <utility>

#include "app/core/release_later.h"

namespace vorlen {

// co_await FinishedOrTimeout(reply, ms) gives true when the reply finished in time, false when
// the time ran out first. The coroutine is resumed exactly once: the losing source is
// disconnected before resuming, so aborting the reply afterwards (which emits finished) can
// never resume it a second time.
class FinishedOrTimeout {
public:
    FinishedOrTimeout(QNetworkReply* reply, qint64 timeoutMs)
        : _reply(reply), _timeoutMs(timeoutMs) {}
    // The compiler may copy an awaiter before awaiting it; nothing is connected by then.
    FinishedOrTimeout(const FinishedOrTimeout& other)
        : _reply(other._reply), _timeoutMs(other._timeoutMs) {}
    FinishedOrTimeout& operator=(const FinishedOrTimeout&) = delete;

    bool await_ready() {
        _finishedInTime = _reply->isFinished();
        return _finishedInTime;
    }
    void await_suspend(std::coroutine_handle<> waiting) {
        _waiting = waiting;
        _finished =
            QObject::connect(_reply, &QNetworkReply::finished, _reply, [this] { resume(true); });
        // Our own timer rather than the scheduler's: it dies with this wait instead of lingering
        // for the whole time-out after every reply.
        _timer.reset(new QTimer);
        _timer->setSingleShot(true);
        QObject::connect(_timer.get(), &QTimer::timeout, _timer.get(), [this] { resume(false); });
        _timer->start(static_cast<int>(std::clamp<qint64>(_timeoutMs, 0, INT_MAX)));
    }
    bool await_resume() const { return _finishedInTime; }

private:
    void resume(bool finishedInTime) {
        QObject::disconnect(_finished);
        _timer->stop();
        _timer->disconnect();
        _finishedInTime = finishedInTime;
        // Nothing of this object may be touched after resuming: the frame moves on and may
        // destroy it (the timer goes later, as this may run inside its own signal).
        std::exchange(_waiting, {}).resume();
    }

    QNetworkReply* _reply;
    qint64 _timeoutMs;
    bool _finishedInTime = false;
    std::coroutine_handle<> _waiting;
    QMetaObject::Connection _finished;
    std::unique_ptr<QTimer, LaterDeleter> _timer;
};

}  // namespace vorlen
