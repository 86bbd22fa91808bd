#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace vorlen {

// How a request ended: its value, or what it threw.
template <typename T>
struct Settled {
    std::optional<T> value;
    std::exception_ptr failure;
};

template <>
struct Settled<void> {
    std::exception_ptr failure;
};

// Awaits `request` and keeps what it throws instead of passing it on.
template <typename T>
QCoro::Task<Settled<T>> settled(QCoro::Task<T> request) {
    Settled<T> end;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(request);
        } else {
            end.value = co_await std::move(request);
        }
    } catch (...) {
        end.failure = std::current_exception();
    }
    co_return end;
}

}  // namespace vorlen
