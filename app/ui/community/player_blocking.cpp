#include "app/ui/community/player_blocking.h"

#include <algorithm>

#include "app/net/api_client.h"
#include "app/net/swallowed_failure.h"
#include "app/ui/kit/unconfirmed_change.h"

namespace vorlen {

QCoro::Task<Settled<Json>> blockAndConfirm(const QWidget* view, const ApiClient& api,
                                           QString playerId) {
    bool held = false;
    auto readBack = [&api, &held, playerId]() -> QCoro::Task<> {
        try {
            const QList<FriendPlayer> blocked = co_await api.blockedPlayers();
            held = std::any_of(blocked.begin(), blocked.end(),
                               [&](const FriendPlayer& p) { return p.id == playerId; });
        } catch (...) {
            logSwallowedFailure("blocked players read-back");
        }
    };
    auto blocking = settleChange(view, api.blockPlayer(playerId), "block", readBack);
    Settled<Json> end = co_await std::move(blocking);
    if (held) end = {Json::object(), nullptr};
    co_return end;
}

}  // namespace vorlen
