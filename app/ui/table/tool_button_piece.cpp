/*
 * Each tool button paints its round look through a layer cache keyed by its pressed state and
 * theme, and gives its label to tips and accessibility. The concrete buttons only supply the
 * button() description and what press() does. A pointer activation and an accessibility action
 * both end in press().
 */
#include "app/ui/table/tool_button_piece.h"

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/table/table_canvas.h"

namespace vorlen {

// Pressed only while the table's current press sits on this piece's row; with no press at all the
// button is not pressed.
bool ToolButtonPiece::pressed() const {
    const auto& press = table().pressed();
    return press && press->row == row();
}

void ToolButtonPiece::paint(QPainter& painter, qint64) {
    const QRectF box = place().rect;
    const bool down = pressed();
    // The cached bitmap is made again only when the pressed state or the theme name changes; the
    // painting lambda captures the look, box, theme and state by value.
    const QString key = QStringLiteral("%1|%2").arg(down).arg(theme().name);
    table().drawLayer(_layer, painter, box, 2, key,
                      [look = button(), box, theme = theme(), down](QPainter& p) {
                          look.paint(p, box, theme, down);
                      });
}

std::optional<QRegion> ToolButtonPiece::area(qint64) const {
    return areaAround(place().rect, 2);
}

// The locale name is part of the look because button() builds its label from l10n().
QString ToolButtonPiece::look(qint64) const {
    return QStringLiteral("%1|%2|%3").arg(pressed()).arg(theme().name).arg(l10n().localeName());
}

std::optional<TableHit> ToolButtonPiece::hit(QPointF pos) const {
    return hitIf(place().rect.contains(pos));
}

void ToolButtonPiece::activate(const TableHit&, QPointF) {
    press();
}

void ToolButtonPiece::report(std::vector<TableAccessItem>& items) {
    // The item is enabled and its action presses the button as a click would; the lambda holds
    // this, so the item must not outlive the piece.
    items.push_back({button().label, QAccessible::Button, place().rect, true, [this] { press(); }});
}

QString ToolButtonPiece::tip(const TableHit&) const {
    return button().label;
}

void LeaveButtonPiece::report(std::vector<TableAccessItem>& items) {
    ToolButtonPiece::report(items);
    // This works because the base report always pushes exactly one item, which is therefore the
    // last one.
    items.back().tabGroup = TableAccessItem::TabGroup::leave;
}

TableToolButton LeaveButtonPiece::button() const {
    return {Icon::logout, tr2(l10n(), u"Quitter la partie", u"خروج من اللعبة"), true};
}

void LeaveButtonPiece::press() {
    table().leave();
}

TableToolButton ChatButtonPiece::button() const {
    return {Icon::chatBubble, tr2(l10n(), u"Messages", u"الرسائل"), false};
}

void ChatButtonPiece::press() {
    // The chat callback is optional; with none set, a press does nothing.
    if (inputs().onOpenChat) inputs().onOpenChat();
}

}  // namespace vorlen
