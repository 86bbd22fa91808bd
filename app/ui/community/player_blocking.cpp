#include "app/ui/community/player_blocking.h"

#include <algorithm>

#include "app/net/api_client.h"
#include "app/net/change_outcome.h"
#include "app/net/swallowed_failure.h"

namespace vorlen {

namespace {

// Whether the blocked players were read; `held` says whether `playerId` is among them.
QCoro::Task<bool> readBlock(const ApiClient& api, QString playerId, bool& held) {
    try {
        const QList<FriendPlayer> blocked = co_await api.blockedPlayers();
        held = std::any_of(blocked.begin(), blocked.end(),
                           [&](const FriendPlayer& p) { return p.id == playerId; });
        co_return true;
    } catch (...) {
        logSwallowedFailure("blocked players read-back");
    }
    co_return false;
}

}  // namespace

QCoro::Task<Settled<Json>> blockAndConfirm(const ApiClient& api, QString playerId) {
    bool held = false;
    // Read once: a second block is harmless, so the user's retry is the block itself.
    ChangeOutcome block([&api, &held, playerId] { return readBlock(api, playerId, held); }, {});
    auto blocking = block.settle(api.blockPlayer(playerId), "block");
    Settled<Json> end = co_await std::move(blocking);
    if (held) end = {Json::object(), nullptr};
    co_return end;
}

}  // namespace vorlen
