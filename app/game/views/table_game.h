#pragma once

#include <QObject>

#include <optional>
#include <vector>

#include "app/game/views/bid_bar_view.h"
#include "app/game/views/match_summary_view.h"
#include "app/game/views/round_result.h"
#include "app/game/views/seat_player.h"
#include "app/game/views/table_view.h"
#include "bid.h"
#include "card.h"

namespace vorlen {

// What the viewer may do at the table now; the table shows the controls of what is allowed and
// nothing else. A spectator may do none of the first three.
struct TableAllowed {
    bool play = false;        // play cards from the hand
    bool bid = false;         // answer with the bid bar
    bool fouja = false;       // start, cancel and settle a Fouja claim
    bool react = false;       // the reaction button (online)
    bool chat = false;        // the "Messages" button (online)
    bool sendGift = false;    // the seats' gift buttons (online)
    bool openPlayer = false;  // a tap on another human's seat opens the player sheet (online)

    friend bool operator==(const TableAllowed&, const TableAllowed&) = default;
};

// One game as a table shows it, offline or online: the records to draw (codes and values, never
// display texts: the table words them in the current language whenever it syncs), what the viewer
// may do now, and the actions that come back from the table. Every action is fire and forget and
// is ignored by the controller outside the state that allows it. changed() is emitted on every
// change of what the getters give. Seats are view seats (0 the viewer at the bottom).
class TableGame : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The table to draw, built anew on every call; absent while there is none to show (online
    // before the first snapshot).
    virtual std::optional<TableView> table() const = 0;
    // The bid bar while the viewer must bid, else absent.
    virtual std::optional<BidBarView> bidBar() const = 0;
    // The round result the table covers itself with now, else absent.
    virtual std::optional<RoundResult> shownResult() const = 0;
    // The end-of-match moments once the match is won, else absent.
    virtual std::optional<MatchSummaryView> matchSummary() const = 0;
    // Who sits at each view seat; the table fills a missing seat with a default player.
    virtual std::vector<SeatPlayer> seatPlayersByView() const = 0;
    virtual TableAllowed allowed() const = 0;

    virtual void playCard(Card card) = 0;
    virtual void placeBid(BidAction action) = 0;
    virtual void newMatch() = 0;
    virtual void startFoujaClaim() = 0;
    virtual void cancelFoujaClaim() = 0;
    // The right opponent is view seat 1, the left one view seat 3.
    virtual void accuseFouja(int viewSeat) = 0;

Q_SIGNALS:
    void changed();
};

}  // namespace vorlen
