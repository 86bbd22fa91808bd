#include "app/ui/table/table_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QAccessible>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QWheelEvent>

#include "app/l10n/app_localizations.h"
#include "app/l10n/labels.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/cards/card_sprites.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/scope.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/table/bid_bar_piece.h"
#include "app/ui/table/deal_piece.h"
#include "app/ui/table/fouja_pieces.h"
#include "app/ui/table/gift_flight_piece.h"
#include "app/ui/table/hand_fan_metrics.h"
#include "app/ui/table/hand_piece.h"
#include "app/ui/table/result_piece.h"
#include "app/ui/table/seat_piece.h"
#include "app/ui/table/turn_pieces.h"

namespace vorlen {
namespace {

// Whether a press went to the hand fan, which follows the pointer itself.
bool pressesHand(const std::optional<TableHit>& hit) {
    return hit && hit->row == TableRow::handFan && !hit->barrier;
}

// What the frame log calls each row, in the rows' order.
constexpr auto kFrameLogRowNames = std::to_array<const char*>(
    {"felt",     "plaque",      "partnerFan", "seat2",     "rightFan",   "seat1",       "leftFan",
     "seat3",    "bidBubbles",  "trickWell",  "turnClock", "trick",      "seat0",       "hand",
     "reaction", "foujaButton", "controls",   "leave",     "foujaClaim", "foujaFreeze", "turnBar",
     "turnCue",  "dealing",     "bidBar",     "result",    "giftFlight"});
static_assert(kFrameLogRowNames.size() == kTableRowCount, "every table row has its log name");

// The cards' cache holds what a deal draws at the table's size: every face of the pack at the
// trick's width, the hand's faces, and as much again for the backs, shadows and glows, and the
// faces the opponents' fans may reveal. The turned copies hold the places a deal's hand rests at
// and is made ahead for: eight and seven cards, each place twice (two cards may go to one, see
// PlayerHandFan::placesAhead), and the five cards held while bidding, whose angles come back once
// five cards are left. Smaller, the frames of a deal make again the pictures they dropped for
// room.
TableCanvas::CardBudgets cardBudgets(const TableLayout& layout, double ratio) {
    constexpr int kPack = 32;
    constexpr int kHand = 8;
    const auto deviceWidth = [ratio](double width) { return std::max(1, qRound(width * ratio)); };
    const int hand = deviceWidth(layout.handCardWidth);
    const qsizetype deal =
        kPack * CardSprites::spriteBytes(deviceWidth(layout.trickCardWidth)) +
        2 * kHand * CardSprites::spriteBytes(hand) +
        (kPack - kHand) * CardSprites::spriteBytes(deviceWidth(layout.opponentCardWidth));
    qsizetype turns = 0;
    for (const auto& [count, times] :
         {std::pair{kHand, 2}, std::pair{kHand - 1, 2}, std::pair{kHand - 3, 1}}) {
        const HandFanMetrics fan{count};
        for (int i = 0; i < count; ++i) {
            turns += times * CardSprites::turnedBytes(hand, qRound(fan.angle(i) * 18000 / M_PI));
        }
    }
    return {{layout.trickCardWidth, layout.handCardWidth, layout.opponentCardWidth, ratio},
            std::max(PictureCaches::kCardBudget, deal),
            std::max(PictureCaches::kTurnedBudget, turns)};
}

}  // namespace

TableCanvas::TableCanvas(QWidget* parent) : QWidget(parent) {
    installTableAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    _pieces = makeTablePieces(*this);
    // Which pieces move is kept as bits.
    if (_pieces.size() > 64) qFatal("A table holds at most 64 pieces");
    _hand = &piece<HandPiece>();
    _bidBar = &piece<BidBarPiece>();
    _result = &piece<ResultPiece>();
    sync();
}

TableCanvas::~TableCanvas() = default;

void TableCanvas::setInputs(TableInputs inputs) {
    sync(std::move(inputs));
}

void TableCanvas::setPageOverlay(QRectF area) {
    if (area == _pageOverlay) return;
    _pageOverlay = area;
    if (_layout[TableRow::resultPanel].shown) sync();
}

SeatPlayer TableCanvas::seatPlayer(int viewSeat) const {
    if (viewSeat >= 0 && viewSeat < int(_inputs.seatPlayers.size())) {
        return _inputs.seatPlayers[size_t(viewSeat)];
    }
    SeatPlayer player;
    player.displayName = Labels::seat(l10n(), viewSeat);
    player.emoji = QStringLiteral("🙂");
    return player;
}

const VorlenTheme& TableCanvas::theme() const {
    if (_paintTheme) return *_paintTheme;
    const AppScope* scope = AppScope::maybeOf(this);
    return scope && scope->theme ? VorlenTheme::of(this) : VorlenTheme::classicCasino();
}

const AppLocalizations& TableCanvas::l10n() const {
    return AppText::current();
}

Qt::LayoutDirection TableCanvas::textDirection() const {
    return l10n().isFrench() ? Qt::LeftToRight : Qt::RightToLeft;
}

bool TableCanvas::keysReachHand() const {
    return !_layout[TableRow::foujaClaim].shown && !_layout[TableRow::foujaFreeze].shown &&
           !_layout[TableRow::resultPanel].shown;
}

std::vector<TablePiece*> TableCanvas::shownPieces() const {
    std::vector<TablePiece*> shown;
    shown.reserve(_pieces.size());
    for (const auto& piece : _pieces) {
        if (piece->shown()) shown.push_back(piece.get());
    }
    return shown;
}

// Rebuilding.

void TableCanvas::sync(std::optional<TableInputs> inputs) {
    const QScopedValueRollback syncing(_syncing, true);
    const qint64 t = Scheduler::instance().nowMs();
    // What the table showed, to repaint only what the rebuild changes.
    const auto before = pieceLooks(t);
    if (inputs) _inputs = std::move(*inputs);
    _layout = layoutTable(_inputs, QSizeF(size()));
    _ahead.clear();
    _aheadFirst.clear();
    for (const auto& piece : _pieces) piece->sync(t);
    repaintChanged(before, t);
    showFocus();
}

void TableCanvas::rebuildWith(const std::function<void()>& change) {
    const qint64 t = Scheduler::instance().nowMs();
    const auto before = pieceLooks(t);
    change();
    repaintChanged(before, t);
}

std::optional<TableCanvas::PieceLooks> TableCanvas::pieceLooks(qint64 t) const {
    PieceLooks looks;
    for (const auto* piece : shownPieces()) {
        const auto area = piece->area(t);
        if (!area) return std::nullopt;
        looks.emplace(std::pair(piece->row(), false), TablePieceLook{*area, piece->look(t)});
        if (auto part = piece->part(t)) looks.emplace(std::pair(piece->row(), true), *part);
    }
    return looks;
}

void TableCanvas::repaintChanged(const std::optional<PieceLooks>& before, qint64 t) {
    ++_rebuilds;
    _rebuildShown = true;
    const auto after = pieceLooks(t);
    if (!before || !after) {
        _lastRebuildArea = rect();
        requestFrames();
        return;
    }
    // A piece that changed, came or went is repainted where it was and where it is; the moving
    // parts are repainted where they are now, and the next frame covers where they were shown.
    QRegion area = motionArea(moving(t), t);
    const auto addChanged = [&area](const PieceLooks& from, const PieceLooks& to) {
        for (const auto& [row, look] : from) {
            const auto other = to.find(row);
            if (other == to.end() || !(other->second == look)) area |= look.area;
        }
    };
    addChanged(*before, *after);
    addChanged(*after, *before);
    _lastRebuildArea = area & rect();
    if (_ticker.active()) {
        // While frames run, the change is a frame of its own at once rather than part of the
        // next one: it shows sooner, and no frame carries both it and a step of the motion.
        _pendingArea |= _lastRebuildArea;
        onFrame();
        return;
    }
    requestArea(_lastRebuildArea);
}

void TableCanvas::announce(const QString& text) {
    setAccessibleDescription(text);
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

// Frames.

TableCanvas::Moving TableCanvas::moving(qint64 t) const {
    Moving moving = 0;
    for (size_t i = 0; i < _pieces.size(); ++i) {
        if (_pieces[i]->moving(t)) moving |= Moving(1) << i;
    }
    return moving;
}

QString TableCanvas::motionNames(Moving moving) const {
    QStringList names;
    for (size_t i = 0; i < _pieces.size(); ++i) {
        const QString name = _pieces[i]->motionName();
        if ((moving & (Moving(1) << i)) && !names.contains(name)) names << name;
    }
    return names.join(u' ');
}

QRegion TableCanvas::motionArea(Moving moving, qint64 t) const {
    QRegion area;
    for (size_t i = 0; i < _pieces.size(); ++i) {
        if (moving & (Moving(1) << i)) area |= _pieces[i]->motionArea(t);
    }
    return area & QRegion(QRectF(QPointF(0, 0), _layout.size).toAlignedRect());
}

void TableCanvas::requestFrames() {
    // Something other than a motion changed: the whole table is painted again, by the next
    // frame while frames run.
    if (_ticker.active()) {
        _fullFrame = true;
        return;
    }
    update();
    startFrames();
}

void TableCanvas::requestArea(const QRegion& area) {
    // What was made on other threads (the whole felt, the seats) arrives here.
    if (_ticker.active()) {
        _pendingArea |= area;
        return;
    }
    update(area);
    startFrames();
}

void TableCanvas::startFrames() {
    if (!isVisible() || !moving(Scheduler::instance().nowMs())) return;
    _ticker = Scheduler::instance().every(kFrameMs, [this] { onFrame(); });
}

void TableCanvas::onFrame() {
    const qint64 t = Scheduler::instance().nowMs();
    const Moving now = moving(t);
    // The frame covers where the moving pieces were last shown and where they are now; a piece
    // that stopped since the last frame is painted once more where it came to rest.
    const QRegion area = motionArea(_lastMoving | now, t);
    _lastFrameArea = _fullFrame ? QRegion(rect()) : area | _shownMotionArea | _pendingArea;
    update(_lastFrameArea);
    _fullFrame = false;
    _pendingArea = QRegion();
    _lastMoving = now;
    _shownMotionArea = area;
    _frameAt = t;
    // A tick with nothing visible to repaint (a card still beyond the table's edge) is logged
    // too, so the frame gaps measured are those of the frame clock, not of the paints.
    if (_frameLog && isVisible() && now && _lastFrameArea.intersected(rect()).isEmpty())
        _frameLog->frame(0, 0, motionNames(now));
    if (!isVisible() || !now) _ticker.cancel();
}

// Painting.

void TableCanvas::paintEvent(QPaintEvent* event) {
    const qint64 started = FrameLog::threadCpuMicros();
    // A render into a picture since the last frame (a bench's, a gallery's) is not this one.
    _rowMicros.fill(0);
    for (const auto& piece : _pieces) piece->beforePaint(isVisible());
    {
        const AppScope* scope = AppScope::maybeOf(this);
        const PictureCaches::Use pictures(scope ? scope->pictures : nullptr);
        if (PictureCaches* caches = PictureCaches::inUse()) {
            const double ratio = devicePixelRatioF();
            if (!_cardBudgets ||
                _cardBudgets->of != std::array{_layout.trickCardWidth, _layout.handCardWidth,
                                               _layout.opponentCardWidth, ratio})
                _cardBudgets = cardBudgets(_layout, ratio);
            caches->cards.setBudget(_cardBudgets->cards);
            caches->turned.setBudget(_cardBudgets->turned);
        }
        QPainter painter(this);
        // A frame shows the time it was asked for, the time its repainted area was worked out.
        const bool whole = QRegion(rect()).subtracted(event->region()).isEmpty();
        // On screen the first frame comes at once; the felt's soft shadows follow.
        paintAt(painter,
                whole ? Scheduler::instance().nowMs()
                      : _frameAt.value_or(Scheduler::instance().nowMs()),
                isVisible() ? TableSurface::Detail::quick : TableSurface::Detail::whole,
                event->region());
        // An animation frame leaves room in its 16 ms for one bitmap made ahead (1-4 ms); a
        // rebuild has enough to do. What is made already or handed to the work pool costs next
        // to nothing: the frame goes on to the next one until it has spent a millisecond, so
        // that those queued first are not held back for many frames behind them.
        const auto queued = [this] { return !_aheadFirst.empty() || !_ahead.empty(); };
        if (!_rebuildShown && queued()) {
            constexpr qint64 kAheadMicros = 1000;
            const qint64 aheadFrom = FrameLog::threadCpuMicros();
            do {
                auto& queue = _aheadFirst.empty() ? _ahead : _aheadFirst;
                const Ahead make = std::move(queue.back());
                queue.pop_back();
                make(painter);
            } while (queued() && FrameLog::threadCpuMicros() - aheadFrom < kAheadMicros);
            if (_frameLog) _aheadMicros = FrameLog::threadCpuMicros() - aheadFrom;
        }
    }
    _frameAt.reset();
    // The first paint after a hold (hidden, or a deal waiting for its cards) starts what waited
    // for it.
    if (!_ticker.active()) startFrames();
    // Only frames that reach the screen count; a render into a bitmap happens while hidden.
    if (_frameLog && isVisible()) {
        qint64 pixels = 0;
        for (const QRect& r : event->region()) pixels += qint64(r.width()) * r.height();
        QString names = motionNames(moving(Scheduler::instance().nowMs()));
        if (_rebuildShown) names += QLatin1String(names.isEmpty() ? "rebuild" : " rebuild");
        _frameLog->frame(FrameLog::threadCpuMicros() - started, pixels, names, frameCosts());
    }
    _rowMicros.fill(0);
    _aheadMicros = 0;
    _rebuildShown = false;
}

QString TableCanvas::frameCosts() {
    // Only what took a share worth looking at: a frame's budget is 16 ms.
    constexpr qint64 kWorthMicros = 500;
    QStringList costs;
    for (int row = 0; row < kTableRowCount; ++row) {
        if (_rowMicros[size_t(row)] >= kWorthMicros) {
            costs << QStringLiteral("%1=%2")
                         .arg(QLatin1String(kFrameLogRowNames[size_t(row)]))
                         .arg(_rowMicros[size_t(row)]);
        }
    }
    if (_aheadMicros >= kWorthMicros) costs << QStringLiteral("ahead=%1").arg(_aheadMicros);
    return costs.join(u' ');
}

void TableCanvas::paintTable(QPainter& painter) {
    for (const auto& piece : _pieces) piece->beforePaint(false);
    paintAt(painter, Scheduler::instance().nowMs(), TableSurface::Detail::whole,
            painter.hasClipping() ? painter.clipRegion() : QRegion(rect()));
}

void TableCanvas::paintAt(QPainter& painter, qint64 t, TableSurface::Detail felt,
                          const QRegion& area) {
    _feltDetail = felt;
    // The pieces ask for the palette many times a paint; finding it climbs the widget tree.
    const QScopedValueRollback palette(_paintTheme, &theme());
    // Whatever this paint reaches, the moving pieces may now show here.
    _shownMotionArea |= motionArea(_lastMoving | moving(t), t);
    // Texts take the language's direction; positions on the table are never mirrored.
    painter.setLayoutDirection(textDirection());
    const bool whole = QRegion(rect()).subtracted(area).isEmpty();
    const auto shown = shownPieces();
    std::vector<std::optional<QRegion>> areas;
    areas.reserve(shown.size());
    for (const auto* piece : shown) {
        auto reach = whole ? std::nullopt : piece->area(t);
        if (reach) {
            if (const auto part = piece->part(t)) *reach |= part->area;
        }
        areas.push_back(std::move(reach));
    }
    // Under a clip of several rectangles Qt's raster engine draws pictures span by span and
    // splits the spans over the global thread pool, waiting for it: every frame woke threads
    // and stalled on a busy machine. One rectangle at a time, pictures are plain blits.
    if (!whole && area.rectCount() > 1 && area.rectCount() <= kClipRects) {
        for (const QRect& part : area) {
            painter.save();
            painter.setClipRect(part, Qt::IntersectClip);
            paintPieces(painter, t, shown, areas, QRegion(part));
            painter.restore();
        }
    } else {
        paintPieces(painter, t, shown, areas, whole ? QRegion() : area);
    }
    for (const auto& piece : _pieces) piece->afterFrame(t);
}

void TableCanvas::paintPieces(QPainter& painter, qint64 t, const std::vector<TablePiece*>& shown,
                              const std::vector<std::optional<QRegion>>& areas,
                              const QRegion& area) {
    // A piece the repainted area misses is left as it is shown.
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!area.isEmpty() && areas[i] && !areas[i]->intersects(area)) continue;
        if (!_frameLog) {
            shown[i]->paint(painter, t);
            continue;
        }
        const qint64 from = FrameLog::threadCpuMicros();
        shown[i]->paint(painter, t);
        _rowMicros[size_t(shown[i]->row())] += FrameLog::threadCpuMicros() - from;
    }
    paintFocus(painter);
}

void TableCanvas::drawLayer(LayerCache& layer, QPainter& painter, const QRectF& box, double margin,
                            const QString& key, const LayerCache::Paint& paint) {
    if (layer.empty() && paintsOnScreen()) {
        const LayerCache::Later later{
            this, [this, box, margin] { requestArea(areaAround(box, margin)); }};
        if (!layer.madeLater(painter, box, margin, key, paint, later)) return;
    }
    layer.draw(painter, box, margin, key, paint);
}

// Accessibility.

std::vector<TableAccessItem> TableCanvas::accessItems() const {
    std::vector<TableAccessItem> items;
    auto reading = shownPieces();
    // A barrier over the table is read alone.
    for (auto piece = reading.rbegin(); piece != reading.rend(); ++piece) {
        if ((*piece)->covers()) {
            (*piece)->report(items);
            return items;
        }
    }
    std::stable_sort(reading.begin(), reading.end(), [](const auto* a, const auto* b) {
        return a->readingRank() < b->readingRank();
    });
    if (auto hand = _hand->stop()) items.push_back(std::move(*hand));
    for (auto* piece : reading) piece->report(items);
    return items;
}

// Input.

std::optional<TableHit> TableCanvas::hitAt(QPointF pos) const {
    const auto shown = shownPieces();
    for (auto piece = shown.rbegin(); piece != shown.rend(); ++piece) {
        if (auto hit = (*piece)->hit(pos)) return hit;
    }
    return std::nullopt;
}

void TableCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    // A pointer user leaves the keyboard's place.
    focusStop(std::nullopt);
    const QPointF pos = event->position();
    _press = hitAt(pos);
    // The hand shows a press only once a drag starts; other pieces show it at once.
    if (pressesHand(_press)) {
        _hand->mousePress(pos);
        return;
    }
    update();
}

void TableCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    const bool down = event->buttons() & Qt::LeftButton;
    if (pressesHand(_press) || (!down && keysReachHand() && !_bidBar->bar())) {
        _hand->mouseMove(pos, down);
    }
    const auto hover = hitAt(pos);
    setCursor(hover && !hover->barrier ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TableCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF pos = event->position();
    const auto press = std::exchange(_press, std::nullopt);
    if (pressesHand(press)) {
        _hand->mouseRelease(pos);
        return;
    }
    if (press && hitAt(pos) == press) activate(*press, pos);
    update();
}

void TableCanvas::leaveEvent(QEvent*) {
    _hand->fan().mouseLeave();
}

void TableCanvas::activate(const TableHit& hit, QPointF pos) {
    if (hit.barrier) return;
    for (auto* piece : shownPieces()) {
        if (piece->row() != hit.row) continue;
        piece->activate(hit, pos);
        return;
    }
}

void TableCanvas::leave() {
    if (_inputs.onLeave) {
        _inputs.onLeave();
        return;
    }
    // Without a leave action the table closes its page when the navigation allows it.
    if (AppScope::maybeOf(this) && AppScope::maybeOf(this)->navigator) {
        AppScope::maybeOf(this)->navigator->maybePop();
    }
}

void TableCanvas::wheelEvent(QWheelEvent* event) {
    if (_result->panel()) {
        _result->scrollBy(-event->angleDelta().y() / 120.0 * 48);
        update();
    }
}

bool TableCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QString tip;
        if (const auto hit = hitAt(help->pos())) {
            for (const auto* piece : shownPieces()) {
                if (piece->row() == hit->row) tip = piece->tip(*hit);
            }
        }
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), tip.toHtmlEscaped(), this);
        }
        return true;
    }
    return QWidget::event(event);
}

void TableCanvas::resizeEvent(QResizeEvent*) {
    sync();
}

void TableCanvas::showEvent(QShowEvent*) {
    // The hand answers the keyboard without a click first.
    setFocus(Qt::OtherFocusReason);
    for (const auto& piece : _pieces) piece->prepareShow();
    requestFrames();
}

void TableCanvas::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) {
        sync();
    }
    QWidget::changeEvent(event);
}

// What the pieces hold, for the pages and tests.

std::optional<QPointF> TableCanvas::handCardPoint(Card card) const {
    return _hand->cardPoint(card);
}

const PlayerHandFan& TableCanvas::handFan() const {
    return _hand->fan();
}

const BidBar* TableCanvas::bidBar() const {
    return _bidBar->bar();
}

std::optional<QRectF> TableCanvas::bidOptionRect(size_t index) const {
    const BidBar* bar = _bidBar->bar();
    if (!bar || index >= bar->optionRects().size()) return std::nullopt;
    return bar->optionRects()[index];
}

double TableCanvas::ownPiecesTop() const {
    double top = _layout.handTop;
    if (_layout[TableRow::seat0].shown) top = std::min(top, _layout[TableRow::seat0].rect.top());
    if (const BidBar* bar = _bidBar->bar()) top = std::min(top, bar->rect().top());
    return top;
}

const ResultPanel* TableCanvas::resultPanel() const {
    return _result->panel();
}

QRectF TableCanvas::foujaButtonRect() const {
    return piece<FoujaButtonPiece>().rect();
}

const FoujaClaimPanel* TableCanvas::claimPanel() const {
    return piece<FoujaClaimPiece>().panel();
}

const SeatCard& TableCanvas::seatCard(int viewSeat) const {
    return piece<SeatPiece>(TableLayout::seatRow(viewSeat)).card();
}

const TurnBar* TableCanvas::turnBar() const {
    return piece<TurnBarPiece>().bar();
}

const TurnCue& TableCanvas::turnCue() const {
    return piece<TurnCuePiece>().cue();
}

const DealingLayer* TableCanvas::dealingLayer() const {
    return piece<DealPiece>().layer();
}

const GiftFlightLayer& TableCanvas::giftFlightLayer() const {
    return piece<GiftFlightPiece>().layer();
}

}  // namespace vorlen
