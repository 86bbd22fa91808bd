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
};

// Makes Qt's accessibility ask the table for its pieces. Called once by every table.
void installTableAccessibility();

}  // namespace vorlen
