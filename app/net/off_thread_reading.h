#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "app/core/work_pool.h"
#include "app/net/json.h"

namespace vorlen {

// co_await OffThreadWork<T>(work) runs `work` on the work pool and resumes on the UI thread with
// what it returned, moved rather than copied (a large reply must not be copied where the reading
// was meant to be spared), or with what it threw. After the application has ended nothing
// resumes.
template <typename Result>
class OffThreadWork {
public:
    explicit OffThreadWork(std::function<Result()> work)
        : _work(std::move(work)), _state(std::make_shared<State>()) {}

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        workPool().start([state = _state, work = std::move(_work), waiting] {
            try {
                state->result.emplace(work());
            } catch (...) {
                state->error = std::current_exception();
            }
            if (auto* app = QCoreApplication::instance()) {
                QMetaObject::invokeMethod(
                    app, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
            }
        });
    }
    Result await_resume() {
        if (_state->error) std::rethrow_exception(_state->error);
        return std::move(*_state->result);
    }

private:
    struct State {
        std::optional<Result> result;
        std::exception_ptr error;
    };

    std::function<Result()> _work;
    std::shared_ptr<State> _state;
};

// Whether a JSON value holds more than `count` values, itself included. Stops counting there,
// so that asking costs little whatever the value's size.
bool holdsMoreThan(const Json& value, int count);

// Replies up to this many values are read where they arrive: a hop to another thread would cost
// more than their reading. Larger ones (long lists) are read on the work pool, so that no reply
// holds up the window.
inline constexpr int kValuesReadInPlace = 2000;
// The same for a body's bytes before it is parsed.
inline constexpr qsizetype kBytesParsedInPlace = 64 * 1024;

}  // namespace vorlen
