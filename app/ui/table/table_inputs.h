#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/game/gift_visuals.h"
#include "app/game/views/bid_bar_view.h"
#include "app/game/views/match_summary_view.h"
#include "app/game/views/round_result.h"
#include "app/game/views/seat_player.h"
#include "app/game/views/table_game.h"
#include "app/game/views/table_view.h"
#include "app/net/player_rank_view.h"
#include "bid.h"
#include "card.h"

namespace vorlen {

// Everything the table draws and every action it hands back, as the owning page passes it on
// each rebuild. `allowed` and `resultButtons` decide which controls show; the callbacks only carry
// the actions.
// Absent records hide what depends on them.
struct TableInputs {
    // The records, what the viewer may do and the actions of a game, as every page starts them.
    static TableInputs of(TableGame& game);

    TableView view;
    TableAllowed allowed;
    std::optional<BidBarView> bidBar;
    std::optional<RoundResult> result;
    // The result panel's buttons: "Nouvelle partie" is drawn disabled without `newMatch`, and
    // "Menu" shows only with `menu`.
    struct ResultButtons {
        bool newMatch = false;
        bool menu = false;
    } resultButtons;
    std::function<void(Card)> onPlay;
    std::optional<Card> pendingPlay;  // played, not yet answered: the hand takes no play
    std::function<void(BidAction)> onBid;
    std::function<void()> onNewMatch;
    std::function<void()> onStartFouja;
    std::function<void()> onCancelFouja;
    std::function<void(int viewSeat)> onAccuseFouja;
    std::vector<SeatPlayer> seatPlayers;  // by view seat; missing seats get a default player
    std::function<void()> onLeave;
    std::optional<int> rating;
    std::optional<int> ratingDelta;
    std::shared_ptr<const PlayerRankView> rank;
    std::optional<MatchSummaryView> matchSummary;
    std::vector<std::optional<QString>> reactions;  // by view seat
    std::function<void(QString emoji)> onReact;
    std::function<void()> onTurnTick;
    // Called from the paint that shows a deal's first frame: the deal's clock starts there.
    std::function<void()> onDealShown;
    std::optional<std::vector<std::optional<QString>>> seatPlayerIds;  // absent offline
    std::map<QString, QString> honorEmojis;                            // player id to emoji
    std::vector<std::optional<QString>> chats;                         // by view seat
    std::vector<std::optional<QString>> gifts;                         // gift id by view seat
    std::function<void()> onOpenChat;
    std::function<void(std::optional<int> toViewSeat, QString giftId)> onSendGift;
    std::function<int(const QString& giftId)> giftStock;
    int vipGiftsLeft = 0;
    bool vip = false;
    bool spectating = false;
    std::optional<GiftFlight> giftFlight;
    std::function<void(int viewSeat)> onOpenPlayerSheet;
};

// The entry of a per-seat list, or nothing when the list is shorter.
inline std::optional<QString> seatEntry(const std::vector<std::optional<QString>>& list, int seat) {
    if (seat < 0 || seat >= int(list.size())) return std::nullopt;
    return list[size_t(seat)];
}

}  // namespace vorlen
