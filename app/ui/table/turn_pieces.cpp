/*
 * Two pieces of the viewer's turn. The bar is rebuilt for each new turn token while its row shows,
 * and it forwards ticks to the optional callback. The cue fades with yourTurn, is announced once
 * as it starts, and is painted from one cached bitmap under the fade opacity.
 */
#include "app/ui/table/turn_pieces.h"

#include "app/core/scheduler.h"
#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {

// The bar.

void TurnBarPiece::sync(qint64 now) {
    // A hidden row drops both the bar and the token, so showing the row again starts a fresh bar
    // even for the same token.
    if (!place().shown) {
        _bar.reset();
        _token.reset();
        return;
    }
    // A live bar with the same token keeps its running countdown.
    if (_bar && _token == view().turnToken) return;
    std::function<void()> onTick;
    if (inputs().onTurnTick) {
        // The wrapper rereads the callback at each tick, so a callback cleared later is not
        // called; no wrapper is made when no callback is set.
        onTick = [this] {
            if (inputs().onTurnTick) inputs().onTurnTick();
        };
    }
    _bar.reset();
    _bar = std::make_unique<TurnBar>(now, std::move(onTick));
    _token = view().turnToken;
}

void TurnBarPiece::paint(QPainter& painter, qint64 now) {
    if (_bar) _bar->paint(painter, place().rect, theme(), now);
}

std::optional<QRegion> TurnBarPiece::area(qint64) const {
    return areaAround(place().rect, 2);
}

// The remaining time is in the key, so each step of the countdown counts as a new picture; -1
// stands for no token or no bar.
QString TurnBarPiece::look(qint64 now) const {
    return QStringLiteral("%1|%2|%3")
        .arg(_token.value_or(-1))
        .arg(_bar ? _bar->remaining(now) : -1)
        .arg(theme().name);
}

bool TurnBarPiece::moving(qint64 now) const {
    return _bar && _bar->animating(now);
}

QRegion TurnBarPiece::motionArea(qint64) const {
    return areaAround(place().rect, 2);
}

// The cue.

void TurnCuePiece::sync(qint64 now) {
    // While the cards are dealt the cue is measured once, to load its font for the first turn.
    if (view().phase == GamePhase::dealing) {
        table().queueAhead([this](const QPainter&) { (void)TurnCue::size(l10n()); });
    }
    if (!place().shown) {
        _cue = TurnCue();
        return;
    }
    // Taken before update(): a start means yourTurn while the cue was not yet visible, so the
    // announcement happens once per turn.
    const bool starts = view().yourTurn && !_cue.visible();
    _cue.update(view().yourTurn, now);
    // The cue is measured only while it is visible; otherwise the size is empty.
    _size = _cue.visible() ? TurnCue::size(l10n()) : QSizeF();
    if (starts) table().announce(TurnCue::text(l10n()));
}

void TurnCuePiece::paint(QPainter& painter, qint64 now) {
    const double opacity = _cue.opacity(now);
    // A fully faded cue draws nothing and leaves the cache untouched.
    if (opacity <= 0) return;
    const QRectF at = box();
    painter.save();
    painter.setOpacity(opacity);
    // Faded as one bitmap, made once for every turn.
    _layer.draw(painter, at, 24, theme().name + l10n().localeName(),
                [&](QPainter& p) { TurnCue::paint(p, at, theme(), l10n()); });
    painter.restore();
}

std::optional<QRegion> TurnCuePiece::area(qint64) const {
    return areaAround(box(), 24);
}

QString TurnCuePiece::look(qint64 now) const {
    return QString::number(_cue.opacity(now)) + theme().name;
}

bool TurnCuePiece::moving(qint64 now) const {
    return _cue.animating(now);
}

QRegion TurnCuePiece::motionArea(qint64) const {
    return areaAround(box(), 24);
}

void TurnCuePiece::report(std::vector<TableAccessItem>& items) {
    // report gets no time, so the scheduler's clock is read; a fully faded cue reports nothing.
    if (_cue.opacity(Scheduler::instance().nowMs()) <= 0) return;
    items.push_back({TurnCue::text(l10n()), QAccessible::StaticText, box(), true, {}});
}

}  // namespace vorlen
