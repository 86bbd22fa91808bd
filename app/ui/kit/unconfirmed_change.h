#pragma once

#include <QString>

#include <exception>
#include <optional>

#include "app/net/api_exception.h"

namespace vorlen {

// What a change the user made touched, read again once its outcome is unknown.
enum class ChangeTouched {
    list,     // the friends or blocked players
    profile,  // the user's own account (the picture)
    player,   // another player's card, with the relation to the user
    block,    // a block the blocked players did not show
    report,   // nothing that can be read back
};

// The text of a change the server may have applied although its answer was lost: what was
// read back shows (`checked`), or it could not be read either. A block or a report has one text.
QString unconfirmedChangeText(ChangeTouched touched, bool checked = true);

// The server's refusal of a change, or a request that never left: the exception to tell;
// nothing for a success or an unknown outcome.
std::optional<ApiException> refusalOf(const std::exception_ptr& failure);

}  // namespace vorlen
