#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <optional>

#include "app/core/scheduler.h"
#include "app/game/table_timings.h"
#include "app/game/views/seat_bid.h"
#include "app/ui/table/table_config.h"
#include "app/ui/table/table_motion.h"
#include "card.h"

class QPainter;

namespace vorlen {

struct VorlenTheme;
class AppLocalizations;

// The point just outside a box on the side of view seat k; the centre for any other value.
Alignment sidePoint(int viewSeat);

// The 15 s bar of the viewer's turn. It empties from gold to red and calls `onTick` 10, 11, 12,
// 13 and 14 s after it was made; destroying it cancels the ticks still to come.
class TurnBar {
public:
    static constexpr qint64 kDurationMs = TableTimings::kTurnMs;
    static constexpr qint64 kFirstTickMs = 10000;
    static constexpr int kTicks = 5;

    TurnBar(qint64 startMs, std::function<void()> onTick);

    // 1 when the turn starts, 0 when it runs out.
    double remaining(qint64 nowMs) const;
    QColor fillColor(qint64 nowMs, const VorlenTheme& theme) const;
    bool animating(qint64 nowMs) const { return nowMs < _startMs + kDurationMs; }
    void paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme, qint64 nowMs) const;

private:
    void beginTicks();
    void tick();

    qint64 _startMs;
    std::function<void()> _onTick;
    int _ticksLeft = 0;
    TimerHandle _delay;
    TimerHandle _pulse;
};

// The "your turn" pill: fades in for 220 ms, holds 1100 ms and fades out for 220 ms each time
// the viewer's turn begins; it vanishes at once when the turn ends.
class TurnCue {
public:
    static constexpr qint64 kFadeMs = 220;
    static constexpr qint64 kHoldMs = 1100;
    static constexpr qint64 kTotalMs = 2 * kFadeMs + kHoldMs;

    void update(bool visible, qint64 nowMs);
    bool visible() const { return _visible; }
    double opacity(qint64 nowMs) const;
    bool animating(qint64 nowMs) const { return _start && nowMs < *_start + kTotalMs; }
    static QString text(const AppLocalizations& l10n);
    static QSizeF size(const AppLocalizations& l10n);
    // The pill at full opacity; the table fades it as one bitmap.
    static void paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme,
                      const AppLocalizations& l10n);

private:
    bool _visible = false;
    std::optional<qint64> _start;
};

// The arc in the trick well that points at the seat to act.
namespace TurnClock {
// Radians, clockwise from the positive x axis: down to the viewer, right, up, else left.
double angleFor(int viewSeat);
// The faint ring alone, the same whoever is to act.
void paintRing(QPainter& painter, const QRectF& box, const VorlenTheme& theme);
// The arc and the pointer towards the seat, over the ring.
void paintHand(QPainter& painter, const QRectF& box, int viewSeat, const QColor& color);
// Where paintHand() draws, its smoothed edges included.
QRectF handBounds(const QRectF& box, int viewSeat);
}  // namespace TurnClock

// Face-down cards flying from the dealer's side to the four hands in turn.
class DealingLayer {
public:
    struct Flight {
        Alignment at;  // in the table area
        double opacity = 1;
    };

    DealingLayer(bool rest, qint64 startMs);
    // A deal whose clock starts at the first frame that paints it, so a slow first frame does
    // not eat the opening cards.
    explicit DealingLayer(bool rest) : _rest(rest) {}

    bool rest() const { return _rest; }
    int cardCount() const { return _rest ? 12 : 8; }
    qint64 durationMs() const {
        return _rest ? TableTimings::kRestDealMs : TableTimings::kOpeningDealMs;
    }
    // The cards in the air at `nowMs`, later cards last; cards not yet thrown are left out.
    std::vector<Flight> flights(int dealerSeat, qint64 nowMs) const;
    static std::vector<Flight> flightsAt(int count, double progress, int dealerSeat);
    bool animating(qint64 nowMs) const { return !_startMs || nowMs < *_startMs + durationMs(); }
    // Starts the clock at `nowMs` if no frame has painted the deal yet; true when it did.
    bool afterFrame(qint64 nowMs) {
        if (_startMs) return false;
        _startMs = nowMs;
        return true;
    }
    // Cards wholly outside `visible` (still beyond the table's edge) are left out: their picture
    // would be made for nothing.
    void paint(QPainter& painter, const QRectF& area, const QRectF& visible, int dealerSeat,
               double cardWidth, qint64 nowMs) const;
    // Where the cards in the air paint at `nowMs`, shadows included.
    QRectF bounds(const QRectF& area, int dealerSeat, double cardWidth, qint64 nowMs) const;

private:
    bool _rest;
    std::optional<qint64> _startMs;
};

// The cards of the running trick, each keyed by its code: a new card enters from its player's
// side, settles at its place and flies off to the winner when the trick is collected.
class TrickLayer {
public:
    static constexpr qint64 kSettleMs = TableTimings::kCardFlightMs;
    static constexpr qint64 kCollectMs = TableTimings::kTrickCollectMs;

    struct CardState {
        Card card;
        int seat = 0;
        bool settled = false;
        Tween<QPointF> position;  // alignment in the trick square
        Tween<double> opacity{1};
        Tween<double> scale{1};
    };

    // Keeps the state of the cards still in the trick, adds new ones and retargets all.
    void update(const Trick& trick, std::optional<int> winner, qint64 nowMs);
    // Marks the cards drawn for the first time as settled, heading for their places.
    void afterFrame(qint64 nowMs);
    const std::vector<CardState>& cards() const { return _cards; }
    bool animating(qint64 nowMs) const;
    void paint(QPainter& painter, const QRectF& square, double cardWidth, qint64 nowMs) const;
    // Where the trick's cards paint at `nowMs`, shadows included.
    QRectF bounds(const QRectF& square, double cardWidth, qint64 nowMs) const;

    // The resting place of a seat's card; the centre for any other value.
    static QPointF restingPlace(int seat);

private:
    void retarget(CardState& state, qint64 nowMs) const;

    std::vector<CardState> _cards;
    std::optional<int> _winner;
};

// A seat's bid, popping up next to it once.
class BidBubble {
public:
    static constexpr qint64 kEntryMs = 170;
    static constexpr double kChipSide = 38;
    static constexpr double kPadding = 4;

    BidBubble(SeatBid bid, QString label, qint64 startMs)
        : _bid(bid), _label(std::move(label)), _startMs(startMs) {}

    const SeatBid& bid() const { return _bid; }
    // Its words, made by the table in the language of the moment; a new language re-words a
    // bubble without replaying its entrance.
    const QString& label() const { return _label; }
    void setLabel(QString label) { _label = std::move(label); }
    // The entrance value (overshooting slightly), its opacity and scale.
    double entry(qint64 nowMs) const;
    double opacity(qint64 nowMs) const { return Ease::clamp01(entry(nowMs)); }
    double scale(qint64 nowMs) const { return 0.7 + 0.3 * entry(nowMs); }
    bool animating(qint64 nowMs) const { return nowMs < _startMs + kEntryMs; }
    QSizeF size() const;
    void paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme, qint64 nowMs) const;
    // The bubble at rest with its shadow as one picture, kept in the pieces cache in use: while
    // the bubble pops in, each frame draws it at its scale and opacity; at rest it is copied.
    QImage picture(double ratio, const VorlenTheme& theme) const;
    QString pictureKey(double ratio, const VorlenTheme& theme) const;

private:
    // How far the shadow reaches beyond the bubble.
    static constexpr double kShadowRoom = 28;
    void paintAtRest(QPainter& painter, const QRectF& box, const VorlenTheme& theme) const;

    SeatBid _bid;
    QString _label;
    qint64 _startMs;
};

}  // namespace vorlen
