#pragma once

#include <QAccessible>
#include <QRectF>
#include <QString>

#include <functional>

namespace vorlen {

// One piece of the painted table as assistive technology sees it: the table is one canvas, so
// its buttons, cards and banners are reported as children of it.
struct TableAccessItem {
    QString name;
    QAccessible::Role role = QAccessible::Button;
    QRectF rect;  // in table coordinates
    bool enabled = true;
    std::function<void()> press;  // empty for texts
    // Reached with Tab; the hand's cards are reached with the arrows and digits instead.
    bool tabStop = true;
    // Tab reaches the hand first, then the play's own controls, the others in reading order,
    // and the way out of the match last: a first Tab and Enter must not throw the match away.
    enum class TabGroup { hand, play, other, leave };
    TabGroup tabGroup = TabGroup::other;
};

// Makes Qt's accessibility ask the table for its pieces. Called once by every table.
void installTableAccessibility();

}  // namespace vorlen
