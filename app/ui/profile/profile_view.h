#pragma once

#include <optional>

#include "app/net/account/account_records.h"
#include "app/net/account/honors_board.h"
#include "app/net/account/progress_records.h"

namespace vorlen {

class SessionController;

// What the profile shows of a signed-in session.
struct ProfileView {
    AccountPlayer player;
    std::optional<PlayerStatsView> stats;
    bool vip = false;
    qint64 diamonds = 0;
    Wallet owned;  // gift id -> count above 0, in wallet order
    HonorsBoard honors;
    // False while the wallet has not been read since a change whose answer was lost.
    bool walletChecked = true;

    // Nothing when signed out.
    static std::optional<ProfileView> of(const SessionController& session);
    // The name shown all over the page: "Joueur" / "اللاعب" for an empty one.
    QString name() const;
};

}  // namespace vorlen
