#include "app/ui/table/table_screen.h"

#include <algorithm>

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QWheelEvent>

#include "app/core/heap.h"
#include "app/game/bid_texts.h"
#include "app/game/gift_catalogue.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/l10n/labels.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_transition.h"
#include "app/ui/kit/scope.h"
#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/table/table_plaque.h"
#include "app/ui/vip/vip_room.h"

namespace vorlen {
namespace {

// Whether a press went to the hand fan, which follows the pointer itself.
bool onHand(const std::optional<TableHit>& hit) {
    return hit && hit->row == TableRow::handFan && !hit->barrier;
}

}  // namespace

TableScreen::TableScreen(QWidget* parent) : QWidget(parent) {
    installTableAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover, selection and drag change only the hand: the frame covers where it was shown and
    // where it is now.
    _fan.setOnChanged([this] {
        if (!_syncing) requestArea(_shownHandArea | handArea());
    });
    _fan.setCardNamer(
        [](const AppLocalizations& l10n, Card card) { return Labels::card(l10n, card); });
    sync();
}

TableScreen::~TableScreen() = default;

void TableScreen::setInputs(TableInputs inputs) {
    _inputs = std::move(inputs);
    sync();
}

SeatPlayer TableScreen::seatPlayer(int viewSeat) const {
    if (viewSeat >= 0 && viewSeat < int(_inputs.seatPlayers.size())) {
        return _inputs.seatPlayers[size_t(viewSeat)];
    }
    SeatPlayer player;
    player.displayName = Labels::seat(l10n(), viewSeat);
    player.emoji = QStringLiteral("🙂");
    return player;
}

const VorlenTheme& TableScreen::theme() const {
    if (_paintTheme) return *_paintTheme;
    const AppScope* scope = AppScope::maybeOf(this);
    return scope && scope->theme ? VorlenTheme::of(this) : VorlenTheme::classicCasino();
}

const AppLocalizations& TableScreen::l10n() const {
    return AppText::current();
}

Qt::LayoutDirection TableScreen::textDirection() const {
    return l10n().isFrench() ? Qt::LeftToRight : Qt::RightToLeft;
}

bool TableScreen::keysReachHand() const {
    return !_layout[TableRow::foujaClaim].shown && !_layout[TableRow::foujaFreeze].shown &&
           !_layout[TableRow::resultPanel].shown;
}

double TableScreen::emblemOpacity() const {
    return _emblem ? _emblem->value(schedulerNowMs()) : 1.0;
}

// Rebuilding.

void TableScreen::sync() {
    const QScopedValueRollback syncing(_syncing, true);
    const qint64 t = schedulerNowMs();
    // What the table showed, to repaint only what the rebuild changes.
    const auto before = pieceLooks(t);
    const auto& view = _inputs.view;
    _layout = layoutTable(_inputs, QSizeF(size()));
    // Measured once per rebuild rather than on every frame, and only when shown: measuring text
    // loads its font, which a table coming up has better uses for.
    _foujaSize = _layout[TableRow::foujaButton].shown ? FoujaButton::size(l10n()) : QSizeF();

    if (!_surface || _surfaceVip != _inputs.vip) {
        _surfaceVip = _inputs.vip;
        _surface = std::make_unique<TableSurface>(_inputs.vip ? TableConfig::vip()
                                                              : TableConfig::normal());
        connect(_surface.get(), &TableSurface::changed, this, [this] { requestFrames(); });
    }
    const double emblemTarget = view.phase == GamePhase::playing ? 0.34 : 1.0;
    if (!_emblem) _emblem.emplace(1.0);
    _emblem->retarget(emblemTarget, t, kEmblemMs, &Ease::out);

    PlayerHandFan::Params fan;
    // The fan leaves the table while cards are dealt, so its entry plays again after each deal.
    if (_layout[TableRow::handFan].shown) fan.cards = view.myHand;
    fan.cardWidth = _layout.handCardWidth;
    fan.maxWidth = std::max(0.0, _layout.size.width() - 52);
    fan.interactive = view.yourTurn && !_inputs.pendingPlay;
    fan.legal.assign(view.legalCards.begin(), view.legalCards.end());
    fan.onPlay = [this](Card card) {
        if (_inputs.onPlay) _inputs.onPlay(card);
    };
    _fan.setGlowColor(theme().gold);
    _fan.setDimColor(theme().felt);
    _fan.setParams(std::move(fan));
    _fan.setLeaving(_inputs.pendingPlay);
    queueAhead(view);

    syncSeats(t);
    syncPieces(t);
    buildPieces();
    repaintChanged(before, t);
    showFocus();
}

void TableScreen::queueAhead(const TableView& view) {
    _fansAhead.clear();
    _facesAhead.clear();
    _textsAhead = 0;
    // The opponents' fans, hidden while the cards are dealt, and the hand being dealt, as they
    // will show once the deal is over.
    if (view.phase == GamePhase::dealing) {
        _fansAhead = {1, 2, 3};
        _textsAhead = kTextsAhead;
        const auto count = static_cast<int>(view.myHand.size());
        const auto fan = HandFanMetrics::fit(count, _fan.params().maxWidth, _layout.handCardWidth);
        for (int i = 0; i < count; ++i) {
            _facesAhead.push_back({view.myHand[size_t(i)], fan.cardWidth, fan.angle(i)});
        }
    }
    const auto hand = _fan.placesAhead();
    _facesAhead.insert(_facesAhead.end(), hand.begin(), hand.end());
    // The cards the player may play, as the trick will show them.
    for (const Card card : _fan.params().cards) {
        if (_fan.params().interactive && !_fan.isDimmed(card)) {
            _facesAhead.push_back({card, _layout.trickCardWidth, 0});
        }
    }
}

void TableScreen::makeOneAhead(const QPainter& painter) {
    if (!_fansAhead.empty()) {
        const int seat = _fansAhead.back();
        _fansAhead.pop_back();
        prepareOpponentFan(painter, _layout[TableLayout::fanRow(seat)].rect, seat);
    } else if (!_facesAhead.empty()) {
        const auto next = _facesAhead.back();
        _facesAhead.pop_back();
        CardFace(next.card).prepareTurn(next.width, painter.device()->devicePixelRatioF(),
                                        next.radians);
    } else if (_textsAhead > 0) {
        useTextAhead(--_textsAhead, painter);
    }
}

void TableScreen::useTextAhead(int which, const QPainter& painter) {
    // Painted through a bitmap of their own, as their pieces are, then dropped.
    const auto paintAside = [&painter](const QRectF& box, const LayerCache::Paint& paint) {
        LayerCache aside;
        aside.prepare(painter, box, 0, QString(), paint);
    };
    switch (which) {
        case 0:
            (void)TurnCue::size(l10n());
            break;
        case 1: {
            const QRectF box(QPointF(), FoujaButton::size(l10n()));
            paintAside(box, [&](QPainter& p) { FoujaButton::paint(p, box, theme(), l10n()); });
            break;
        }
        default: {
            TableView inPlay = _inputs.view;
            inPlay.phase = GamePhase::playing;
            if (!inPlay.bid) inPlay.bid = Bid::sans();
            const MatchPlaque plaque(inPlay, seatPlayer(1).displayName, QColor(Qt::white), l10n());
            const QRectF box(QPointF(), plaque.size());
            paintAside(box, [&](QPainter& p) { plaque.paint(p, box, theme()); });
            break;
        }
    }
}

std::optional<TableScreen::PieceLooks> TableScreen::pieceLooks(qint64 t) const {
    PieceLooks looks;
    for (const auto& piece : _pieces) {
        if (!piece.area || !piece.look) return std::nullopt;
        looks.emplace(std::pair(piece.row, false), TablePieceLook{piece.area(t), piece.look(t)});
        if (piece.partArea && piece.partLook) {
            looks.emplace(std::pair(piece.row, true),
                          TablePieceLook{piece.partArea(t), piece.partLook(t)});
        }
    }
    return looks;
}

void TableScreen::repaintChanged(const std::optional<PieceLooks>& before, qint64 t) {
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
    QRegion area = motionArea(motions(t), t);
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

void TableScreen::syncSeats(qint64 t) {
    const auto& view = _inputs.view;
    for (int k = 0; k < 4; ++k) {
        const SeatPlayer player = seatPlayer(k);
        PlayerSeatRound seat;
        seat.name = player.displayName;
        seat.emoji = player.emoji;
        seat.avatarUrl = player.avatarUrl;
        seat.tier = PlayerSeatRound::tierOf(player.rating, player.level);
        seat.rank = player.rank;
        seat.isTurn = view.turn == k;
        seat.vip = player.vip;
        const auto honour = _inputs.honorEmojis.find(player.playerId);
        if (honour != _inputs.honorEmojis.end()) seat.honorEmoji = honour->second;
        if (const auto& flight = _inputs.giftFlight;
            flight && flight->visuals && (flight->fromSeat == k || flight->toSeat == k)) {
            seat.glowColor = flight->visuals->fx.glow;
        }
        seat.size = _layout.seatSize;
        seat.isMe = k == 0 && !_inputs.spectating;
        seat.atBottom = k == 0;
        seat.hasGiftButton = _layout.giftButtons[size_t(k)];
        seat.tappable =
            _inputs.allowed.openPlayer && k != 0 && !player.isAi && !player.playerId.isEmpty();

        SeatCard::Bubbles bubbles;
        bubbles.reaction = seatEntry(_inputs.reactions, k);
        if (const auto gift = seatEntry(_inputs.gifts, k)) {
            bubbles.giftEmoji = giftEmoji(*gift);
            bubbles.vipGiftAsset = vipGiftAsset(*gift);
        }
        bubbles.chat = seatEntry(_inputs.chats, k);
        _seats[size_t(k)].setTableArea(QRectF(QPointF(0, 0), _layout.size));
        _seats[size_t(k)].update(seat, bubbles, theme(), t);
        _avatars[size_t(k)].setPath(player.avatarUrl, this,
                                    [this, k] { requestArea(seatArea(k)); });
    }
}

void TableScreen::syncPieces(qint64 t) {
    const auto& view = _inputs.view;
    const QRectF all(QPointF(0, 0), _layout.size);
    _giftFlight.setFlight(_inputs.giftFlight, t);

    // The turn bar lives as long as its turn token while its row shows.
    if (_layout[TableRow::turnBar].shown) {
        if (!_turnBar || _turnBarToken != view.turnToken) {
            std::function<void()> onTick;
            if (_inputs.onTurnTick) {
                onTick = [this] {
                    if (_inputs.onTurnTick) _inputs.onTurnTick();
                };
            }
            _turnBar.reset();
            _turnBar = std::make_unique<TurnBar>(t, std::move(onTick));
            _turnBarToken = view.turnToken;
        }
    } else {
        _turnBar.reset();
        _turnBarToken.reset();
    }

    if (_layout[TableRow::turnCue].shown) {
        const bool starts = view.yourTurn && !_cue.visible();
        _cue.update(view.yourTurn, t);
        _cueSize = _cue.visible() ? TurnCue::size(l10n()) : QSizeF();
        if (starts) announce(TurnCue::text(l10n()));
    } else {
        _cue = TurnCue();
    }

    if (_layout[TableRow::dealing].shown) {
        if (!_dealing) releaseFreeHeap();  // what the last deal drew is gone
        if (!_dealing || _dealing->rest() != view.dealingRest) {
            _dealing = std::make_unique<DealingLayer>(view.dealingRest);
        }
        // A deal held for its cards' pictures starts once they are there.
        _dealArt = cardArt();
        if (_dealArt) {
            connect(_dealArt, &CardArtStore::changed, this, &TableScreen::requestFrames,
                    Qt::UniqueConnection);
        }
    } else {
        _dealing.reset();
    }

    _trick.update(view.trick, view.trickWinner, t);

    for (size_t k = 0; k < 4; ++k) {
        const auto& bid = view.seatBids[k];
        if (!bid) {
            _bubbles[k].reset();
        } else if (!_bubbles[k] || _bubbles[k]->bid() != *bid) {
            _bubbles[k] = std::make_unique<BidBubble>(*bid, bidLabel(l10n(), *bid), t);
        } else {
            _bubbles[k]->setLabel(bidLabel(l10n(), *bid));
        }
    }

    if (_layout[TableRow::reactionButton].shown) {
        if (!_reaction) _reaction = std::make_unique<ReactionButton>();
        _reaction->layout(_layout[TableRow::reactionButton].rect);
    } else {
        _reaction.reset();
    }

    if (_layout[TableRow::bidBar].shown) {
        _bidBar = std::make_unique<BidBar>(*_inputs.bidBar, _layout.bidChipSide, textDirection());
        _bidBar->layout(QPointF(0, 0), _layout.size.width());
        const QRectF placed =
            _layout[TableRow::bidBar].place(QSizeF(_layout.size.width(), _bidBar->rect().height()));
        _bidBar->layout(placed.topLeft(), _layout.size.width());
    } else {
        _bidBar.reset();
    }

    if (_plaque) makePlaque();

    _claim = _layout[TableRow::foujaClaim].shown ? std::make_unique<FoujaClaimPanel>(all, l10n())
                                                 : nullptr;
    _freeze = _layout[TableRow::foujaFreeze].shown
                  ? std::make_unique<FoujaFreezeBanner>(
                        all, seatPlayer(view.foujaClaimBy.value_or(0)).displayName, l10n())
                  : nullptr;

    if (_layout[TableRow::resultPanel].shown) {
        ResultPanelInput input;
        input.result = *_inputs.result;
        input.canStartNewMatch = _inputs.resultButtons.newMatch;
        input.canLeave = _inputs.resultButtons.menu;
        input.spectating = _inputs.spectating;
        input.rating = _inputs.rating;
        input.ratingDelta = _inputs.ratingDelta;
        if (_inputs.rank) input.rank = *_inputs.rank;
        input.matchSummary = _inputs.matchSummary;
        const double scroll = _result ? _result->scrollOffset() : 0;
        _result = std::make_unique<ResultPanel>(std::move(input));
        _result->layout(all, _layout.size.height(), l10n());
        _result->scrollBy(scroll);
    } else {
        _result.reset();
    }
}

void TableScreen::makePlaque() {
    const auto& view = _inputs.view;
    std::optional<QString> holder;
    if (view.bidderSeat) holder = seatPlayer(*view.bidderSeat).displayName;
    const TableConfig& config = _inputs.vip ? TableConfig::vip() : TableConfig::normal();
    _plaque.emplace(view, holder, config.trimColor, l10n());
}

void TableScreen::ensurePlaque() {
    if (_plaque) return;
    makePlaque();
    buildPieces();
}

void TableScreen::announce(const QString& text) {
    setAccessibleDescription(text);
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

// Frames.

unsigned TableScreen::motions(qint64 t) const {
    unsigned moving = 0;
    const auto add = [&](bool moves, Motion motion) {
        if (moves) moving |= motion;
    };
    add(_emblem && _emblem->moving(t), emblemMotion);
    add(_fan.animating(), handMotion);
    add(_turnBar && _turnBar->animating(t), turnBarMotion);
    add(_cue.animating(t), cueMotion);
    add(_dealing && !dealHeld() && _dealing->animating(t), dealMotion);
    add(_trick.animating(t), trickMotion);
    add(_giftFlight.animating(t), giftMotion);
    add(bool(_freeze), freezeMotion);  // its ring turns
    add(std::any_of(_bubbles.begin(), _bubbles.end(),
                    [t](const auto& bubble) { return bubble && bubble->animating(t); }),
        bubbleMotion);
    for (size_t k = 0; k < 4; ++k) add(_seats[k].animating(t) || _avatars[k].fading(t), seatMotion);
    return moving;
}

QString TableScreen::motionNames(unsigned moving) {
    static const std::pair<Motion, const char*> kNames[] = {
        {emblemMotion, "emblem"}, {handMotion, "hand"},      {turnBarMotion, "turnbar"},
        {cueMotion, "cue"},       {dealMotion, "deal"},      {trickMotion, "trick"},
        {freezeMotion, "freeze"}, {bubbleMotion, "bubbles"}, {seatMotion, "seats"},
        {giftMotion, "gift"},
    };
    QStringList names;
    for (const auto& [motion, name] : kNames) {
        if (moving & motion) names << QLatin1String(name);
    }
    return names.join(u' ');
}

QRegion TableScreen::motionArea(unsigned moving, qint64 t) const {
    const QRectF all(QPointF(0, 0), _layout.size);
    QRegion area;
    if ((moving & emblemMotion) && _surface) {
        const QRectF felt = _layout[TableRow::felt].rect;
        area |= areaAround(_surface->emblemArea(felt.size()).translated(felt.topLeft()), 2);
    }
    if (moving & handMotion) area |= handArea();
    if (moving & turnBarMotion) area |= turnBarArea();
    if (moving & cueMotion) area |= cueArea();
    if (moving & dealMotion) area |= dealArea(t);
    if (moving & trickMotion) area |= trickArea(t);
    if (moving & bubbleMotion) area |= bubblesArea();
    if (moving & seatMotion) {
        for (int k = 0; k < 4; ++k) {
            if (_seats[size_t(k)].animating(t) || _avatars[size_t(k)].fading(t)) {
                area |= seatArea(k);
            }
        }
    }
    if (moving & giftMotion) area |= giftArea(t);
    // Under the freeze banner only its ring turns.
    if ((moving & freezeMotion) && _freeze) area |= areaAround(_freeze->spinnerRect(), 2);
    return area & QRegion(all.toAlignedRect());
}

QRegion TableScreen::handArea() const {
    if (!_layout[TableRow::handFan].shown) return {};
    return _fan.bounds().translated(fanOrigin()).adjusted(-1, -1, 1, 1).toAlignedRect();
}

QRegion TableScreen::seatArea(int viewSeat) const {
    const auto& place = _layout[TableLayout::seatRow(viewSeat)];
    if (!place.shown) return {};
    return _seats[size_t(viewSeat)].bounds(place.rect).adjusted(-1, -1, 1, 1).toAlignedRect();
}

QRegion TableScreen::turnBarArea() const {
    return areaAround(_layout[TableRow::turnBar].rect, 2);
}

QRegion TableScreen::cueArea() const {
    return areaAround(_layout[TableRow::turnCue].place(_cueSize), 24);
}

QRegion TableScreen::bubblesArea() const {
    QRegion area;
    for (size_t k = 0; k < 4; ++k) {
        if (!_bubbles[k] || !_layout.bidBubbles[k].shown) continue;
        // The shadow, grown by the entry's overshoot.
        area |= areaAround(_layout.bidBubbles[k].place(_bubbles[k]->size()), 28);
    }
    return area;
}

QRegion TableScreen::dealArea(qint64 t) const {
    if (!_dealing || !_layout[TableRow::dealing].shown) return {};
    return areaAround(_dealing->bounds(_layout[TableRow::dealing].rect, _inputs.view.dealerSeat,
                                       _layout.opponentCardWidth, t),
                      1);
}

QRegion TableScreen::trickArea(qint64 t) const {
    return areaAround(_trick.bounds(_layout[TableRow::trick].rect, _layout.trickCardWidth, t), 1);
}

QRegion TableScreen::giftArea(qint64 t) const {
    return areaAround(_giftFlight.bounds(_layout[TableRow::giftFlight].rect, t), 1);
}

void TableScreen::requestFrames() {
    // Something other than a motion changed: the whole table is painted again, by the next
    // frame while frames run.
    if (_ticker.active()) {
        _fullFrame = true;
        return;
    }
    update();
    startFrames();
}

void TableScreen::requestArea(const QRegion& area) {
    if (_ticker.active()) {
        _pendingArea |= area;
        return;
    }
    update(area);
    startFrames();
}

void TableScreen::startFrames() {
    if (!isVisible() || !animating(schedulerNowMs())) return;
    _ticker = Scheduler::instance().every(kFrameMs, [this] { onFrame(); });
}

void TableScreen::onFrame() {
    const qint64 t = schedulerNowMs();
    const unsigned moving = motions(t);
    // The frame covers where the moving parts were last shown and where they are now; a part
    // that stopped since the last frame is painted once more where it came to rest.
    const QRegion area = motionArea(_lastMotions | moving, t);
    _lastFrameArea = _fullFrame ? QRegion(rect()) : area | _shownMotionArea | _pendingArea;
    update(_lastFrameArea);
    _fullFrame = false;
    _pendingArea = QRegion();
    _lastMotions = moving;
    _shownMotionArea = area;
    _frameAt = t;
    // A tick with nothing visible to repaint (a card still beyond the table's edge) is logged
    // too, so the frame gaps measured are those of the frame clock, not of the paints.
    if (_frameLog && isVisible() && moving && _lastFrameArea.intersected(rect()).isEmpty())
        _frameLog->frame(0, 0, motionNames(moving));
    if (!isVisible() || !moving) _ticker.cancel();
}

// Painting.

void TableScreen::paintEvent(QPaintEvent* event) {
    const qint64 started = FrameLog::threadCpuMicros();
    if (!_plaque) {
        if (isVisible()) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (_plaque) return;
                    const qint64 t = schedulerNowMs();
                    const auto before = pieceLooks(t);
                    ensurePlaque();
                    repaintChanged(before, t);
                },
                Qt::QueuedConnection);
        } else {
            ensurePlaque();
        }
    }
    {
        const AppScope* scope = AppScope::maybeOf(this);
        const PictureCaches::Use pictures(scope ? scope->pictures : nullptr);
        QPainter painter(this);
        // A frame shows the time it was asked for, the time its repainted area was worked out.
        const bool whole = QRegion(rect()).subtracted(event->region()).isEmpty();
        // On screen the first frame comes at once; the felt's soft shadows follow.
        paintAt(painter, whole ? schedulerNowMs() : _frameAt.value_or(schedulerNowMs()),
                isVisible() ? TableSurface::Detail::quick : TableSurface::Detail::whole,
                event->region());
        // An animation frame leaves room in its 16 ms for one bitmap made ahead (1-4 ms); a
        // rebuild has enough to do.
        if (!_rebuildShown) makeOneAhead(painter);
    }
    _frameAt.reset();
    // The first paint after a hold (a page change over the table) starts what waited for it.
    if (!_ticker.active()) startFrames();
    // Only frames that reach the screen count; a render into a bitmap happens while hidden.
    if (_frameLog && isVisible()) {
        qint64 pixels = 0;
        for (const QRect& r : event->region()) pixels += qint64(r.width()) * r.height();
        QString moving = motionNames(motions(schedulerNowMs()));
        if (_rebuildShown) moving += QLatin1String(moving.isEmpty() ? "rebuild" : " rebuild");
        _frameLog->frame(FrameLog::threadCpuMicros() - started, pixels, moving);
    }
    _rebuildShown = false;
}

void TableScreen::paintTable(QPainter& painter) {
    ensurePlaque();
    paintAt(painter, schedulerNowMs(), TableSurface::Detail::whole,
            painter.hasClipping() ? painter.clipRegion() : QRegion(rect()));
}

void TableScreen::paintAt(QPainter& painter, qint64 t, TableSurface::Detail felt,
                          const QRegion& area) {
    _feltDetail = felt;
    // The pieces ask for the palette many times a paint; finding it climbs the widget tree.
    const QScopedValueRollback palette(_paintTheme, &theme());
    // Whatever this paint reaches, the moving parts may now show here.
    _shownMotionArea |= motionArea(_lastMotions | motions(t), t);
    // Texts take the language's direction; positions on the table are never mirrored.
    painter.setLayoutDirection(textDirection());
    const bool whole = QRegion(rect()).subtracted(area).isEmpty();
    std::vector<std::optional<QRegion>> areas;
    areas.reserve(_pieces.size());
    for (const auto& piece : _pieces) {
        if (whole || !piece.area) {
            areas.emplace_back();
            continue;
        }
        QRegion reach = piece.area(t);
        if (piece.partArea) reach |= piece.partArea(t);
        areas.emplace_back(std::move(reach));
    }
    // Under a clip of several rectangles Qt's raster engine draws pictures span by span and
    // splits the spans over the global thread pool, waiting for it: every frame woke threads
    // and stalled on a busy machine. One rectangle at a time, pictures are plain blits.
    if (!whole && area.rectCount() > 1 && area.rectCount() <= kClipRects) {
        for (const QRect& part : area) {
            painter.save();
            painter.setClipRect(part, Qt::IntersectClip);
            paintPieces(painter, t, areas, QRegion(part));
            painter.restore();
        }
    } else {
        paintPieces(painter, t, areas, whole ? QRegion() : area);
    }
    // The cards drawn for the first time head for their places from here; a deal's clock starts
    // once its first frame is done, however long that frame took.
    _trick.afterFrame(t);
    if (_dealing && !dealHeld() && _dealing->afterFrame(schedulerNowMs()) && _inputs.onDealShown) {
        _inputs.onDealShown();
    }
}

void TableScreen::paintPieces(QPainter& painter, qint64 t,
                              const std::vector<std::optional<QRegion>>& areas,
                              const QRegion& area) {
    paintBackdrop(painter);
    // A piece the repainted area misses is left as it is shown.
    for (size_t i = 0; i < _pieces.size(); ++i) {
        const auto& piece = _pieces[i];
        if (!piece.paint) continue;
        if (area.isEmpty() || !areas[i] || areas[i]->intersects(area)) piece.paint(painter, t);
    }
    paintFocus(painter);
}

void TableScreen::drawLayer(LayerCache& layer, QPainter& painter, const QRectF& box, double margin,
                            const QString& key, const LayerCache::Paint& paint) {
    if (layer.empty() && _feltDetail == TableSurface::Detail::quick) {
        const LayerCache::Later later{
            this, [this, box, margin] { requestArea(areaAround(box, margin)); }};
        if (!layer.madeLater(painter, box, margin, key, paint, later)) return;
    }
    layer.draw(painter, box, margin, key, paint);
}

bool TableScreen::dealHeld() const {
    // A page change shows the table from a picture: the deal's first frames would go unseen.
    return _dealing && ((_dealArt && _dealArt->loading()) || PageTransition::covers(this));
}

CardArtStore* TableScreen::cardArt() const {
    // The window's pictures; a table drawn outside a window paints with those in use.
    PictureCaches* pictures = picturesOf(this);
    if (!pictures) pictures = PictureCaches::inUse();
    return pictures ? &pictures->art : nullptr;
}

void TableScreen::paintBackdrop(QPainter& painter) {
    // The page behind the table changes only with the size, the look and the palette: it is
    // painted once into bitmaps and blitted on every frame. The table covers the page but for
    // its corners (and the room's margin around a VIP table), so only the page around the
    // table's opaque core is kept: a whole-window bitmap would be most of it hidden.
    const QRectF all(QPointF(0, 0), _layout.size);
    const auto& palette = theme();
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (_layout.size * ratio).toSize();
    const QRectF felt = _layout[TableRow::felt].rect;
    const BackdropKey key{pixels,      _inputs.vip,
                          &palette,    (felt.topLeft() * ratio).toPoint(),
                          felt.size(), _layout.geometry.radius};
    if (_backdrop.empty() || !(key == _backdropKey)) {
        _backdropKey = key;
        _backdrop.clear();
        // A pixel along the table's edges is painted anyway, wherever the table's blit rounds to.
        QRegion hidden;
        for (const QRect& core :
             PremiumTablePainter::opaqueCore(felt.size(), ratio, _layout.geometry.radius)) {
            hidden += core.adjusted(1, 1, -1, -1).translated(key.feltAt);
        }
        for (const QRect& shown : QRegion(QRect(QPoint(0, 0), pixels)) - hidden) {
            QImage piece(shown.size(), QImage::Format_ARGB32_Premultiplied);
            piece.setDevicePixelRatio(ratio);
            QPainter p(&piece);
            p.translate(-QPointF(shown.topLeft()) / ratio);
            if (_inputs.vip) {
                VipRoom::image(0.58).paint(p, all);
            } else {
                QRadialGradient gradient(all.center(), 0.9 * std::min(all.width(), all.height()));
                gradient.setColorAt(0, palette.felt);
                gradient.setColorAt(1, palette.feltEdge);
                p.fillRect(all, gradient);
            }
            p.end();
            _backdrop.push_back({shown, std::move(piece)});
        }
    }
    for (const auto& [shown, piece] : _backdrop) {
        painter.drawImage(QRectF(QPointF(shown.topLeft()) / ratio, QSizeF(shown.size()) / ratio),
                          piece, QRectF(piece.rect()));
    }
}

// Geometry.

QPointF TableScreen::fanOrigin() const {
    return _layout[TableRow::handFan].rect.topLeft();
}

QString TableScreen::handKey() const {
    // Everything a resting fan's look depends on.
    QString key =
        QStringLiteral("%1|%2|").arg(_fan.metrics().cardWidth).arg(_fan.params().interactive);
    for (const auto& card : _fan.params().cards) {
        key += QString::fromStdString(card.code()) + (_fan.isDimmed(card) ? u'-' : u'+');
    }
    for (const auto& card : {_fan.selected(), _fan.hovered(), _fan.dragging(), _fan.leaving()}) {
        key += u'|' + (card ? QString::fromStdString(card->code()) : QString());
    }
    return key + QStringLiteral("|%1,%2|").arg(_fan.dragOffset().x()).arg(_fan.dragOffset().y()) +
           theme().name;
}

std::optional<QPointF> TableScreen::handCardPoint(Card card) const {
    if (!_layout[TableRow::handFan].shown) return std::nullopt;
    for (const auto& placement : _fan.placements()) {
        if (placement.card != card) continue;
        const double w = _fan.metrics().cardWidth;
        // A point low on the card's visible strip: left of centre, where the next card does
        // not cover it.
        const QPointF local = placement.transform.map(QPointF(0.2 * w, 0.75 * 1.4 * w));
        return local + fanOrigin();
    }
    return std::nullopt;
}

std::optional<QRectF> TableScreen::bidOptionRect(size_t index) const {
    if (!_bidBar || index >= _bidBar->optionRects().size()) return std::nullopt;
    return _bidBar->optionRects()[index];
}

double TableScreen::ownPiecesTop() const {
    double top = _layout.handTop;
    if (_layout[TableRow::seat0].shown) top = std::min(top, _layout[TableRow::seat0].rect.top());
    if (_bidBar) top = std::min(top, _bidBar->rect().top());
    return top;
}

QRectF TableScreen::foujaButtonRect() const {
    return _layout[TableRow::foujaButton].place(_foujaSize);
}

QRectF TableScreen::reactionButtonRect() const {
    return _layout[TableRow::reactionButton].rect;
}

QString TableScreen::giftLabel(int viewSeat) const {
    if (viewSeat == 0 && !_inputs.spectating) {
        return tr2(l10n(), u"Cadeau pour tous", u"هديّة للجميع");
    }
    const QString name = isolate(seatPlayer(viewSeat).displayName);
    return l10n().isFrench() ? QStringLiteral("Cadeau pour ") + name
                             : QStringLiteral("هديّة لِ") + name;
}

void TableScreen::openGift(int viewSeat) {
    if (!_openGift) return;
    auto targets = giftTargetSeats(_inputs);
    if (viewSeat != 0) targets = {viewSeat};
    _openGift(viewSeat, std::move(targets));
}

// Accessibility.

std::vector<TableAccessItem> TableScreen::accessItems() const {
    std::vector<TableAccessItem> items;
    // A barrier over the table is read alone.
    for (auto piece = _pieces.rbegin(); piece != _pieces.rend(); ++piece) {
        if (piece->covers) {
            if (piece->report) piece->report(items);
            return items;
        }
    }
    std::vector<const TablePiece*> reading;
    for (const auto& piece : _pieces) {
        if (piece.report) reading.push_back(&piece);
    }
    std::stable_sort(reading.begin(), reading.end(),
                     [](const auto* a, const auto* b) { return a->readingRank < b->readingRank; });
    for (const auto* piece : reading) piece->report(items);
    return items;
}

// Input.

std::optional<TableHit> TableScreen::hitAt(QPointF pos) const {
    for (auto piece = _pieces.rbegin(); piece != _pieces.rend(); ++piece) {
        if (!piece->hit) continue;
        if (auto hit = piece->hit(pos)) return hit;
    }
    return std::nullopt;
}

void TableScreen::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    // A pointer user leaves the keyboard's place.
    focusStop(std::nullopt);
    const QPointF pos = event->position();
    _press = hitAt(pos);
    // The hand shows a press only once a drag starts; other pieces show it at once.
    if (onHand(_press)) {
        _fan.mousePress(pos - fanOrigin());
        return;
    }
    update();
}

void TableScreen::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    const bool down = event->buttons() & Qt::LeftButton;
    if (onHand(_press) || (!down && keysReachHand() && !_bidBar)) {
        _fan.mouseMove(pos - fanOrigin(), down);
    }
    const auto hover = hitAt(pos);
    setCursor(hover && !hover->barrier ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TableScreen::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF pos = event->position();
    const auto press = std::exchange(_press, std::nullopt);
    if (onHand(press)) {
        _fan.mouseRelease(pos - fanOrigin());
        return;
    }
    if (press && hitAt(pos) == press) activate(*press, pos);
    update();
}

void TableScreen::leaveEvent(QEvent*) {
    _fan.mouseLeave();
}

void TableScreen::activate(const TableHit& hit, QPointF pos) {
    if (hit.barrier) return;
    for (const auto& piece : _pieces) {
        if (piece.row != hit.row || !piece.activate) continue;
        // The action may rebuild the pieces, so it runs from a copy.
        const auto act = piece.activate;
        act(hit, pos);
        return;
    }
}

void TableScreen::leave() {
    if (_inputs.onLeave) {
        _inputs.onLeave();
        return;
    }
    // Without a leave action the table closes its page when the navigation allows it.
    if (AppScope::maybeOf(this) && AppScope::maybeOf(this)->navigator) {
        AppScope::maybeOf(this)->navigator->maybePop();
    }
}

void TableScreen::wheelEvent(QWheelEvent* event) {
    if (_result) {
        _result->scrollBy(-event->angleDelta().y() / 120.0 * 48);
        update();
    }
}

bool TableScreen::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QString tip;
        if (const auto hit = hitAt(help->pos())) {
            for (const auto& piece : _pieces) {
                if (piece.row == hit->row && piece.tip) tip = piece.tip(*hit);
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

void TableScreen::resizeEvent(QResizeEvent*) {
    sync();
}

void TableScreen::showEvent(QShowEvent*) {
    // The hand answers the keyboard without a click first.
    setFocus(Qt::OtherFocusReason);
    // The quick felt of the first frame is made while the window system maps the window.
    if (_surface) _surface->prepare(_layout[TableRow::felt].rect.size(), devicePixelRatioF());
    requestFrames();
}

void TableScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) {
        sync();
    }
    QWidget::changeEvent(event);
}

}  // namespace vorlen
