#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <array>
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

class CardArtStore;

struct VorlenTheme;
class AppLocalizations;

// The card table: one painted canvas drawing a running game from the records a page hands it
// on every change, and handing the player's actions back. Animated pieces keep their own state
// keyed by identity (the turn bar by the turn token, the deal by its kind, trick cards by code,
// bubbles by their text); one frame ticker runs while anything moves. Every shown layer is a
// piece of one list, built on each rebuild, that draws, hit-tests, acts and reports it.
class TableScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kFrameMs = 16;
    static constexpr qint64 kEmblemMs = 700;

    explicit TableScreen(QWidget* parent = nullptr);
    ~TableScreen() override;

    void setInputs(TableInputs inputs);
    const TableInputs& inputs() const { return _inputs; }
    const TableLayout& tableLayout() const { return _layout; }

    // Taps on a seat's gift button, with the view seats the gift sheet may offer; the online
    // page opens the sheet.
    using GiftOpener = std::function<void(int fromViewSeat, std::vector<int> targets)>;
    void setGiftOpener(GiftOpener opener) { _openGift = std::move(opener); }

    // The player of a view seat, or a default player named after the seat.
    SeatPlayer seatPlayer(int viewSeat) const;

    // Where the pieces are now, in widget coordinates (for input routing and tests).
    std::optional<QPointF> handCardPoint(Card card) const;
    std::optional<QRectF> bidOptionRect(size_t index) const;
    QRectF foujaButtonRect() const;
    QRectF reactionButtonRect() const;
    QRectF leaveButtonRect() const { return _layout[TableRow::leaveButton].rect; }
    QRectF seatRect(int viewSeat) const { return _layout[TableLayout::seatRow(viewSeat)].rect; }
    // The top of what the viewer's own pieces take at the bottom of the table: the own seat or
    // the bid bar, and the hand.
    double ownPiecesTop() const;
    const FoujaClaimPanel* claimPanel() const { return _claim.get(); }
    const FoujaFreezeBanner* freezeBanner() const { return _freeze.get(); }
    const ResultPanel* resultPanel() const { return _result.get(); }
    const BidBar* bidBar() const { return _bidBar.get(); }
    const PlayerHandFan& handFan() const { return _fan; }
    const SeatCard& seatCard(int viewSeat) const { return _seats[size_t(viewSeat)]; }
    const TurnBar* turnBar() const { return _turnBar.get(); }
    std::optional<int> turnBarToken() const { return _turnBarToken; }
    const TurnCue& turnCue() const { return _cue; }
    const DealingLayer* dealingLayer() const { return _dealing.get(); }
    const TrickLayer& trickLayer() const { return _trick; }
    const BidBubble* bidBubble(int viewSeat) const { return _bubbles[size_t(viewSeat)].get(); }
    const ReactionButton* reactionButton() const { return _reaction.get(); }
    const GiftFlightLayer& giftFlightLayer() const { return _giftFlight; }
    double emblemOpacity() const;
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
    // How many bitmaps of the opponents' fans were made.
    quint64 fanBitmapsMade() const;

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
    void sync();
    // Tells assistive technology, as a live region does.
    void announce(const QString& text);
    void syncSeats(qint64 now);
    void syncPieces(qint64 now);
    // Queues the bitmaps the coming frames will draw, for the animation frames before them to
    // make one at a time.
    void queueAhead(const TableView& view);
    void makeOneAhead(const QPainter& painter);
    void useTextAhead(int which, const QPainter& painter);
    // The look of every shown piece, and apart that of a piece's part, or nothing when one
    // cannot say.
    using PieceLooks = std::map<std::pair<TableRow, bool /*part*/>, TablePieceLook>;
    std::optional<PieceLooks> pieceLooks(qint64 nowMs) const;
    // Repaints what a rebuild changed: the pieces whose look differs from `before`, and the
    // moving parts.
    void repaintChanged(const std::optional<PieceLooks>& before, qint64 nowMs);
    void requestFrames();
    // Whether a deal waits for its cards' pictures: it neither paints nor runs until they are
    // there, and then starts from its first frame.
    bool dealHeld() const;
    // The card pictures this table draws from, if any.
    CardArtStore* cardArt() const;
    // Repaints `area` alone, by the next frame while frames run.
    void requestArea(const QRegion& area);
    // Draws `paint` through `layer` as LayerCache::draw does, but the first bitmap of a layer
    // painted on screen is made on the text thread and shown from the next frames: the first
    // frame does not wait for the fonts and soft shadows a piece loads the first time. `paint`
    // must own what it draws from.
    void drawLayer(LayerCache& layer, QPainter& painter, const QRectF& box, double margin,
                   const QString& key, const LayerCache::Paint& paint);
    // The score plaque measures its text, and the first measure loads the fonts: a table on
    // screen is shown once without it, and it comes with the next event.
    void makePlaque();
    void ensurePlaque();
    void startFrames();
    void onFrame();
    // The parts of the table that can move, as bits.
    enum Motion : unsigned {
        emblemMotion = 1u << 0,
        handMotion = 1u << 1,
        turnBarMotion = 1u << 2,
        cueMotion = 1u << 3,
        dealMotion = 1u << 4,
        trickMotion = 1u << 5,
        freezeMotion = 1u << 6,
        bubbleMotion = 1u << 7,
        seatMotion = 1u << 8,
        giftMotion = 1u << 9,
    };
    unsigned motions(qint64 nowMs) const;
    bool animating(qint64 nowMs) const { return motions(nowMs) != 0; }
    static QString motionNames(unsigned motions);
    // Where the parts in `motions` paint at `nowMs`: what a frame repaints.
    QRegion motionArea(unsigned motions, qint64 nowMs) const;
    // Where the pieces paint now.
    QRegion handArea() const;
    QRegion seatArea(int viewSeat) const;
    QRegion turnBarArea() const;
    QRegion cueArea() const;
    QRegion bubblesArea() const;
    QRegion dealArea(qint64 nowMs) const;
    QRegion trickArea(qint64 nowMs) const;
    QRegion giftArea(qint64 nowMs) const;
    // `felt` quick: a table whose whole felt is not made yet shows a quick one meanwhile. Only
    // the pieces that reach `area` are painted.
    void paintAt(QPainter& painter, qint64 nowMs, TableSurface::Detail felt, const QRegion& area);
    // Paints the pieces whose `areas` (none: everywhere) reach `area` (empty: the whole table).
    void paintPieces(QPainter& painter, qint64 nowMs,
                     const std::vector<std::optional<QRegion>>& areas, const QRegion& area);
    // A repainted area of up to this many rectangles is painted one rectangle at a time.
    static constexpr int kClipRects = 12;
    const VorlenTheme& theme() const;
    const AppLocalizations& l10n() const;
    Qt::LayoutDirection textDirection() const;
    QPointF fanOrigin() const;
    QString handKey() const;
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
    void leave();
    void openGift(int viewSeat);
    // The gift button's tooltip: to everybody from the own seat, else to that seat's player.
    QString giftLabel(int viewSeat) const;

    void paintBackdrop(QPainter& painter);
    void paintOpponentFan(QPainter& painter, const QRectF& box, int viewSeat);
    // Makes the bitmap of the fan, if it is not kept yet.
    void prepareOpponentFan(const QPainter& painter, const QRectF& box, int viewSeat);
    // Everything an opponent's fan looks like.
    QString opponentFanKey(int viewSeat) const;

    // The pieces, bottom first, of the rows the layout shows.
    void buildPieces();
    TablePiece pieceOf(TableRow row);
    TablePiece seatPiece(int viewSeat);
    TablePiece handPiece();
    using ToolButtonOf = TableToolButton (*)(const AppLocalizations&);
    TablePiece toolPiece(TableRow row, int readingRank, ToolButtonOf button,
                         std::function<void()> press);
    TablePiece claimPiece();
    TablePiece bidBarPiece();
    TablePiece resultPiece();

    TableInputs _inputs;
    TableLayout _layout;
    QSizeF _cueSize;
    QSizeF _foujaSize;
    GiftOpener _openGift;

    struct BackdropKey {
        QSize pixels;
        bool vip = false;
        const VorlenTheme* palette = nullptr;
        QPoint feltAt;  // device pixels
        QSizeF feltSize;
        double radius = 0;
        friend bool operator==(const BackdropKey&, const BackdropKey&) = default;
    };
    BackdropKey _backdropKey;
    // The page around the table, in device pixels.
    struct BackdropPiece {
        QRect at;
        QImage image;
    };
    std::vector<BackdropPiece> _backdrop;
    std::unique_ptr<TableSurface> _surface;
    bool _surfaceVip = false;
    TableSurface::Detail _feltDetail = TableSurface::Detail::whole;  // of the paint under way
    const VorlenTheme* _paintTheme = nullptr;                        // of the paint under way
    std::optional<Tween<double>> _emblem;
    PlayerHandFan _fan;
    std::array<SeatCard, 4> _seats;
    std::array<AvatarPicture, 4> _avatars;
    std::unique_ptr<TurnBar> _turnBar;
    std::optional<int> _turnBarToken;
    TurnCue _cue;
    std::unique_ptr<DealingLayer> _dealing;
    // The card pictures the deal waits for, found when the deal begins.
    QPointer<CardArtStore> _dealArt;
    TrickLayer _trick;
    std::array<std::unique_ptr<BidBubble>, 4> _bubbles;
    std::unique_ptr<ReactionButton> _reaction;
    std::unique_ptr<BidBar> _bidBar;
    std::unique_ptr<FoujaClaimPanel> _claim;
    std::unique_ptr<FoujaFreezeBanner> _freeze;
    std::unique_ptr<ResultPanel> _result;
    GiftFlightLayer _giftFlight;
    std::optional<MatchPlaque> _plaque;  // none until ensurePlaque
    LayerCache _plaqueLayer;
    std::array<LayerCache, 3> _fanLayers;  // seats 1, 2, 3
    // Bitmaps the coming frames will draw, made by the animation frames before them: the
    // opponents' fans and the hand being dealt, the hand where it rests and will rest after a
    // play, the cards the player may play at the trick's width.
    std::vector<int> _fansAhead;  // view seats
    std::vector<PlayerHandFan::CardPlace> _facesAhead;
    // The texts the first turn in play shows (the turn cue, the Fouja button, the plaque with the
    // contract), measured and painted aside once each while the cards are dealt: the first use
    // of a text's font loads it (1-3 ms each), which the rebuild that ends the deal has no time
    // for. Counts down to 0.
    static constexpr int kTextsAhead = 3;
    int _textsAhead = 0;
    LayerCache _turnHandLayer;  // the turn clock's arc and pointer, over its ring's layer
    std::vector<TablePiece> _pieces;
    std::optional<TableHit> _press;
    std::optional<FocusKey> _focus;
    QRegion _shownRingArea;
    TimerHandle _ticker;
    // What the frames repaint: the parts that moved at the last frame and everywhere a moving
    // part may show since then.
    unsigned _lastMotions = 0;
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
    // Where the hand was last painted.
    QRegion _shownHandArea;
    // The clock time of the frame asked for, which the paint that follows shows.
    std::optional<qint64> _frameAt;
    // Pieces that look the same from frame to frame (trick well, turn clock, tool buttons).
    std::map<TableRow, LayerCache> _rowLayers;
    std::unique_ptr<FrameLog> _frameLog = FrameLog::fromEnvironment();
};

}  // namespace vorlen
