#pragma once

#include <QRegion>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/scheduler.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/table/bid_bar.h"
#include "app/ui/table/fouja_controls.h"
#include "app/ui/table/frame_log.h"
#include "app/ui/table/gift_flight_layer.h"
#include "app/ui/table/layer_cache.h"
#include "app/ui/table/player_hand_fan.h"
#include "app/ui/table/result_panel.h"
#include "app/ui/table/seat_card.h"
#include "app/ui/table/table_accessible.h"
#include "app/ui/table/table_animations.h"
#include "app/ui/table/table_inputs.h"
#include "app/ui/table/table_layout.h"
#include "app/ui/table/table_piece.h"
#include "app/ui/table/table_plaque.h"
#include "app/ui/table/table_surface.h"

namespace vorlen {

struct VorlenTheme;
class AppLocalizations;
class HandPiece;
class BidBarPiece;
class ResultPiece;

// The card table: one painted canvas drawing a running game from the records a page hands it
// on every change, and handing the player's actions back. Every layer is a piece of one list
// (makeTablePieces) that keeps its own state, draws, moves, hit-tests, acts and reports; the
// canvas runs the frames while a piece moves, paints, routes input and keeps the keyboard's place.
class TableCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kFrameMs = 16;

    explicit TableCanvas(QWidget* parent = nullptr);
    ~TableCanvas() override;

    void setInputs(TableInputs inputs);
    const TableInputs& inputs() const { return _inputs; }
    // What the page lays over the table of its own (the watchers chip), in the table's
    // coordinates: the result panel stands clear of it. Empty when nothing is there.
    void setPageOverlay(QRectF area);
    QRectF pageOverlay() const { return _pageOverlay; }
    const TableLayout& tableLayout() const { return _layout; }

    // Taps on a seat's gift button, with the view seats the gift sheet may offer; the online
    // page opens the sheet.
    using GiftOpener = std::function<void(int fromViewSeat, std::vector<int> targets)>;
    void setGiftOpener(GiftOpener opener) { _openGift = std::move(opener); }
    const GiftOpener& giftOpener() const { return _openGift; }

    // The player of a view seat, or a default player named after the seat.
    SeatPlayer seatPlayer(int viewSeat) const;

    // The piece of type P (on `row` when given) in the list, which holds every piece whether
    // shown or not.
    template <typename P>
    P& piece(std::optional<TableRow> row = std::nullopt) const {
        for (const auto& each : _pieces) {
            auto* found = dynamic_cast<P*>(each.get());
            if (found && (!row || found->row() == *row)) return *found;
        }
        std::abort();
    }

    // Where the pieces are now, in widget coordinates (for input routing and tests).
    std::optional<QPointF> handCardPoint(Card card) const;
    std::optional<QRectF> bidOptionRect(size_t index) const;
    QRectF foujaButtonRect() const;
    QRectF reactionButtonRect() const { return _layout[TableRow::reactionButton].rect; }
    QRectF leaveButtonRect() const { return _layout[TableRow::leaveButton].rect; }
    QRectF seatRect(int viewSeat) const { return _layout[TableLayout::seatRow(viewSeat)].rect; }
    // The top of what the viewer's own pieces take at the bottom of the table: the own seat or
    // the bid bar, and the hand.
    double ownPiecesTop() const;
    const FoujaClaimPanel* claimPanel() const;
    const ResultPanel* resultPanel() const;
    const BidBar* bidBar() const;
    const PlayerHandFan& handFan() const;
    const SeatCard& seatCard(int viewSeat) const;
    const TurnBar* turnBar() const;
    const TurnCue& turnCue() const;
    const DealingLayer* dealingLayer() const;
    const GiftFlightLayer& giftFlightLayer() const;
    bool ticking() const { return _ticker.active(); }
    // Whether keys reach the hand fan: not while a claim, a freeze or a result covers the table.
    bool keysReachHand() const;

    // What assistive technology reads and presses, top layer first where a barrier covers the
    // table, else in reading order.
    std::vector<TableAccessItem> accessItems() const;
    // The item of accessItems() that Tab has reached, or nothing while keys go to the hand.
    std::optional<int> focusedItem() const;
    // Whether the page holds a match the viewer plays and has not finished: a stray Escape must
    // not leave it.
    bool holdsMatch() const;

    // Paints the whole table at the current time.
    void paintTable(QPainter& painter);
    // The area the last animation frame asked to repaint (the whole table when something other
    // than a motion had changed).
    const QRegion& lastFrameArea() const { return _lastFrameArea; }
    // How many times the table was rebuilt from its inputs, and the area the last rebuild asked
    // to repaint (the whole table when a piece could not say what changed).
    int rebuilds() const { return _rebuilds; }
    const QRegion& lastRebuildArea() const { return _lastRebuildArea; }

    // For the pieces.
    const VorlenTheme& theme() const;
    const AppLocalizations& l10n() const;
    Qt::LayoutDirection textDirection() const;
    // Whether a rebuild is under way: what a piece changes then is repainted by the rebuild.
    bool syncing() const { return _syncing; }
    // The part a pointer pressed and holds.
    const std::optional<TableHit>& pressed() const { return _press; }
    // Whether the paint under way is on screen, where the first bitmap of a layer is made on the
    // text thread (see drawLayer), rather than into a picture.
    bool paintsOnScreen() const { return _feltDetail == TableSurface::Detail::quick; }
    TableSurface::Detail feltDetail() const { return _feltDetail; }
    // Tells assistive technology, as a live region does.
    void announce(const QString& text);
    // Repaints `area` alone, by the next frame while frames run.
    void requestArea(const QRegion& area);
    // Repaints the whole table, by the next frame while frames run.
    void requestFrames();
    // Repaints what a piece changed outside a rebuild (the plaque made late): the pieces whose
    // look changed while `change` ran.
    void rebuildWith(const std::function<void()>& change);
    // Draws `paint` through `layer` as LayerCache::draw does, but the first bitmap of a layer
    // painted on screen is made on the text thread and shown from the next frames: the first
    // frame does not wait for the fonts and soft shadows a piece loads the first time. `paint`
    // must own what it draws from.
    void drawLayer(LayerCache& layer, QPainter& painter, const QRectF& box, double margin,
                   const QString& key, const LayerCache::Paint& paint);
    // Queues a bitmap the coming frames will draw, for an animation frame before them to make:
    // one a frame, the last queued first. The queue is filled anew by each rebuild.
    using Ahead = std::function<void(const QPainter&)>;
    void queueAhead(Ahead make) { _ahead.push_back(std::move(make)); }
    // The same for a bitmap the very next change shows (the fan of the seat about to play): made
    // before everything queueAhead queued, whichever piece queued first.
    void queueAheadFirst(Ahead make) { _aheadFirst.push_back(std::move(make)); }
    // The card caches' budgets for a deal at the table's size, and the card widths (trick, hand,
    // opponents') and pixel ratio they were worked out for: every frame sets them, and they are
    // worked out again only when those change.
    struct CardBudgets {
        std::array<double, 4> of;
        qsizetype cards;
        qsizetype turned;
    };

    void leave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Rebuilds the pieces, with `inputs` when new ones come: the looks the table shows are read
    // before anything changes, from the inputs and the layout it was built from.
    void sync(std::optional<TableInputs> inputs = std::nullopt);
    // The look of every shown piece, and apart that of a piece's part, or nothing when one
    // cannot say.
    using PieceLooks = std::map<std::pair<TableRow, bool /*part*/>, TablePieceLook>;
    std::optional<PieceLooks> pieceLooks(qint64 nowMs) const;
    // Repaints what a rebuild changed: the pieces whose look differs from `before`, and the
    // moving parts.
    void repaintChanged(const std::optional<PieceLooks>& before, qint64 nowMs);
    void startFrames();
    void onFrame();
    // Which pieces move at `nowMs`, as bits by their place in the list.
    using Moving = quint64;
    Moving moving(qint64 nowMs) const;
    QString motionNames(Moving moving) const;
    // Where the pieces in `moving` paint at `nowMs`: what a frame repaints.
    QRegion motionArea(Moving moving, qint64 nowMs) const;
    // `felt` quick: a table whose whole felt is not made yet shows a quick one meanwhile. Only
    // the pieces that reach `area` are painted.
    void paintAt(QPainter& painter, qint64 nowMs, TableSurface::Detail felt, const QRegion& area);
    // Paints the `shown` pieces whose `areas` (none: everywhere) reach `area` (empty: the whole
    // table).
    void paintPieces(QPainter& painter, qint64 nowMs, const std::vector<TablePiece*>& shown,
                     const std::vector<std::optional<QRegion>>& areas, const QRegion& area);
    // A repainted area of up to this many rectangles is painted one rectangle at a time.
    static constexpr int kClipRects = 12;
    // The pieces on the table now, bottom first.
    std::vector<TablePiece*> shownPieces() const;
    // The topmost part under the point.
    std::optional<TableHit> hitAt(QPointF pos) const;
    void activate(const TableHit& hit, QPointF pos);
    // Keyboard focus among the table's actions: the stops are the pressable items in reading
    // order, known by their name and how many stops before them have the same one, so the focus
    // stays on its action through rebuilds and leaves it when the action goes.
    struct FocusKey {
        QString name;
        int nth = 0;
        friend bool operator==(const FocusKey&, const FocusKey&) = default;
    };
    std::vector<int> focusStops(const std::vector<TableAccessItem>& items) const;
    FocusKey focusKeyOf(const std::vector<TableAccessItem>& items, int index) const;
    void focusStop(std::optional<FocusKey> key);
    // Shows the focused stop: its ring where it now is, and the result panel scrolled to it.
    void showFocus();
    QRegion focusRingArea() const;
    void paintFocus(QPainter& painter);

    TableInputs _inputs;
    TableLayout _layout;
    QRectF _pageOverlay;
    GiftOpener _openGift;
    TableSurface::Detail _feltDetail = TableSurface::Detail::whole;  // of the paint under way
    const VorlenTheme* _paintTheme = nullptr;                        // of the paint under way
    std::vector<std::unique_ptr<TablePiece>> _pieces;
    // The pieces the canvas routes pointer, keys and wheel to.
    HandPiece* _hand = nullptr;
    BidBarPiece* _bidBar = nullptr;
    ResultPiece* _result = nullptr;
    std::vector<Ahead> _ahead;
    std::vector<Ahead> _aheadFirst;
    std::optional<CardBudgets> _cardBudgets;
    std::optional<TableHit> _press;
    std::optional<FocusKey> _focus;
    QRegion _shownRingArea;
    TimerHandle _ticker;
    // What the frames repaint: the pieces that moved at the last frame and everywhere a moving
    // piece may show since then.
    Moving _lastMoving = 0;
    QRegion _shownMotionArea;
    QRegion _lastFrameArea;
    QRegion _lastRebuildArea;
    int _rebuilds = 0;
    // Whether the next paint shows a rebuild, for the frame log.
    bool _rebuildShown = false;
    bool _fullFrame = false;
    // Areas asked for between frames (the hand under the pointer, an avatar come in).
    QRegion _pendingArea;
    bool _syncing = false;
    // The clock time of the frame asked for, which the paint that follows shows.
    std::optional<qint64> _frameAt;
    std::unique_ptr<FrameLog> _frameLog = FrameLog::fromEnvironment();
    // With the frame log: each row's paint time in the paint under way (µs), and that of the
    // bitmap made ahead last.
    std::array<qint64, kTableRowCount> _rowMicros{};
    qint64 _aheadMicros = 0;
    QString frameCosts();
};

}  // namespace vorlen
