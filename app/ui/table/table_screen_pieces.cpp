/*
 * Builds one TablePiece for each shown row of the table. Each piece is a bundle of closures: paint
 * draws it, area gives the region it covers at a time, look gives a string that changes with what
 * it is drawn from, and hit, activate, report and tip handle pointer presses, the
 * assistive-technology item list and tooltips. buildPieces walks the rows in TableRow order and
 * pieceOf hands each row to its builder. The closures capture `this` and read most members when
 * they run. Boxes and regions taken from the layout are copied when the piece is built, so a new
 * layout needs buildPieces again.
 */
#include "app/ui/table/table_screen.h"

#include <QSignalBlocker>

#include "app/game/bid_texts.h"
#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/table/table_fans.h"

// The pieces of the table: each shown layer draws, hit-tests, acts and reports from one place.

namespace vorlen {
namespace {

// The order assistive technology reads the table in when nothing covers it.
enum Reading {
    // The numeric order of these values is the reading order: the leave button first, then the
    // seats in the order 2, 1, 3, 0, and the hand last. Each piece takes one as its readingRank.
    readLeave,
    readSeat2,
    readSeat1,
    readSeat3,
    readSeat0,
    readChat,
    readCue,
    readBubbles,
    readBidBar,
    readFouja,
    readReaction,
    readHand,
};

// Built again on each call, so the label follows the current language. toolPiece calls it on every
// paint, report and tip.
TableToolButton leaveButton(const AppLocalizations& l10n) {
    return {Icon::logout, tr2(l10n, u"Quitter la partie", u"خروج من اللعبة"), true};
}

TableToolButton chatButton(const AppLocalizations& l10n) {
    return {Icon::chatBubble, tr2(l10n, u"Messages", u"الرسائل"), false};
}

// Gives no hit when the point is outside, so this piece claims nothing there. Otherwise the hit
// names the row and the part, which is 0 unless given.
std::optional<TableHit> hitIf(bool inside, TableRow row, int part = 0) {
    if (!inside) return std::nullopt;
    return TableHit{row, part};
}

// Covering pieces return this for points that fall on none of their controls. The part is 0 and
// the third field is set.
TableHit barrier(TableRow row) {
    return {row, 0, true};
}

// The area of a piece that stays where the layout put it.
TablePiece::Area fixedArea(const QRegion& area) {
    // The region is copied into the closure and the time argument is ignored, so the area is the
    // one computed when the piece was built.
    return [area](qint64) { return area; };
}

// The look of a piece that changes only with what it is built from.
TablePiece::Look fixedLook(const QString& key = QString()) {
    // The key is copied and the time is ignored, so the look changes only when the piece is
    // rebuilt.
    return [key](qint64) { return key; };
}

// Fanned cards of width `d` reach out of their box by up to a card's height when turned.
double opponentFanReach(double d) {
    // For example, d = 40 gives a margin of 1.6 × 40 + 16 = 80 px around the fan's box, in both
    // the piece's area and its layer.
    return 1.6 * d + 16;
}

}  // namespace

// Rebuilds every piece from scratch in row-index order. The row is set here, after building, so
// the builders don't need to set it.
void TableScreen::buildPieces() {
    _pieces.clear();
    for (int r = 0; r < kTableRowCount; ++r) {
        const auto row = TableRow(r);
        // A plaque row with no plaque is skipped because every closure of that piece dereferences
        // _plaque.
        if (!_layout[row].shown || (row == TableRow::plaque && !_plaque)) continue;
        TablePiece piece = pieceOf(row);
        piece.row = row;
        _pieces.push_back(std::move(piece));
    }
}

// `view` and `place` are read when the piece is built, and `place` is copied into the closures. A
// layout change that happens later is only seen after a rebuild.
TablePiece TableScreen::pieceOf(TableRow row) {
    const auto& view = _inputs.view;
    const auto& place = _layout[row];
    TablePiece piece;
    switch (row) {
        case TableRow::felt:
            piece.paint = [this, place](QPainter& painter, qint64 t) {
                // The VIP choice is read on each paint, so a change of `_inputs.vip` reaches the
                // surface without a rebuild.
                const TableConfig& base = _inputs.vip ? TableConfig::vip() : TableConfig::normal();
                // With no emblem animation the emblem is fully opaque.
                const double emblem = _emblem ? _emblem->value(t) : 1.0;
                // Only a changed opacity touches the surface config, so a steady emblem costs
                // nothing per frame.
                if (_surface->config().emblemOpacity != emblem) {
                    // The table's own frames move the emblem: the surface asking for another
                    // repaint from inside this one would paint again at once, as fast as it can.
                    const QSignalBlocker quiet(_surface.get());
                    _surface->setConfig(base.withEmblemOpacity(emblem));
                }
                painter.save();
                // The surface paints from its own origin, so the painter is moved to the felt's
                // top-left and restored afterwards.
                painter.translate(place.rect.topLeft());
                _surface->paint(painter, place.rect.size(), _feltDetail);
                painter.restore();
            };
            // The felt and the page around it change with the size, the look, the palette and
            // the language: the whole table is painted again. The emblem fading in or out is a
            // motion of its own: the frames repaint its area alone, and a rebuild meanwhile
            // leaves the rest of the felt as it is.
            piece.area = fixedArea(rect());
            // Joins the theme name, the VIP flag, the locale and the felt's box with '|'. For
            // example, a box at 0,0 of size 800×600 ends the key with "0,0,800,600". The emblem's
            // opacity is left out of the key on purpose.
            piece.look = [this, place](qint64) {
                const QRectF box = place.rect;
                return QStringList{theme().name, QString::number(_inputs.vip), l10n().localeName(),
                                   QStringLiteral("%1,%2,%3,%4")
                                       .arg(box.x())
                                       .arg(box.y())
                                       .arg(box.width())
                                       .arg(box.height())}
                    .join(u'|');
            };
            break;
        case TableRow::plaque:
            piece.paint = [this, place](QPainter& painter, qint64) {
                // The plaque is placed in the row's slot at its own size. The layer's margin of 24
                // matches the area below.
                const QRectF box = place.place(_plaque->size());
                drawLayer(_plaqueLayer, painter, box, 24, _plaque->key() + theme().name,
                          [plaque = *_plaque, box, theme = theme()](QPainter& p) {
                              plaque.paint(p, box, theme);
                          });
            };
            piece.area = fixedArea(areaAround(place.place(_plaque->size()), 24));
            piece.look = [this](qint64) { return _plaque->key() + theme().name; };
            break;
        case TableRow::partnerFan:
        case TableRow::rightFan:
        case TableRow::leftFan: {
            // The partner fan is seat 2, the right fan seat 1 and the left fan seat 3. These are
            // also the indices for revealedHands and handCounts, and the fan layers use seat − 1.
            const int seat = row == TableRow::rightFan ? 1 : row == TableRow::leftFan ? 3 : 2;
            piece.paint = [this, place, seat](QPainter& painter, qint64) {
                paintOpponentFan(painter, place.rect, seat);
            };
            // The area grows by the same reach that paintOpponentFan passes to its layer, so
            // turned cards that stick out of the box are still repainted.
            piece.area =
                fixedArea(areaAround(place.rect, opponentFanReach(_layout.opponentCardWidth)));
            piece.look = [this, seat](qint64) { return opponentFanKey(seat); };
            break;
        }
        case TableRow::seat0:
        case TableRow::seat1:
        case TableRow::seat2:
        case TableRow::seat3:
            return seatPiece(row == TableRow::seat0   ? 0
                             : row == TableRow::seat1 ? 1
                             : row == TableRow::seat2 ? 2
                                                      : 3);
        case TableRow::bidBubbles:
            // The paint, look and report closures all skip the same bubbles, either missing or
            // hidden in the layout, so what is drawn, keyed and read always agrees.
            piece.readingRank = readBubbles;
            piece.paint = [this](QPainter& painter, qint64 t) {
                for (size_t k = 0; k < 4; ++k) {
                    if (!_bubbles[k] || !_layout.bidBubbles[k].shown) continue;
                    _bubbles[k]->paint(painter, _layout.bidBubbles[k].place(_bubbles[k]->size()),
                                       theme(), t);
                }
            };
            piece.area = [this](qint64) { return bubblesArea(); };
            piece.look = [this](qint64 t) {
                QStringList key{theme().name};
                for (size_t k = 0; k < 4; ++k) {
                    if (!_bubbles[k] || !_layout.bidBubbles[k].shown) continue;
                    // The entry value at time t is part of the key, so each frame of a bubble's
                    // entry animation changes the look.
                    key << QString::number(k) << _bubbles[k]->label()
                        << QString::number(_bubbles[k]->entry(t));
                }
                return key.join(u'|');
            };
            piece.report = [this](std::vector<TableAccessItem>& items) {
                for (size_t k = 0; k < 4; ++k) {
                    if (!_bubbles[k] || !_layout.bidBubbles[k].shown) continue;
                    // Bubbles are read as static text in their placed box, with no action.
                    items.push_back({_bubbles[k]->label(),
                                     QAccessible::StaticText,
                                     _layout.bidBubbles[k].place(_bubbles[k]->size()),
                                     true,
                                     {}});
                }
            };
            break;
        case TableRow::trickWell:
            // The key passed to the layer never changes and the look is fixed as well. The well
            // depends only on its box, which is set when the piece is built.
            piece.paint = [this, place, row](QPainter& painter, qint64) {
                drawLayer(_rowLayers[row], painter, place.rect, 2, QString(),
                          [box = place.rect](QPainter& p) { paintTrickWell(p, box); });
            };
            piece.area = fixedArea(areaAround(place.rect, 2));
            piece.look = fixedLook();
            break;
        case TableRow::turnClock: {
            // While dealing, the clock points at the dealer. Otherwise it points at the seat whose
            // turn it is.
            const int seat = view.phase == GamePhase::dealing ? view.dealerSeat : view.turn;
            // The hand's key covers everything paintHand uses: the seat, the seat's team colour as
            // RGBA, and the theme.
            const auto key = [this, seat] {
                return QStringLiteral("%1|%2|%3")
                    .arg(seat)
                    .arg(teamColor(seat, theme()).rgba())
                    .arg(theme().name);
            };
            // Computed once from the seat at build time. The part area therefore changes only with
            // a rebuild, and the part look from key() changes with it.
            const QRegion pointerArea = areaAround(TurnClock::handBounds(place.rect, seat), 1);
            piece.paint = [this, place, seat, row, key](QPainter& painter, qint64) {
                // The ring stays as it is from turn to turn; only the small hand is made again.
                drawLayer(_rowLayers[row], painter, place.rect, 2, theme().name,
                          [box = place.rect, theme = theme()](QPainter& p) {
                              TurnClock::paintRing(p, box, theme);
                          });
                // The hand gets its own layer with no margin, so a new turn remakes only that
                // small bitmap.
                drawLayer(_turnHandLayer, painter, TurnClock::handBounds(place.rect, seat), 0,
                          key(),
                          [box = place.rect, seat, colour = teamColor(seat, theme())](QPainter& p) {
                              TurnClock::paintHand(p, box, seat, colour);
                          });
            };
            // The ring's area stays put from turn to turn, so a new turn repaints the hand alone,
            // where it was and where it is.
            piece.area = fixedArea(areaAround(place.rect, 2));
            // The whole piece changes look only with the theme. The turn itself shows up through
            // partArea and partLook.
            piece.look = fixedLook(theme().name);
            piece.partArea = fixedArea(pointerArea);
            piece.partLook = fixedLook(key());
            break;
        }
        case TableRow::trick:
            piece.paint = [this, place](QPainter& painter, qint64 t) {
                _trick.paint(painter, place.rect, _layout.trickCardWidth, t);
            };
            piece.area = [this](qint64 t) { return trickArea(t); };
            // Every card adds its code, seat, position, opacity and scale at time t. Any card in
            // motion changes the key on each frame, and an empty trick gives an empty key.
            piece.look = [this](qint64 t) {
                QStringList key;
                for (const auto& card : _trick.cards()) {
                    const QPointF at = card.position.value(t);
                    key << QString::fromStdString(card.card.code()) << QString::number(card.seat)
                        << QString::number(at.x()) << QString::number(at.y())
                        << QString::number(card.opacity.value(t))
                        << QString::number(card.scale.value(t));
                }
                return key.join(u'|');
            };
            break;
        case TableRow::handFan:
            return handPiece();
        case TableRow::reactionButton:
            piece.paint = [this](QPainter& painter, qint64) { _reaction->paint(painter, theme()); };
            piece.area = [this](qint64) {
                // While the picker is open the area is the union of the button and the picker, so
                // closing it repaints where the picker was.
                QRectF box = _reaction->buttonRect();
                if (_reaction->isOpen()) box |= _reaction->picker().rect();
                // Both cast a shadow.
                return areaAround(box, 28);
            };
            piece.look = [this](qint64) {
                // The open flag is in the key, so toggling the picker changes the look.
                return theme().name + QString::number(_reaction->isOpen());
            };
            piece.hit = [this, row](QPointF pos) -> std::optional<TableHit> {
                if (!_reaction->contains(pos)) return std::nullopt;
                // Part 0 is the button itself and part 1 is anywhere in the picker.
                return TableHit{row, _reaction->buttonRect().contains(pos) ? 0 : 1};
            };
            piece.activate = [this](const TableHit& hit, QPointF pos) {
                if (hit.part == 0) {
                    _reaction->toggle();
                    return;
                }
                // A press in the picker that lands between emojis does nothing.
                if (const auto emoji = _reaction->emojiAt(pos)) {
                    if (_inputs.onReact) _inputs.onReact(*emoji);
                    // The reaction may have rebuilt the table without the button.
                    if (_reaction) _reaction->close();
                }
            };
            piece.readingRank = readReaction;
            piece.report = [this](std::vector<TableAccessItem>& items) {
                // The button toggles the picker. The emoji items follow only while it is open.
                items.push_back({tr2(l10n(), u"Réactions", u"تفاعلات"), QAccessible::Button,
                                 _reaction->buttonRect(), true, [this] { _reaction->toggle(); }});
                if (!_reaction->isOpen()) return;
                const auto& emojis = ReactionPicker::emojis();
                for (size_t k = 0; k < emojis.size(); ++k) {
                    // Each emoji is copied into its own closure, so every item still sends its
                    // emoji after the loop ends.
                    const QString emoji = emojis[k];
                    items.push_back({emoji, QAccessible::Button,
                                     _reaction->picker().itemRect(int(k)), true, [this, emoji] {
                                         if (_inputs.onReact) _inputs.onReact(emoji);
                                         if (_reaction) _reaction->close();
                                     }});
                }
            };
            break;
        case TableRow::foujaButton: {
            // Activating the button and its accessible item share this closure, so both go through
            // the same null check of onStartFouja.
            auto start = [this] {
                if (_inputs.onStartFouja) _inputs.onStartFouja();
            };
            piece.readingRank = readFouja;
            piece.paint = [this, row](QPainter& painter, qint64) {
                // The box is read again on each paint. The area and look below are computed once,
                // when the piece is built.
                const QRectF box = foujaButtonRect();
                // Its shadow reaches 27 px below it.
                _rowLayers[row].draw(
                    painter, box, 28, theme().name + l10n().localeName(),
                    [&](QPainter& p) { FoujaButton::paint(p, box, theme(), l10n()); });
            };
            piece.area = fixedArea(areaAround(foujaButtonRect(), 28));
            piece.look = fixedLook(theme().name + l10n().localeName());
            piece.hit = [this, row](QPointF pos) {
                return hitIf(foujaButtonRect().contains(pos), row);
            };
            // Any hit on this piece starts the claim; the part is not consulted.
            piece.activate = [start](const TableHit&, QPointF) { start(); };
            piece.report = [this, start](std::vector<TableAccessItem>& items) {
                items.push_back({FoujaButton::text(l10n()), QAccessible::Button, foujaButtonRect(),
                                 true, start});
            };
            break;
        }
        case TableRow::tableControls:
            // The chat button reads at readChat and only calls onOpenChat when one is set.
            return toolPiece(row, readChat, &chatButton, [this] {
                if (_inputs.onOpenChat) _inputs.onOpenChat();
            });
        case TableRow::leaveButton:
            return toolPiece(row, readLeave, &leaveButton, [this] { leave(); });
        case TableRow::foujaClaim:
            return claimPiece();
        case TableRow::foujaFreeze:
            // Covers the table. It sets no area or look, and its hit claims every point as a
            // barrier.
            piece.covers = true;
            piece.paint = [this](QPainter& painter, qint64 t) {
                _freeze->paint(painter, theme(), t);
            };
            piece.hit = [row](QPointF) { return std::optional(barrier(row)); };
            piece.report = [this](std::vector<TableAccessItem>& items) {
                // With no claimer set, the banner names the player at seat 0.
                const auto claimer = seatPlayer(_inputs.view.foujaClaimBy.value_or(0)).displayName;
                items.push_back({FoujaFreezeBanner::text(claimer, l10n()),
                                 QAccessible::StaticText,
                                 _freeze->boxRect(),
                                 true,
                                 {}});
            };
            break;
        case TableRow::turnBar:
            piece.paint = [this, place](QPainter& painter, qint64 t) {
                // The bar may be absent; then this row paints nothing.
                if (_turnBar) _turnBar->paint(painter, place.rect, theme(), t);
            };
            piece.area = fixedArea(turnBarArea());
            // Uses -1 for a missing token or a missing bar. The remaining time at t is in the key,
            // so the countdown changes the look while it runs.
            piece.look = [this](qint64 t) {
                return QStringLiteral("%1|%2|%3")
                    .arg(_turnBarToken.value_or(-1))
                    .arg(_turnBar ? _turnBar->remaining(t) : -1)
                    .arg(theme().name);
            };
            break;
        case TableRow::turnCue:
            piece.readingRank = readCue;
            piece.paint = [this, place, row](QPainter& painter, qint64 t) {
                // A fully faded cue skips both the layer and the opacity change.
                const double opacity = _cue.opacity(t);
                if (opacity <= 0) return;
                const QRectF box = place.place(_cueSize);
                painter.save();
                // The opacity is applied to the whole layer and undone by restore, so later pieces
                // paint at full opacity.
                painter.setOpacity(opacity);
                // Faded as one bitmap, made once for every turn.
                _rowLayers[row].draw(painter, box, 24, theme().name + l10n().localeName(),
                                     [&](QPainter& p) { TurnCue::paint(p, box, theme(), l10n()); });
                painter.restore();
            };
            piece.area = fixedArea(cueArea());
            // The opacity at t is in the key, so each frame of a fade changes the look.
            piece.look = [this](qint64 t) {
                return QString::number(_cue.opacity(t)) + theme().name;
            };
            piece.report = [this, place](std::vector<TableAccessItem>& items) {
                // The report has no time argument, so it reads the scheduler's current time. A cue
                // that is fully faded is not reported.
                if (_cue.opacity(schedulerNowMs()) <= 0) return;
                items.push_back({TurnCue::text(l10n()),
                                 QAccessible::StaticText,
                                 place.place(_cueSize),
                                 true,
                                 {}});
            };
            break;
        case TableRow::dealing:
            piece.paint = [this, place](QPainter& painter, qint64 t) {
                // While the deal is held nothing is drawn. dealHeld is in the key, so releasing it
                // changes the look.
                if (dealHeld()) return;
                _dealing->paint(painter, place.rect, rect(), _inputs.view.dealerSeat,
                                _layout.opponentCardWidth, t);
            };
            piece.area = [this](qint64 t) { return dealArea(t); };
            piece.look = [this](qint64) {
                // Keyed on what is left of the deal, whether it is held, and the dealer seat.
                return QStringLiteral("%1|%2|%3")
                    .arg(_dealing->rest())
                    .arg(dealHeld())
                    .arg(_inputs.view.dealerSeat);
            };
            break;
        case TableRow::bidBar:
            return bidBarPiece();
        case TableRow::resultPanel:
            return resultPiece();
        case TableRow::giftFlight:
            // Online only; it takes no input, so taps reach the table under it.
            piece.paint = [this, place](QPainter& painter, qint64 t) {
                _giftFlight.paint(painter, place.rect, theme(), t);
            };
            piece.area = [this](qint64 t) { return giftArea(t); };
            // Uses -1 when there is no flight. The animating flag is in the key, so starting and
            // stopping the flight change the look.
            piece.look = [this](qint64 t) {
                const auto& flight = _giftFlight.flight();
                return QStringLiteral("%1|%2")
                    .arg(flight ? flight->id : -1)
                    .arg(_giftFlight.animating(t));
            };
            break;
    }
    return piece;
}

TablePiece TableScreen::seatPiece(int k) {
    const TableRow row = TableLayout::seatRow(k);
    // The seat's box is copied at build time; paint, hit and report all use this same box.
    const QRectF box = _layout[row].rect;
    TablePiece piece;
    // Gives each seat its place in the reading order: 2, 1, 3, then 0.
    piece.readingRank = k == 2 ? readSeat2 : k == 1 ? readSeat1 : k == 3 ? readSeat3 : readSeat0;
    piece.paint = [this, k, box](QPainter& painter, qint64 t) {
        const auto& avatar = _avatars[size_t(k)];
        const SeatCard& seat = _seats[size_t(k)];
        // On screen the seat's text and face are painted on the text thread and shown once
        // there, as the felt's soft layers are; a render into a bitmap has them at once.
        const LayerCache::Later later{
            this, [this, k, box] { requestArea(_seats[size_t(k)].bounds(box).toAlignedRect()); }};
        // The quick detail is taken to mean painting on screen. With any other detail the seat
        // gets no callback and paints in full at once.
        const bool onScreen = _feltDetail == TableSurface::Detail::quick;
        seat.paint(painter, box, theme(), l10n(), avatar.image(), avatar.opacity(t), t,
                   onScreen ? &later : nullptr);
    };
    piece.area = [this, k](qint64) { return seatArea(k); };
    piece.look = [this, k](qint64 t) {
        const auto& avatar = _avatars[size_t(k)];
        return _seats[size_t(k)].look(theme(), l10n(), avatar.image(), avatar.opacity(t), t);
    };
    // Part 1 is the gift button, which works even on a seat that can't be tapped. The rest of the
    // box hits part 0, but only on a tappable seat; elsewhere it gives no hit.
    piece.hit = [this, k, box, row](QPointF pos) -> std::optional<TableHit> {
        if (!box.contains(pos)) return std::nullopt;
        const auto& seat = _seats[size_t(k)].seat();
        const auto parts = SeatParts::of(box, seat, textDirection());
        if (parts.giftButton && parts.giftButton->contains(pos)) return TableHit{row, 1};
        return hitIf(seat.tappable, row);
    };
    piece.activate = [this, k](const TableHit& hit, QPointF) {
        // Part 1 opens the gift for this seat. Any other part opens the player sheet, if a handler
        // is set.
        if (hit.part == 1) {
            openGift(k);
        } else if (_inputs.onOpenPlayerSheet) {
            _inputs.onOpenPlayerSheet(k);
        }
    };
    piece.report = [this, k, box](std::vector<TableAccessItem>& items) {
        const auto& seat = _seats[size_t(k)].seat();
        const auto parts = SeatParts::of(box, seat, textDirection());
        std::function<void()> open;
        // A seat that can't be tapped is reported as static text with an empty action.
        if (seat.tappable) {
            open = [this, k] {
                if (_inputs.onOpenPlayerSheet) _inputs.onOpenPlayerSheet(k);
            };
        }
        // Reads as the name and the rank text joined by " · ", placed on the seat's disc.
        items.push_back({seat.name + QStringLiteral(" · ") + seat.rankText(l10n()),
                         open ? QAccessible::Button : QAccessible::StaticText, parts.disc, true,
                         open});
        if (parts.giftButton) {
            items.push_back({giftLabel(k), QAccessible::Button, *parts.giftButton, true,
                             [this, k] { openGift(k); }});
        }
    };
    // Only the gift button has a tooltip; any other part of the seat gives an empty tip.
    piece.tip = [this, k](const TableHit& hit) { return hit.part == 1 ? giftLabel(k) : QString(); };
    return piece;
}

TablePiece TableScreen::handPiece() {
    TablePiece piece;
    piece.readingRank = readHand;
    piece.paint = [this](QPainter& painter, qint64) {
        _shownHandArea = handArea();
        // The cards are kept turned, so the fan is a few blits: painted directly, only where
        // the frame repaints.
        painter.save();
        // The fan works in its own coordinates from fanOrigin. The hit subtracts the origin and
        // the report adds it back, so the three stay aligned.
        painter.translate(fanOrigin());
        _fan.paint(painter);
        painter.restore();
    };
    piece.area = [this](qint64) { return handArea(); };
    piece.look = [this](qint64) { return handKey(); };
    // The fan follows the pointer itself; the table only routes the press to it.
    piece.hit = [this](QPointF pos) {
        // Only a point on a card hits the hand. The gaps in the fan pass the press on.
        return hitIf(_fan.cardAt(pos - fanOrigin()).has_value(), TableRow::handFan);
    };
    piece.report = [this](std::vector<TableAccessItem>& items) {
        // Each card's box is w wide and 1.4 × w high before the placement's transform. For
        // example, w = 50 gives a 50×70 box, which is then rotated and moved with its card.
        const double w = _fan.metrics().cardWidth;
        for (const auto& placement : _fan.placements()) {
            const Card card = placement.card;
            std::function<void()> play;
            // Cards carry a play action only while the fan is interactive; otherwise their action
            // is empty.
            if (_fan.params().interactive) {
                play = [this, card] {
                    if (_inputs.onPlay) _inputs.onPlay(card);
                };
            }
            items.push_back(
                {_fan.accessibleLabel(placement.index, l10n()), QAccessible::Button,
                 placement.transform.mapRect(QRectF(0, 0, w, 1.4 * w)).translated(fanOrigin()),
                 true, std::move(play), false});
        }
    };
    return piece;
}

TablePiece TableScreen::toolPiece(TableRow row, int readingRank, ToolButtonOf button,
                                  std::function<void()> press) {
    // The button's box is fixed at build time for the paint, area, hit and report alike.
    const QRectF box = _layout[row].rect;
    TablePiece piece;
    piece.readingRank = readingRank;
    piece.paint = [this, row, box, button](QPainter& painter, qint64) {
        // The button is drawn pressed while the current press is on this row. The pressed flag is
        // in the layer key, so pressing and releasing remake the bitmap.
        const bool pressed = _press && _press->row == row;
        const QString key = QStringLiteral("%1|%2").arg(pressed).arg(theme().name);
        drawLayer(_rowLayers[row], painter, box, 2, key,
                  [look = button(l10n()), box, theme = theme(), pressed](QPainter& p) {
                      look.paint(p, box, theme, pressed);
                  });
    };
    piece.area = fixedArea(areaAround(box, 2));
    piece.look = [this, row](qint64) {
        const bool pressed = _press && _press->row == row;
        return QStringLiteral("%1|%2|%3").arg(pressed).arg(theme().name).arg(l10n().localeName());
    };
    // Any point inside the box hits part 0, and activate ignores the part.
    piece.hit = [row, box](QPointF pos) { return hitIf(box.contains(pos), row); };
    piece.activate = [press](const TableHit&, QPointF) { press(); };
    piece.report = [this, button, box, press](std::vector<TableAccessItem>& items) {
        items.push_back({button(l10n()).label, QAccessible::Button, box, true, press});
    };
    piece.tip = [this, button](const TableHit&) { return button(l10n()).label; };
    return piece;
}

TablePiece TableScreen::claimPiece() {
    const TableRow row = TableRow::foujaClaim;
    // The part of a hit is the seat accused, or 0 for the cancel button.
    auto act = [this](int part) {
        if (part == 0) {
            if (_inputs.onCancelFouja) _inputs.onCancelFouja();
        } else if (_inputs.onAccuseFouja) {
            _inputs.onAccuseFouja(part);
        }
    };
    TablePiece piece;
    piece.covers = true;
    piece.paint = [this](QPainter& painter, qint64) { _claim->paint(painter, theme()); };
    // A point that lands on none of the three buttons is still taken by the panel as a barrier.
    piece.hit = [this, row](QPointF pos) -> std::optional<TableHit> {
        switch (_claim->hitTest(pos)) {
            case FoujaClaimPanel::Hit::right:
                return TableHit{row, 1};
            case FoujaClaimPanel::Hit::left:
                return TableHit{row, 3};
            case FoujaClaimPanel::Hit::cancel:
                return TableHit{row, 0};
            case FoujaClaimPanel::Hit::barrier:
                break;
        }
        return barrier(row);
    };
    piece.activate = [act](const TableHit& hit, QPointF) { act(hit.part); };
    // Reports the title as static text, then the right, left and cancel buttons in that order.
    piece.report = [this, act](std::vector<TableAccessItem>& items) {
        using Role = QAccessible::Role;
        items.push_back(
            {FoujaClaimPanel::title(l10n()), Role::StaticText, _claim->titleRect(), true, {}});
        items.push_back({FoujaClaimPanel::rightText(l10n()), Role::Button, _claim->rightRect(),
                         true, [act] { act(1); }});
        items.push_back({FoujaClaimPanel::leftText(l10n()), Role::Button, _claim->leftRect(), true,
                         [act] { act(3); }});
        items.push_back({FoujaClaimPanel::cancelText(l10n()), Role::Button, _claim->cancelRect(),
                         true, [act] { act(0); }});
    };
    return piece;
}

TablePiece TableScreen::bidBarPiece() {
    const TableRow row = TableRow::bidBar;
    TablePiece piece;
    piece.readingRank = readBidBar;
    piece.paint = [this](QPainter& painter, qint64) { _bidBar->paint(painter, theme(), l10n()); };
    // The bar paints its rows and the shadow under them.
    piece.area = fixedArea(areaAround(_bidBar->rect().adjusted(0, 0, 0, 2), 1));
    piece.look = [this](qint64) {
        // The key holds the theme, the locale and the scale, then each option's label and enabled
        // flag. Any change to an option's text or state changes the look.
        QStringList key{theme().name, l10n().localeName(), QString::number(_bidBar->scale())};
        for (const auto& option : _bidBar->view().options) {
            key << bidLabel(l10n(), option) << QString::number(option.enabled);
        }
        return key.join(u'|');
    };
    // Only the options take a tap: the title and the room around them leave it to what lies
    // under the bar (the chat button beside it).
    piece.hit = [this, row](QPointF pos) -> std::optional<TableHit> {
        const auto& rects = _bidBar->optionRects();
        for (size_t i = 0; i < rects.size(); ++i) {
            if (rects[i].contains(pos)) return TableHit{row, int(i)};
        }
        return std::nullopt;
    };
    // The action comes from the press position, not from the part of the hit. A point between
    // options gives no action.
    piece.activate = [this](const TableHit&, QPointF pos) {
        if (!_inputs.onBid) return;
        if (const auto action = _bidBar->actionAt(pos)) _inputs.onBid(*action);
    };
    piece.report = [this](std::vector<TableAccessItem>& items) {
        const auto& options = _bidBar->view().options;
        for (size_t i = 0; i < options.size(); ++i) {
            // Each option's action is copied into its item, and the item is enabled as the option
            // is.
            const BidAction action = options[i].action;
            items.push_back({bidLabel(l10n(), options[i]), QAccessible::Button,
                             _bidBar->optionRects()[i], options[i].enabled, [this, action] {
                                 if (_inputs.onBid) _inputs.onBid(action);
                             }});
        }
    };
    return piece;
}

TablePiece TableScreen::resultPiece() {
    const TableRow row = TableRow::resultPanel;
    // The parts are newMatch = 0 and menu = 1, and hit and act share them.
    enum Part { newMatch, menu };
    auto act = [this](int part) {
        // Each part calls its handler only when that handler is set.
        if (part == menu && _inputs.onLeave) _inputs.onLeave();
        if (part == newMatch && _inputs.onNewMatch) _inputs.onNewMatch();
    };
    TablePiece piece;
    piece.covers = true;
    piece.paint = [this](QPainter& painter, qint64) { _result->paint(painter, theme()); };
    piece.hit = [this, row](QPointF pos) -> std::optional<TableHit> {
        switch (_result->hitTest(pos)) {
            case ResultPanel::Hit::newMatch:
                return TableHit{row, newMatch};
            case ResultPanel::Hit::menu:
                return TableHit{row, menu};
            default:
                return barrier(row);
        }
    };
    piece.activate = [act](const TableHit& hit, QPointF) { act(hit.part); };
    piece.report = [this, act](std::vector<TableAccessItem>& items) {
        using Role = QAccessible::Role;
        // Dereferences `_inputs.result`, so this expects a result to be set while the panel is
        // shown.
        items.push_back({ResultPanel::title(*_inputs.result, l10n(), _inputs.spectating),
                         Role::StaticText,
                         _result->panelRect(),
                         true,
                         {}});
        // The menu item is reported only when the panel gives it a non-empty rect.
        if (const QRectF box = _result->menuButton(); !box.isEmpty()) {
            items.push_back(
                {tr2(l10n(), u"Menu", u"القائمة"), Role::Button, box, true, [act] { act(menu); }});
        }
        // The new-match item is always listed; it is enabled from
        // `_inputs.resultButtons.newMatch`.
        items.push_back({tr2(l10n(), u"Nouvelle partie", u"مباراة جديدة"), Role::Button,
                         _result->newMatchButton(), _inputs.resultButtons.newMatch,
                         [act] { act(newMatch); }});
    };
    return piece;
}

QString TableScreen::opponentFanKey(int seat) const {
    const auto& view = _inputs.view;
    // The key starts with the card width, then adds either the revealed card codes or "#" and the
    // hand count. For example, width 40 with seven hidden cards gives "40#7".
    QString key = QString::number(_layout.opponentCardWidth);
    if (view.revealedHands) {
        for (const auto& card : (*view.revealedHands)[size_t(seat)]) {
            key += QString::fromStdString(card.code());
        }
    } else {
        key += QStringLiteral("#%1").arg(view.handCounts[size_t(seat)]);
    }
    return key;
}

quint64 TableScreen::fanBitmapsMade() const {
    quint64 made = 0;
    // Sums the bitmap counts of all the opponent fan layers.
    for (const auto& layer : _fanLayers) made += layer.made();
    return made;
}

void TableScreen::paintOpponentFan(QPainter& painter, const QRectF& box, int seat) {
    // The layer is prepared before it is drawn, so drawKept shows the bitmap that matches the
    // current key.
    prepareOpponentFan(painter, box, seat);
    _fanLayers[size_t(seat - 1)].drawKept(painter, box,
                                          opponentFanReach(_layout.opponentCardWidth));
}

void TableScreen::prepareOpponentFan(const QPainter& painter, const QRectF& box, int seat) {
    const auto& view = _inputs.view;
    const double d = _layout.opponentCardWidth;
    // Seats 1 to 3 map to layers 0 to 2. The reach and key match those used for the piece's area
    // and look.
    _fanLayers[size_t(seat - 1)].prepare(
        painter, box, opponentFanReach(d), opponentFanKey(seat), [&](QPainter& p) {
            // Revealed hands draw the actual cards; otherwise the fan draws as many backs as the
            // hand count.
            if (view.revealedHands) {
                RevealFan{(*view.revealedHands)[size_t(seat)], d}.paint(p, box);
            } else {
                OpponentFan{{view.handCounts[size_t(seat)], d}, seat}.paint(p, box);
            }
        });
}

}  // namespace vorlen
