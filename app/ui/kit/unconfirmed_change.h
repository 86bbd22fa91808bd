#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "app/core/settled.h"
#include "app/net/api_exception.h"
#include "app/ui/kit/still_shown.h"

namespace vorlen {

// What a change the user made touched, read again once its outcome is unknown.
enum class ChangeTouched {
    list,     // the friends or blocked players
    profile,  // the user's own account (the picture)
    player,   // another player's card, with the relation to the user
    block,    // a block the blocked players did not show
    report,   // nothing that can be read back
};

// The text of a change the server may have applied although its answer was lost.
QString unconfirmedChangeText(ChangeTouched touched);

// The server's refusal of a change: its answer; nothing for a success or an unknown outcome.
std::optional<ApiException> refusalOf(const std::exception_ptr& failure);

// Logs a change whose answer was lost or could not be read.
void logUnconfirmedChange(const char* operation, const std::exception_ptr& failure);

// Awaits `change`, a request that changes something on the server. When no answer came, or one
// that cannot be read, the server may have applied it: while `view` is still shown, `readBack`
// reads again what the change touched, and only then does the caller hear of it, as an
// UnconfirmedChange, so that the user acts next on what the server holds, never a second time
// on what was shown before. A value and a refusal pass as they came.
template <typename T>
QCoro::Task<Settled<T>> settleChange(const QWidget* view, QCoro::Task<T> change,
                                     const char* operation,
                                     std::function<QCoro::Task<>()> readBack = {}) {
    const StillShown shown(view);
    auto ending = settled(std::move(change));
    Settled<T> end = co_await std::move(ending);
    if (!outcomeUnknown(end.failure)) co_return end;
    logUnconfirmedChange(operation, end.failure);
    if (readBack && shown) {
        auto reading = readBack();
        co_await std::move(reading);
    }
    end.failure = std::make_exception_ptr(UnconfirmedChange());
    co_return end;
}

}  // namespace vorlen
