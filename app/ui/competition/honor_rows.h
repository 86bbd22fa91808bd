#pragma once

#include <QString>

#include "app/net/account/honors_board.h"

class QColor;
class QWidget;

namespace vorlen {

// "{value} {unit}"
QString honorScore(const HonorRow& row, const QString& unit);
// The leader of a category: large avatar, titled badge, name and score.
QWidget* honorChampion(const HonorCategoryBoard& category, const QColor& gold);
// A small tile of a category's leader for the strip under the champion.
QWidget* honorTile(const HonorCategoryBoard& category);
// A category of the full board, in pieces that make one box when laid one under the other: its
// head (badge and label), then a row per entry, the last one closing the box.
QWidget* honorCategoryHead(const HonorCategoryBoard& category);
QWidget* honorEntry(const HonorRow& entry, const QString& unit, const QColor& gold, bool last);

}  // namespace vorlen
