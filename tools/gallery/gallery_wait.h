#pragma once

#include <QtGlobal>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <utility>

namespace vorlen::gallery {

// Lets real events (replies, pictures decoded on the work pool) and what the virtual clock has
// due now run until `done` holds or `limitMs` have passed, then gives them one more turn.
void waitUntil(const std::function<bool()>& done, qint64 limitMs = 5000);

// Lets them run for `ms`, whatever happens.
void letRun(qint64 ms);

// Runs the virtual clock forward by `ms` and lets what is due happen.
void advance(qint64 ms);

// Runs `task` to its end, which a failure is too. The coroutines take what they use as
// parameters: the captures of a coroutine lambda die with the lambda before the first wait ends.
void finish(QCoro::Task<> task);

template <typename T>
T finish(QCoro::Task<T> task) {
    std::optional<T> value;
    auto running = [](QCoro::Task<T> work, std::optional<T>* out) -> QCoro::Task<> {
        out->emplace(co_await std::move(work));
    }(std::move(task), &value);
    waitUntil([&] { return value.has_value(); });
    return std::move(*value);
}

}  // namespace vorlen::gallery
