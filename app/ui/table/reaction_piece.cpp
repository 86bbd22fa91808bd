/*
 * Keeps one reaction button alive while the piece's place is shown, lays it out in that place, and
 * passes painting, hit tests, activation and accessibility on to it. paint, area, look, hit and
 * report use _button without a check, so they rely on sync having made it. Activation either
 * toggles the picker or sends the chosen emoji through inputs().onReact and then closes the
 * picker.
 */
#include "app/ui/table/reaction_piece.h"

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {

// Dropping the button while hidden means the next shown sync builds a new one, and button() is
// null meanwhile.
void ReactionPiece::sync(qint64) {
    if (!place().shown) {
        _button.reset();
        return;
    }
    if (!_button) _button = std::make_unique<ReactionButton>();
    _button->layout(place().rect);
}

void ReactionPiece::paint(QPainter& painter, qint64) {
    _button->paint(painter, theme());
}

std::optional<QRegion> ReactionPiece::area(qint64) const {
    // The repaint area is the button's box, joined by the picker's box while it is open, widened
    // by 28 for the shadows.
    QRectF box = _button->buttonRect();
    if (_button->isOpen()) box |= _button->picker().rect();
    // Both cast a shadow.
    return areaAround(box, 28);
}

QString ReactionPiece::look(qint64) const {
    // The key is the theme name followed by "1" while the picker is open or "0" while closed, so
    // opening or closing changes the look.
    return theme().name + QString::number(_button->isOpen());
}

std::optional<TableHit> ReactionPiece::hit(QPointF pos) const {
    if (!_button->contains(pos)) return std::nullopt;
    // Any point inside the button's own box is the button part; any other point that contains()
    // accepts is on the picker.
    return TableHit{row(), _button->buttonRect().contains(pos) ? buttonPart : pickerPart};
}

void ReactionPiece::activate(const TableHit& hit, QPointF pos) {
    if (hit.part == buttonPart) {
        _button->toggle();
    } else if (const auto emoji = _button->emojiAt(pos)) {
        react(*emoji);
    }
}

void ReactionPiece::react(const QString& emoji) {
    if (inputs().onReact) inputs().onReact(emoji);
    // The reaction may have rebuilt the table without the button.
    if (_button) _button->close();
}

void ReactionPiece::report(std::vector<TableAccessItem>& items) {
    items.push_back({tr2(l10n(), u"Réactions", u"تفاعلات"), QAccessible::Button,
                     _button->buttonRect(), true, [this] {
                         if (_button) _button->toggle();
                     }});
    // Emoji items are listed only while the picker is open; index k matches the picker's itemRect.
    if (!_button->isOpen()) return;
    const auto& emojis = ReactionPicker::emojis();
    for (size_t k = 0; k < emojis.size(); ++k) {
        const QString emoji = emojis[k];
        items.push_back({emoji, QAccessible::Button, _button->picker().itemRect(int(k)), true,
                         [this, emoji] { react(emoji); }});
    }
}

}  // namespace vorlen
