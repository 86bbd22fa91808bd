/*
 * Turns the table's current state into a SeatCard, and routes the seat's input and accessibility
 * through that card. Each sync rebuilds the seat's round from the table's player, inputs and
 * layout, then hands it to the card together with its bubbles. The card keeps its own ring tween
 * and bubble entries across these rebuilds. Painting, bounds and look all go through the card. The
 * area the card may draw in is also what gets repainted when the avatar loads or the card's
 * bitmaps are ready. Hits check the gift button before the seat itself.
 */
#include "app/ui/table/seat_piece.h"

#include "app/game/gift_catalogue.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {

// Rows seat0 to seat2 give view seats 0 to 2, and every other row falls through to 3.
SeatPiece::SeatPiece(TableCanvas& table, TableRow row)
    : TablePiece(table, row),
      _seat(row == TableRow::seat0   ? 0
            : row == TableRow::seat1 ? 1
            : row == TableRow::seat2 ? 2
                                     : 3) {}

void SeatPiece::sync(qint64 now) {
    const int k = _seat;
    const SeatPlayer player = table().seatPlayer(k);
    PlayerSeatRound seat;
    seat.name = player.displayName;
    seat.emoji = player.emoji;
    seat.avatarUrl = player.avatarUrl;
    seat.tier = PlayerSeatRound::tierOf(player.rating, player.level);
    seat.rank = player.rank;
    seat.isTurn = view().turn == k;
    seat.vip = player.vip;
    // The honour emoji is set only when this player's id has one, and otherwise stays empty.
    const auto honour = inputs().honorEmojis.find(player.playerId);
    if (honour != inputs().honorEmojis.end()) seat.honorEmoji = honour->second;
    // The seat glows with the gift's colour while a flight that has visuals leaves from or lands
    // on this seat.
    if (const auto& flight = inputs().giftFlight;
        flight && flight->visuals && (flight->fromSeat == k || flight->toSeat == k)) {
        seat.glowColor = flight->visuals->fx.glow;
    }
    seat.size = layout().seatSize;
    // Only seat 0 is the local player, and only when not spectating; seat 0 sits at the bottom
    // either way.
    seat.isMe = k == 0 && !inputs().spectating;
    seat.atBottom = k == 0;
    seat.hasGiftButton = layout().giftButtons[size_t(k)];
    // A seat opens a player sheet only when that is allowed, the seat is not seat 0, and the
    // player is a human with a non-empty id.
    seat.tappable =
        inputs().allowed.openPlayer && k != 0 && !player.isAi && !player.playerId.isEmpty();

    SeatCard::Bubbles bubbles;
    bubbles.reaction = seatEntry(inputs().reactions, k);
    // A gift bubble fills both the emoji and the VIP asset; with no gift, both stay empty.
    if (const auto gift = seatEntry(inputs().gifts, k)) {
        bubbles.giftEmoji = giftEmoji(*gift);
        bubbles.vipGiftAsset = vipGiftAsset(*gift);
    }
    bubbles.chat = seatEntry(inputs().chats, k);
    // The bubbles are kept inside the whole layout, taken from the origin.
    _card.setTableArea(QRectF(QPointF(0, 0), layout().size));
    _card.update(seat, bubbles, theme(), now);
    // When the picture arrives, only this seat's area is asked to repaint.
    _avatar.setPath(player.avatarUrl, &table(), [this] { table().requestArea(seatArea()); });
}

void SeatPiece::paint(QPainter& painter, qint64 now) {
    const QRectF box = place().rect;
    // On screen the seat's text and face are painted on the text thread and shown once there,
    // as the felt's soft layers are; a render into a bitmap has them at once.
    const LayerCache::Later later{
        &table(), [this, box] { table().requestArea(_card.bounds(box).toAlignedRect()); }};
    // Without a Later (a render into a bitmap), the card draws its plate and face at once instead
    // of waiting.
    _card.paint(painter, box, theme(), l10n(), _avatar.image(), _avatar.opacity(now), now,
                table().paintsOnScreen() ? &later : nullptr);
}

QRegion SeatPiece::seatArea() const {
    if (!place().shown) return {};
    // A hidden seat gives an empty region; otherwise the card's bounds are widened by a pixel each
    // side and then rounded outward to whole pixels.
    return _card.bounds(place().rect).adjusted(-1, -1, 1, 1).toAlignedRect();
}

std::optional<QRegion> SeatPiece::area(qint64) const {
    return seatArea();
}

QString SeatPiece::look(qint64 now) const {
    return _card.look(theme(), l10n(), _avatar.image(), _avatar.opacity(now), now);
}

bool SeatPiece::moving(qint64 now) const {
    return _card.animating(now) || _avatar.fading(now);
}

QRegion SeatPiece::motionArea(qint64) const {
    return seatArea();
}

// The gift button takes precedence over the seat underneath it, and the seat itself counts only
// through its tappable flag.
std::optional<TableHit> SeatPiece::hit(QPointF pos) const {
    const QRectF box = place().rect;
    if (!box.contains(pos)) return std::nullopt;
    const auto parts = SeatParts::of(box, _card.seat(), table().textDirection());
    if (parts.giftButton && parts.giftButton->contains(pos)) return TableHit{row(), giftPart};
    return hitIf(_card.seat().tappable, seatPart);
}

// Any hit part other than the gift button opens the player sheet.
void SeatPiece::activate(const TableHit& hit, QPointF) {
    if (hit.part == giftPart) {
        openGift();
    } else {
        openPlayer();
    }
}

void SeatPiece::openPlayer() const {
    if (inputs().onOpenPlayerSheet) inputs().onOpenPlayerSheet(_seat);
}

void SeatPiece::openGift() const {
    const auto& open = table().giftOpener();
    if (!open) return;
    auto targets = giftTargetSeats(inputs());
    // From the own seat the gift goes to the table's gift targets; from any other seat it goes to
    // that seat alone.
    if (_seat != 0) targets = {_seat};
    open(_seat, std::move(targets));
}

void SeatPiece::report(std::vector<TableAccessItem>& items) {
    const auto& seat = _card.seat();
    const auto parts = SeatParts::of(place().rect, seat, table().textDirection());
    std::function<void()> open;
    if (seat.tappable) open = [this] { openPlayer(); };
    // The name and rank are joined with a middle dot. The item is a button only when tapping opens
    // the player, and static text otherwise.
    items.push_back({seat.name + QStringLiteral(" · ") + seat.rankText(l10n()),
                     open ? QAccessible::Button : QAccessible::StaticText, parts.disc, true, open});
    if (parts.giftButton) {
        items.push_back(
            {giftLabel(), QAccessible::Button, *parts.giftButton, true, [this] { openGift(); }});
    }
}

QString SeatPiece::tip(const TableHit& hit) const {
    return hit.part == giftPart ? giftLabel() : QString();
}

QString SeatPiece::giftLabel() const {
    // Seat 0 while spectating falls through and names seat 0's player. The name is bidi-isolated
    // so it reads right in either language.
    if (_seat == 0 && !inputs().spectating) {
        return tr2(l10n(), u"Cadeau pour tous", u"هديّة للجميع");
    }
    const QString name = isolate(table().seatPlayer(_seat).displayName);
    return l10n().isFrench() ? QStringLiteral("Cadeau pour ") + name
                             : QStringLiteral("هديّة لِ") + name;
}

}  // namespace vorlen
