/*
 * Lays out, animates and drives the player's own hand as a fan of cards. setParams takes the hand,
 * legal cards and sizes. It drops any selected, hovered, dragged or pressed card that has left the
 * hand, and restarts the entry animation when cards arrive in an empty fan. Every state change
 * goes through syncLifts, so each card's lift eases toward 1 or 0 from where it stands. placements
 * computes each card's transform from the fan metrics, entry progress, lift and drag, and paint,
 * bounds and cardAt all work from that list. Mouse and key handlers select, drag or play cards;
 * playing only calls onPlay, and the card leaves when the caller sends a new hand.
 */
#include "app/ui/table/player_hand_fan.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/core/scheduler.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/kit/paint.h"
#include "app/ui/table/table_motion.h"

namespace vorlen {

namespace {

// Position 1..8 of a digit key on the main row, the keypad or an Arabic layout; 0 otherwise.
int digitOf(const QKeyEvent& event) {
    // Qt's digit key codes are consecutive and keypad digits share them, so subtracting Key_0
    // gives 1..8. The 9 and 0 keys return 0.
    if (event.key() >= Qt::Key_1 && event.key() <= Qt::Key_8) return event.key() - Qt::Key_0;
    const QString text = event.text();
    if (text.size() != 1) return 0;
    const char16_t c = text.at(0).unicode();
    // Example: U+0663 gives 0x663 − 0x660 = 3.
    if (c >= u'\u0661' && c <= u'\u0668') return c - u'\u0660';  // Arabic-Indic
    if (c >= u'\u06F1' && c <= u'\u06F8') return c - u'\u06F0';  // Extended Arabic-Indic
    return 0;
}

}  // namespace

PlayerHandFan::PlayerHandFan() = default;

bool PlayerHandFan::contains(Card card) const {
    return std::find(_params.cards.begin(), _params.cards.end(), card) != _params.cards.end();
}

void PlayerHandFan::setParams(Params params) {
    const bool wasEmpty = _params.cards.empty();
    const bool first = !_entryStart.has_value();
    _params = std::move(params);
    if (_selected && !contains(*_selected)) _selected.reset();
    if (_hovered && !contains(*_hovered)) _hovered.reset();
    if (_dragging && !contains(*_dragging)) {
        _dragging.reset();
        _drag = {};
    }
    if (_pressed && !contains(*_pressed)) _pressed.reset();
    // first holds only before any entry has started, so even an empty first hand sets a start.
    // After that, the entry restarts only when cards arrive in an empty fan.
    if (first || (wasEmpty && !_params.cards.empty())) _entryStart = Scheduler::instance().nowMs();
    syncLifts();
    if (_onChanged) _onChanged();
}

void PlayerHandFan::setLeaving(std::optional<Card> card) {
    if (card == _leaving) return;
    _leaving = card;
    stateChanged();
}

HandFanMetrics PlayerHandFan::metrics() const {
    return HandFanMetrics::fit(static_cast<int>(_params.cards.size()), _params.maxWidth,
                               _params.cardWidth);
}

QSizeF PlayerHandFan::size() const {
    if (_params.cards.empty()) return {0, 0};
    const HandFanMetrics m = metrics();
    return {m.width(), m.height()};
}

double PlayerHandFan::entryValue() const {
    // Runs from 0 to 1 over kEntryMs, and stays 0 until a start is set.
    if (!_entryStart) return 0;
    return std::clamp(static_cast<double>(Scheduler::instance().nowMs() - *_entryStart) / kEntryMs,
                      0.0, 1.0);
}

double PlayerHandFan::progress(int index) const {
    // Cards start 0.06 apart, capped at 0.48, and each takes 0.52 of the entry. Card 3 starts at
    // 0.18 and is fully placed at 0.70. Any card from index 8 on starts at 0.48 and finishes
    // exactly at 1.
    const double delay = std::min(0.06 * index, 0.48);
    return Ease::outCubic(std::clamp((entryValue() - delay) / 0.52, 0.0, 1.0));
}

bool PlayerHandFan::isLifted(Card card) const {
    return card == _dragging || card == _selected || card == _hovered || card == _leaving;
}

// Eases from the lift's start value to its target over kLiftMs. A card with no lift entry reads 0.
double PlayerHandFan::liftValue(Card card) const {
    const auto found = _lifts.find(card);
    if (found == _lifts.end()) return 0;
    const Lift& lift = found->second;
    const double t = std::clamp(
        static_cast<double>(Scheduler::instance().nowMs() - lift.start) / kLiftMs, 0.0, 1.0);
    return lift.from + (lift.to - lift.from) * Ease::outCubic(t);
}

// Rebuilds the lift map for the current cards only, which drops the cards that left. A lift whose
// target is unchanged keeps its start time. A changed target starts a new lift from the current
// eased value, so a reversal midway carries on from there instead of jumping.
void PlayerHandFan::syncLifts() {
    std::unordered_map<Card, Lift> next;
    for (const Card card : _params.cards) {
        const double target = isLifted(card) ? 1 : 0;
        const auto found = _lifts.find(card);
        if (found != _lifts.end() && found->second.to == target) {
            next[card] = found->second;
        } else {
            next[card] = Lift{liftValue(card), target, Scheduler::instance().nowMs()};
        }
    }
    _lifts = std::move(next);
}

bool PlayerHandFan::entering() const {
    return !_params.cards.empty() && entryValue() < 1;
}

// True while the entry runs, or while any lift with different ends is still within kLiftMs of its
// start.
bool PlayerHandFan::animating() const {
    if (entering()) return true;
    const qint64 t = Scheduler::instance().nowMs();
    return std::any_of(_lifts.begin(), _lifts.end(), [t](const auto& entry) {
        return entry.second.from != entry.second.to && t - entry.second.start < kLiftMs;
    });
}

// Dims only in an interactive hand where some, but not all, cards are legal. An empty legal list
// dims nothing.
bool PlayerHandFan::dimming() const {
    return _params.interactive && !_params.legal.empty() &&
           _params.legal.size() < _params.cards.size();
}

bool PlayerHandFan::isDimmed(Card card) const {
    return dimming() &&
           std::find(_params.legal.begin(), _params.legal.end(), card) == _params.legal.end();
}

// Places the card's bottom centre along the fan, spread from the stack by p, raised 30 and scaled
// up to 8% by the lift v. Unless lifted, it is rotated by the card's angle times p. The last
// translate sets the card's bottom centre at that point, so the box (0, 0, w, 1.4w) maps into
// place.
QTransform PlayerHandFan::placeOf(const HandFanMetrics& m, int i, double p, bool up, double v,
                                  QPointF drag) {
    const double w = m.cardWidth;
    const double left = m.stackLeft() + (i - m.centre()) * m.step * p + drag.x();
    const double bottomY = m.height() - m.bottom(i) + drag.y();
    QTransform t;
    t.translate(left + w / 2, bottomY - 30 * v);
    t.rotateRadians(up ? 0 : m.angle(i) * p);
    t.scale(1 + 0.08 * v, 1 + 0.08 * v);
    t.translate(-w / 2, -1.4 * w);
    return t;
}

std::vector<PlayerHandFan::Placement> PlayerHandFan::placements() const {
    // Lifted cards are appended after the resting ones, so they paint on top and cardAt finds them
    // first.
    std::vector<Placement> resting;
    std::vector<Placement> lifted;
    if (_params.cards.empty()) return resting;
    const HandFanMetrics m = metrics();
    // While the leaving card is still in the hand, every other card is dimmed.
    const bool waiting = _leaving && contains(*_leaving);
    for (int i = 0; i < static_cast<int>(_params.cards.size()); ++i) {
        const Card card = _params.cards[i];
        const double p = progress(i);
        const bool isUp = isLifted(card);
        const QPointF drag = card == _dragging ? _drag : QPointF();
        const double v = liftValue(card);
        const QTransform t = placeOf(m, i, p, isUp, v, drag);
        const bool dimmed = isDimmed(card) || (waiting && card != *_leaving);
        // still marks a card that has fully entered, is not mid-lift and is not dragged. paint
        // passes it to CardVeil as the resting flag.
        const bool still = p == 1 && (v == 0 || v == 1) && drag.isNull();
        Placement placement{i, card, t, p, isUp, dimmed, still};
        (isUp ? lifted : resting).push_back(placement);
    }
    resting.insert(resting.end(), lifted.begin(), lifted.end());
    return resting;
}

void PlayerHandFan::paint(QPainter& painter) const {
    const double w = metrics().cardWidth;
    if (w <= 0) return;
    const QRectF box(0, 0, w, 1.4 * w);
    for (const Placement& placement : placements()) {
        if (placement.opacity <= 0) continue;
        painter.save();
        painter.setTransform(placement.transform, true);
        painter.setOpacity(painter.opacity() * placement.opacity);
        if (placement.lifted) CardShell::paintGlow(painter, box, _glow);
        CardFace(placement.card).paint(painter, box);
        // A card lifting or lowering is veiled at a new scale each frame: those veils are filled,
        // so that they do not push the resting cards' veils out of their cache.
        if (placement.dimmed)
            CardVeil::paint(painter, box, withOpacity(_dim, kDimVeil), placement.resting);
        painter.restore();
    }
}

// Lists each card at its current width and angle. For an interactive hand of two or more, it also
// lists the places the card would take in a fan one card smaller. first and last are the lowest
// and highest undimmed indexes. Example: 5 cards with indexes 1 and 3 legal add cards 0..2 at
// their own index and cards 2..4 at the index before.
std::vector<PlayerHandFan::CardPlace> PlayerHandFan::placesAhead() const {
    const int n = static_cast<int>(_params.cards.size());
    const HandFanMetrics m = metrics();
    std::vector<CardPlace> places;
    for (int i = 0; i < n; ++i) places.push_back({_params.cards[i], m.cardWidth, m.angle(i)});
    if (!_params.interactive || n < 2) return places;
    // The cards before the one played keep their places, those after it move one place left.
    int first = n;
    int last = -1;
    for (int k = 0; k < n; ++k) {
        if (isDimmed(_params.cards[k])) continue;
        first = std::min(first, k);
        last = k;
    }
    const HandFanMetrics next = HandFanMetrics::fit(n - 1, _params.maxWidth, _params.cardWidth);
    for (int i = 0; i < n; ++i) {
        const Card card = _params.cards[i];
        if (last > i) places.push_back({card, next.cardWidth, next.angle(i)});
        if (first < i) places.push_back({card, next.cardWidth, next.angle(i - 1)});
    }
    return places;
}

void PlayerHandFan::prepareVeils(const QTransform& toTable, const QTransform& device) const {
    const HandFanMetrics m = metrics();
    const QRectF box(0, 0, m.cardWidth, 1.4 * m.cardWidth);
    // Composed as a paint composes them, so that the veils land on the same keys.
    for (int i = 0; i < static_cast<int>(_params.cards.size()); ++i) {
        CardVeil::prepare(placeOf(m, i, 1, false, 0, {}) * toTable * device, box,
                          withOpacity(_dim, kDimVeil));
    }
}

QRectF PlayerHandFan::bounds() const {
    const double w = metrics().cardWidth;
    if (w <= 0) return {};
    // A card's drop shadow reaches 0.19 of its width and 3 px, a lifted card's glow 29 px, at
    // any pixel ratio; a turned copy's soft edge one more.
    const double reach = std::max(0.2 * w + 3, 29.0) + 1;
    const QRectF card = QRectF(0, 0, w, 1.4 * w).adjusted(-reach, -reach, reach, reach);
    QRectF all;
    for (const Placement& placement : placements()) all |= placement.transform.mapRect(card);
    return all;
}

std::optional<int> PlayerHandFan::cardAt(QPointF pos) const {
    const double w = metrics().cardWidth;
    const QRectF box(0, 0, w, 1.4 * w);
    const auto order = placements();
    // Searches from the last placement, the topmost painted, so overlapping cards resolve to the
    // visible one. Transforms that cannot be inverted are skipped.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        bool invertible = false;
        const QPointF local = it->transform.inverted(&invertible).map(pos);
        if (invertible && box.contains(local)) return it->index;
    }
    return std::nullopt;
}

void PlayerHandFan::stateChanged() {
    syncLifts();
    if (_onChanged) _onChanged();
}

void PlayerHandFan::select(std::optional<Card> card) {
    _selected = card;
    stateChanged();
}

void PlayerHandFan::play(Card card) {
    _selected.reset();
    stateChanged();
    // The card stays until the caller sends a new hand.
    if (_params.onPlay) _params.onPlay(card);
}

void PlayerHandFan::mousePress(QPointF pos) {
    const auto index = cardAt(pos);
    // Only records the press; state changes wait for a move or a release.
    _pressed = index ? std::optional(_params.cards[*index]) : std::nullopt;
    _pressPos = pos;
}

void PlayerHandFan::mouseMove(QPointF pos, bool buttonDown) {
    if (buttonDown && _pressed) {
        if (!_dragging) {
            // A drag begins only once the pointer has moved the platform's drag distance, measured
            // as a Manhattan length. A smaller move still ends as a click.
            if ((pos - _pressPos).manhattanLength() < QApplication::startDragDistance()) return;
            _dragging = _pressed;
        }
        _drag = pos - _pressPos;
        stateChanged();
        return;
    }
    // A move with the button down but no card pressed changes neither hover nor drag.
    if (buttonDown) return;
    const auto index = cardAt(pos);
    const std::optional<Card> over = index ? std::optional(_params.cards[*index]) : std::nullopt;
    if (over == _hovered) return;
    _hovered = over;
    stateChanged();
}

void PlayerHandFan::mouseRelease(QPointF pos) {
    Q_UNUSED(pos);
    const auto pressed = _pressed;
    _pressed.reset();
    if (_dragging) {
        const Card card = *_dragging;
        // Plays only in an interactive hand, and only when the drop is more than 0.7 card widths
        // above the press (y grows downward). Example: with a card width of 80, that means over 56
        // upward. Otherwise the card eases back.
        const bool played = _params.interactive && -_drag.y() > 0.7 * metrics().cardWidth;
        _dragging.reset();
        _drag = {};
        if (played) {
            play(card);
        } else {
            stateChanged();
        }
        return;
    }
    // A click plays the pressed card in an interactive hand; in any other hand it toggles the
    // card's selection.
    if (!pressed) return;
    if (_params.interactive) {
        play(*pressed);
    } else {
        select(_selected == pressed ? std::nullopt : pressed);
    }
}

void PlayerHandFan::mouseLeave() {
    if (!_hovered) return;
    _hovered.reset();
    stateChanged();
}

bool PlayerHandFan::keyPress(const QKeyEvent& event) {
    // Returns whether the key was used, so the caller can pass unused keys on.
    if (event.type() != QEvent::KeyPress || _params.cards.empty()) return false;
    const auto& cards = _params.cards;
    const int count = static_cast<int>(cards.size());
    switch (event.key()) {
        case Qt::Key_Escape:
            if (!_selected) return false;
            select(std::nullopt);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int delta = event.key() == Qt::Key_Left ? -1 : 1;
            int index = 0;
            if (!_selected) {
                // With no selection, Left starts from the last card and Right from the first. With
                // one, the selection moves by one and stops at either end.
                index = delta < 0 ? count - 1 : 0;
            } else {
                const auto at = std::find(cards.begin(), cards.end(), *_selected) - cards.begin();
                index = std::clamp(static_cast<int>(at) + delta, 0, count - 1);
            }
            select(cards[index]);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Enter, Return and Space play the selected card only in an interactive hand.
            if (!_params.interactive || !_selected) return false;
            play(*_selected);
            return true;
        default:
            break;
    }
    const int digit = digitOf(event);
    // Digit d plays the card at position d, so 3 plays the third card. A digit beyond the hand's
    // size is left unused.
    if (digit == 0 || !_params.interactive || digit > count) return false;
    play(cards[digit - 1]);
    return true;
}

QString PlayerHandFan::accessibleLabel(int index, const AppLocalizations& l10n) const {
    const Card card = _params.cards.at(index);
    // Uses the card-name callback when one is set, otherwise the raw card code. Dimmed cards get
    // the localized irregular mark.
    const QString name = _cardName ? _cardName(l10n, card) : QString::fromStdString(card.code());
    if (!isDimmed(card)) return name;
    return tr2(l10n, u"{card} — irrégulière", u"{card} — مخالفة")
        .replace(QStringLiteral("{card}"), name);
}

}  // namespace vorlen
