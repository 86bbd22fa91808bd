#include "app/ui/table/table_screen.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "app/game/bid_texts.h"
#include "app/game/gift_catalogue.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/l10n/labels.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/scope.h"
#include "app/ui/table/table_fans.h"
#include "app/ui/table/table_plaque.h"
#include "app/ui/vip/vip_room.h"

namespace vorlen {
namespace {

qint64 now() {
    return Scheduler::instance().nowMs();
}

TableToolButton leaveButton(const AppLocalizations& l10n) {
    return {Icon::logout, tr2(l10n, u"Quitter la partie", u"خروج من اللعبة"), true};
}

TableToolButton chatButton(const AppLocalizations& l10n) {
    return {Icon::chatBubble, tr2(l10n, u"Messages", u"الرسائل"), false};
}

}  // namespace

TableScreen::TableScreen(QWidget* parent) : QWidget(parent) {
    installTableAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    _fan.setOnChanged([this] { requestFrames(); });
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
    return _emblem ? _emblem->value(now()) : 1.0;
}

// Rebuilding.

void TableScreen::sync() {
    const qint64 t = now();
    const auto& view = _inputs.view;
    _layout = layoutTable(_inputs, QSizeF(size()));

    if (!_surface || _surfaceVip != _inputs.vip) {
        _surfaceVip = _inputs.vip;
        _surface = std::make_unique<TableSurface>(_inputs.vip ? TableConfig::vip()
                                                              : TableConfig::normal());
        connect(_surface.get(), &TableSurface::changed, this, [this] { update(); });
    }
    const double emblemTarget = view.phase == GamePhase::playing ? 0.34 : 1.0;
    if (!_emblem) _emblem.emplace(1.0);
    _emblem->retarget(emblemTarget, t, kEmblemMs, &Ease::out);

    PlayerHandFan::Params fan;
    // The fan leaves the table while cards are dealt, so its entry plays again after each deal.
    if (_layout[TableRow::handFan].shown) fan.cards = view.myHand;
    fan.cardWidth = _layout.handCardWidth;
    fan.maxWidth = std::max(0.0, _layout.size.width() - 52);
    fan.interactive = view.yourTurn;
    fan.legal.assign(view.legalCards.begin(), view.legalCards.end());
    fan.onPlay = [this](Card card) {
        if (_inputs.onPlay) _inputs.onPlay(card);
    };
    _fan.setGlowColor(theme().gold);
    _fan.setDimColor(theme().felt);
    _fan.setParams(std::move(fan));

    syncSeats(t);
    syncPieces(t);
    requestFrames();
    update();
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
        _seats[size_t(k)].update(seat, bubbles, theme(), t);
        _avatars[size_t(k)].setPath(player.avatarUrl, this, [this] { requestFrames(); });
    }
}

void TableScreen::syncPieces(qint64 t) {
    const auto& view = _inputs.view;
    const QRectF all(QPointF(0, 0), _layout.size);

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
        if (starts) announce(TurnCue::text(l10n()));
    } else {
        _cue = TurnCue();
    }

    if (_layout[TableRow::dealing].shown) {
        if (!_dealing || _dealing->rest() != view.dealingRest) {
            _dealing = std::make_unique<DealingLayer>(view.dealingRest, t);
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

    std::optional<QString> holder;
    if (view.bidderSeat) holder = seatPlayer(*view.bidderSeat).displayName;
    const TableConfig& config = _inputs.vip ? TableConfig::vip() : TableConfig::normal();
    _plaque.emplace(view, holder, config.trimColor, l10n());

    _claim = _layout[TableRow::foujaClaim].shown ? std::make_unique<FoujaClaimPanel>(all, l10n())
                                                 : nullptr;
    _freeze = _layout[TableRow::foujaFreeze].shown
                  ? std::make_unique<FoujaFreezeBanner>(
                        all, seatPlayer(view.foujaClaimBy.value_or(0)).displayName, l10n())
                  : nullptr;

    if (_layout[TableRow::resultPanel].shown) {
        ResultPanelInput input;
        input.result = *_inputs.result;
        input.canStartNewMatch = bool(_inputs.onNewMatch);
        input.canLeave = bool(_inputs.onLeave);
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

void TableScreen::announce(const QString& text) {
    setAccessibleDescription(text);
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

// Frames.

bool TableScreen::animating(qint64 t) const {
    if (_emblem && _emblem->moving(t)) return true;
    if (_fan.animating()) return true;
    if (_turnBar && _turnBar->animating(t)) return true;
    if (_cue.animating(t)) return true;
    if (_dealing && _dealing->animating(t)) return true;
    if (_trick.animating(t)) return true;
    if (_freeze) return true;  // its ring turns
    for (const auto& bubble : _bubbles) {
        if (bubble && bubble->animating(t)) return true;
    }
    for (size_t k = 0; k < 4; ++k) {
        if (_seats[k].animating(t) || _avatars[k].fading(t)) return true;
    }
    return false;
}

void TableScreen::requestFrames() {
    update();
    if (_ticker.active() || !isVisible()) return;
    if (!animating(now())) return;
    _ticker = Scheduler::instance().every(kFrameMs, [this] { onFrame(); });
}

void TableScreen::onFrame() {
    update();
    if (!isVisible() || !animating(now())) _ticker.cancel();
}

// Painting.

void TableScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintTable(painter);
}

void TableScreen::paintTable(QPainter& painter) {
    const qint64 t = now();
    // Texts take the language's direction; positions on the table are never mirrored.
    painter.setLayoutDirection(textDirection());
    paintBackdrop(painter);
    for (int r = 0; r < kTableRowCount; ++r) {
        const auto row = TableRow(r);
        if (_layout[row].shown) paintRow(painter, row, t);
    }
    // The cards drawn for the first time head for their places from here.
    _trick.afterFrame(t);
}

void TableScreen::paintBackdrop(QPainter& painter) {
    // The page behind the table changes only with the size, the look and the palette: it is
    // painted once into a bitmap and blitted on every frame.
    const QRectF all(QPointF(0, 0), _layout.size);
    const auto& palette = theme();
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (_layout.size * ratio).toSize();
    const BackdropKey key{pixels, _inputs.vip, &palette};
    if (_backdrop.isNull() || !(key == _backdropKey)) {
        _backdropKey = key;
        _backdrop = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        _backdrop.setDevicePixelRatio(ratio);
        QPainter p(&_backdrop);
        if (_inputs.vip) {
            VipRoom::image(0.58).paint(p, all);
        } else {
            QRadialGradient gradient(all.center(), 0.9 * std::min(all.width(), all.height()));
            gradient.setColorAt(0, palette.felt);
            gradient.setColorAt(1, palette.feltEdge);
            p.fillRect(all, gradient);
        }
    }
    painter.drawImage(QPointF(0, 0), _backdrop);
}

void TableScreen::paintRow(QPainter& painter, TableRow row, qint64 t) {
    const auto& view = _inputs.view;
    const auto& place = _layout[row];
    const auto& palette = theme();
    switch (row) {
        case TableRow::felt: {
            const TableConfig& base = _inputs.vip ? TableConfig::vip() : TableConfig::normal();
            const double emblem = _emblem ? _emblem->value(t) : 1.0;
            if (_surface->config().emblemOpacity != emblem) {
                _surface->setConfig(base.withEmblemOpacity(emblem));
            }
            painter.save();
            painter.translate(place.rect.topLeft());
            _surface->paint(painter, place.rect.size());
            painter.restore();
            break;
        }
        case TableRow::plaque: {
            const QRectF box = place.place(_plaque->size());
            _plaqueLayer.draw(painter, box, 24, _plaque->key() + palette.name,
                              [&](QPainter& p) { _plaque->paint(p, box, palette); });
            break;
        }
        case TableRow::partnerFan:
        case TableRow::rightFan:
        case TableRow::leftFan: {
            const int seat = row == TableRow::rightFan ? 1 : row == TableRow::leftFan ? 3 : 2;
            const double d = _layout.opponentCardWidth;
            QString key = QString::number(d);
            if (view.revealedHands) {
                for (const auto& card : (*view.revealedHands)[size_t(seat)]) {
                    key += QString::fromStdString(card.code());
                }
            } else {
                key += QStringLiteral("#%1").arg(view.handCounts[size_t(seat)]);
            }
            // Fanned cards reach out of the box by up to a card's height when turned.
            _fanLayers[size_t(seat - 1)].draw(
                painter, place.rect, 1.6 * d + 16, key, [&](QPainter& p) {
                    if (view.revealedHands) {
                        RevealFan{(*view.revealedHands)[size_t(seat)], d}.paint(p, place.rect);
                    } else {
                        OpponentFan{{view.handCounts[size_t(seat)], d}, seat}.paint(p, place.rect);
                    }
                });
            break;
        }
        case TableRow::seat0:
        case TableRow::seat1:
        case TableRow::seat2:
        case TableRow::seat3: {
            const int seat = row == TableRow::seat0   ? 0
                             : row == TableRow::seat1 ? 1
                             : row == TableRow::seat2 ? 2
                                                      : 3;
            const auto& avatar = _avatars[size_t(seat)];
            _seats[size_t(seat)].paint(painter, place.rect, palette, l10n(), avatar.image(),
                                       avatar.opacity(t), t);
            break;
        }
        case TableRow::bidBubbles:
            for (size_t k = 0; k < 4; ++k) {
                if (!_bubbles[k] || !_layout.bidBubbles[k].shown) continue;
                _bubbles[k]->paint(painter, _layout.bidBubbles[k].place(_bubbles[k]->size()),
                                   palette, t);
            }
            break;
        case TableRow::trickWell:
            paintTrickWell(painter, place.rect);
            break;
        case TableRow::turnClock: {
            const int seat = view.phase == GamePhase::dealing ? view.dealerSeat : view.turn;
            TurnClock::paint(painter, place.rect, seat, teamColor(seat, palette), palette);
            break;
        }
        case TableRow::trick:
            _trick.paint(painter, place.rect, _layout.trickCardWidth, t);
            break;
        case TableRow::handFan:
            if (_fan.animating()) {
                painter.save();
                painter.translate(fanOrigin());
                _fan.paint(painter);
                painter.restore();
            } else {
                const QRectF box(fanOrigin(), _fan.size());
                _handLayer.draw(painter, box, 0.6 * _layout.handCardWidth + 20, handKey(),
                                [&](QPainter& p) {
                                    p.translate(fanOrigin());
                                    _fan.paint(p);
                                });
            }
            break;
        case TableRow::reactionButton:
            if (_reaction) _reaction->paint(painter, palette);
            break;
        case TableRow::foujaButton:
            FoujaButton::paint(painter, foujaButtonRect(), palette, l10n());
            break;
        case TableRow::tableControls:
            chatButton(l10n()).paint(painter, place.rect, palette, _press.target == Target::chat);
            break;
        case TableRow::leaveButton:
            leaveButton(l10n()).paint(painter, place.rect, palette, _press.target == Target::leave);
            break;
        case TableRow::foujaClaim:
            if (_claim) _claim->paint(painter, palette);
            break;
        case TableRow::foujaFreeze:
            if (_freeze) _freeze->paint(painter, palette, t);
            break;
        case TableRow::turnBar:
            if (_turnBar) _turnBar->paint(painter, place.rect, palette, t);
            break;
        case TableRow::turnCue:
            _cue.paint(painter, place.place(TurnCue::size(l10n())), palette, l10n(), t);
            break;
        case TableRow::dealing:
            if (_dealing) {
                _dealing->paint(painter, place.rect, view.dealerSeat, _layout.opponentCardWidth, t);
            }
            break;
        case TableRow::bidBar:
            if (_bidBar) _bidBar->paint(painter, palette, l10n());
            break;
        case TableRow::resultPanel:
            if (_result) _result->paint(painter, palette);
            break;
        case TableRow::giftFlight:
            // The gift flight layer is the online table's; nothing flies offline.
            break;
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
    for (const auto& card : {_fan.selected(), _fan.hovered(), _fan.dragging()}) {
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

QRectF TableScreen::foujaButtonRect() const {
    return _layout[TableRow::foujaButton].place(FoujaButton::size(l10n()));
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
    using Role = QAccessible::Role;
    std::vector<TableAccessItem> items;
    const auto& view = _inputs.view;
    if (_result) {
        items.push_back({ResultPanel::title(*_inputs.result, l10n()),
                         Role::StaticText,
                         _result->panelRect(),
                         true,
                         {}});
        if (const QRectF menu = _result->menuButton(); !menu.isEmpty()) {
            items.push_back(
                {tr2(l10n(), u"Menu", u"القائمة"), Role::Button, menu, true, _inputs.onLeave});
        }
        items.push_back({tr2(l10n(), u"Nouvelle partie", u"مباراة جديدة"), Role::Button,
                         _result->newMatchButton(), bool(_inputs.onNewMatch), _inputs.onNewMatch});
        return items;
    }
    if (_claim) {
        auto accuse = [this](int seat) -> std::function<void()> {
            return [this, seat] {
                if (_inputs.onAccuseFouja) _inputs.onAccuseFouja(seat);
            };
        };
        items.push_back(
            {FoujaClaimPanel::title(l10n()), Role::StaticText, _claim->titleRect(), true, {}});
        items.push_back({FoujaClaimPanel::rightText(l10n()), Role::Button, _claim->rightRect(),
                         true, accuse(1)});
        items.push_back(
            {FoujaClaimPanel::leftText(l10n()), Role::Button, _claim->leftRect(), true, accuse(3)});
        items.push_back(
            {FoujaClaimPanel::cancelText(l10n()), Role::Button, _claim->cancelRect(), true, [this] {
                 if (_inputs.onCancelFouja) _inputs.onCancelFouja();
             }});
        return items;
    }
    if (_freeze) {
        items.push_back(
            {FoujaFreezeBanner::text(seatPlayer(view.foujaClaimBy.value_or(0)).displayName, l10n()),
             Role::StaticText,
             _freeze->boxRect(),
             true,
             {}});
        return items;
    }
    items.push_back({leaveButton(l10n()).label, Role::Button, leaveButtonRect(), true,
                     [this] { const_cast<TableScreen*>(this)->leave(); }});
    for (int k : {2, 1, 3, 0}) {
        const auto& place = _layout[TableLayout::seatRow(k)];
        if (!place.shown) continue;
        const auto& seat = _seats[size_t(k)].seat();
        const auto parts = SeatParts::of(place.rect, seat, textDirection());
        std::function<void()> open;
        if (seat.tappable) {
            open = [this, k] {
                if (_inputs.onOpenPlayerSheet) _inputs.onOpenPlayerSheet(k);
            };
        }
        items.push_back({seat.name + QStringLiteral(" · ") + seat.rankText(l10n()),
                         open ? Role::Button : Role::StaticText, parts.disc, true, open});
        if (parts.giftButton) {
            items.push_back({giftLabel(k), Role::Button, *parts.giftButton, true,
                             [this, k] { const_cast<TableScreen*>(this)->openGift(k); }});
        }
    }
    if (_layout[TableRow::tableControls].shown) {
        items.push_back({chatButton(l10n()).label, Role::Button,
                         _layout[TableRow::tableControls].rect, true, _inputs.onOpenChat});
    }
    if (_cue.opacity(now()) > 0) {
        items.push_back({TurnCue::text(l10n()),
                         Role::StaticText,
                         _layout[TableRow::turnCue].place(TurnCue::size(l10n())),
                         true,
                         {}});
    }
    for (size_t k = 0; k < 4; ++k) {
        if (_bubbles[k] && _layout.bidBubbles[k].shown) {
            items.push_back({_bubbles[k]->label(),
                             Role::StaticText,
                             _layout.bidBubbles[k].place(_bubbles[k]->size()),
                             true,
                             {}});
        }
    }
    if (_bidBar) {
        const auto& options = _bidBar->view().options;
        for (size_t i = 0; i < options.size(); ++i) {
            const BidAction action = options[i].action;
            items.push_back({bidLabel(l10n(), options[i]), Role::Button, _bidBar->optionRects()[i],
                             options[i].enabled, [this, action] {
                                 if (_inputs.onBid) _inputs.onBid(action);
                             }});
        }
    }
    if (_layout[TableRow::foujaButton].shown) {
        items.push_back({FoujaButton::text(l10n()), Role::Button, foujaButtonRect(), true,
                         _inputs.onStartFouja});
    }
    if (_layout[TableRow::handFan].shown) {
        const double w = _fan.metrics().cardWidth;
        for (const auto& placement : _fan.placements()) {
            const Card card = placement.card;
            std::function<void()> play;
            if (view.yourTurn && _inputs.onPlay) play = [this, card] { _inputs.onPlay(card); };
            items.push_back(
                {_fan.accessibleLabel(placement.index, l10n()), Role::Button,
                 placement.transform.mapRect(QRectF(0, 0, w, 1.4 * w)).translated(fanOrigin()),
                 true, std::move(play)});
        }
    }
    return items;
}

// Input.

TableScreen::Press TableScreen::targetAt(QPointF pos) const {
    if (_result) {
        switch (_result->hitTest(pos)) {
            case ResultPanel::Hit::newMatch:
                return {Target::resultNewMatch};
            case ResultPanel::Hit::menu:
                return {Target::resultMenu};
            default:
                return {Target::barrier};
        }
    }
    if (_bidBar && _bidBar->rect().contains(pos)) {
        const auto& rects = _bidBar->optionRects();
        for (size_t i = 0; i < rects.size(); ++i) {
            if (rects[i].contains(pos)) return {Target::bidOption, int(i)};
        }
        return {Target::barrier};
    }
    if (_freeze) return {Target::barrier};
    if (_claim) {
        switch (_claim->hitTest(pos)) {
            case FoujaClaimPanel::Hit::right:
                return {Target::claimRight};
            case FoujaClaimPanel::Hit::left:
                return {Target::claimLeft};
            case FoujaClaimPanel::Hit::cancel:
                return {Target::claimCancel};
            case FoujaClaimPanel::Hit::barrier:
                return {Target::barrier};
        }
    }
    if (_layout[TableRow::leaveButton].rect.contains(pos)) return {Target::leave};
    if (_layout[TableRow::tableControls].shown &&
        _layout[TableRow::tableControls].rect.contains(pos)) {
        return {Target::chat};
    }
    if (_layout[TableRow::foujaButton].shown && foujaButtonRect().contains(pos)) {
        return {Target::fouja};
    }
    if (_reaction && _reaction->contains(pos)) {
        if (_reaction->buttonRect().contains(pos)) return {Target::reactionToggle};
        return {Target::reactionEmoji};
    }
    if (_layout[TableRow::handFan].shown && _fan.cardAt(pos - fanOrigin())) {
        return {Target::handFan};
    }
    for (int k : {0, 3, 1, 2}) {
        const auto& place = _layout[TableLayout::seatRow(k)];
        if (!place.shown || !place.rect.contains(pos)) continue;
        const auto& seat = _seats[size_t(k)].seat();
        const auto parts = SeatParts::of(place.rect, seat, textDirection());
        if (parts.giftButton && parts.giftButton->contains(pos)) return {Target::seatGift, k};
        if (seat.tappable) return {Target::seat, k};
    }
    return {};
}

void TableScreen::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = event->position();
    _press = targetAt(pos);
    if (_press.target == Target::handFan) _fan.mousePress(pos - fanOrigin());
    update();
}

void TableScreen::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    const bool down = event->buttons() & Qt::LeftButton;
    if (_press.target == Target::handFan || (!down && keysReachHand() && !_bidBar)) {
        _fan.mouseMove(pos - fanOrigin(), down);
    }
    const auto hover = targetAt(pos);
    setCursor(hover.target == Target::none || hover.target == Target::barrier
                  ? Qt::ArrowCursor
                  : Qt::PointingHandCursor);
}

void TableScreen::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF pos = event->position();
    const Press press = std::exchange(_press, {});
    if (press.target == Target::handFan) {
        _fan.mouseRelease(pos - fanOrigin());
        return;
    }
    const Press released = targetAt(pos);
    if (released.target == press.target && released.index == press.index) activate(press, pos);
    update();
}

void TableScreen::leaveEvent(QEvent*) {
    _fan.mouseLeave();
}

void TableScreen::activate(const Press& press, QPointF pos) {
    // Every action may rebuild the table, so each reads what it needs first.
    switch (press.target) {
        case Target::resultNewMatch:
            if (_inputs.onNewMatch) _inputs.onNewMatch();
            break;
        case Target::resultMenu:
            if (_inputs.onLeave) _inputs.onLeave();
            break;
        case Target::bidOption:
            if (_bidBar && _inputs.onBid) {
                if (const auto action = _bidBar->actionAt(pos)) _inputs.onBid(*action);
            }
            break;
        case Target::claimRight:
            if (_inputs.onAccuseFouja) _inputs.onAccuseFouja(1);
            break;
        case Target::claimLeft:
            if (_inputs.onAccuseFouja) _inputs.onAccuseFouja(3);
            break;
        case Target::claimCancel:
            if (_inputs.onCancelFouja) _inputs.onCancelFouja();
            break;
        case Target::leave:
            leave();
            break;
        case Target::chat:
            if (_inputs.onOpenChat) _inputs.onOpenChat();
            break;
        case Target::fouja:
            if (_inputs.onStartFouja) _inputs.onStartFouja();
            break;
        case Target::reactionToggle:
            if (_reaction) _reaction->toggle();
            break;
        case Target::reactionEmoji:
            if (_reaction) {
                if (const auto emoji = _reaction->emojiAt(pos)) {
                    if (_inputs.onReact) _inputs.onReact(*emoji);
                    // The reaction may have rebuilt the table without the button.
                    if (_reaction) _reaction->close();
                }
            }
            break;
        case Target::seat:
            if (_inputs.onOpenPlayerSheet) _inputs.onOpenPlayerSheet(press.index);
            break;
        case Target::seatGift:
            openGift(press.index);
            break;
        default:
            break;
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

void TableScreen::keyPressEvent(QKeyEvent* event) {
    if (keysReachHand() && _layout[TableRow::handFan].shown && _fan.keyPress(*event)) {
        update();
        return;
    }
    QWidget::keyPressEvent(event);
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
        const auto target = targetAt(help->pos()).target;
        QString tip;
        if (target == Target::leave) tip = leaveButton(l10n()).label;
        if (target == Target::chat) tip = chatButton(l10n()).label;
        if (target == Target::seatGift) tip = giftLabel(targetAt(help->pos()).index);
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
    requestFrames();
}

void TableScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) {
        sync();
    }
    QWidget::changeEvent(event);
}

}  // namespace vorlen
