/*
 * Places one tile per category at a fixed slot in a wide row inside a sideways scroll area. Each
 * tile is created only when its slot comes within one viewport width of the visible part.
 * makeShown does this work. It runs on every scroll step and on the row's resize and show events.
 * It creates the missing tiles in range and moves every tile already made to its slot. _tiles
 * holds one slot per category, null until that tile is made, and this code never removes a tile.
 */
#include "app/ui/competition/honor_strip.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>

#include "app/ui/competition/honor_rows.h"
#include "app/ui/kit/page_column.h"

namespace vorlen {

// _tiles is sized from _categories after the move, which works because _categories is declared
// before _tiles.
HonorStrip::HonorStrip(QList<HonorCategoryBoard> categories, QWidget* parent)
    : QScrollArea(parent),
      _categories(std::move(categories)),
      _row(new QWidget),
      _tiles(_categories.size(), nullptr) {
    setObjectName(QStringLiteral("honor.strip"));
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const qsizetype count = _categories.size();
    // For example, 3 categories give 3 × 132 + 2 × 9 = 414 px, and none gives 0. The row may grow
    // wider, but the tiles stay at their fixed slots.
    _row->setMinimumWidth(int(count * kTileWidth + std::max<qsizetype>(count - 1, 0) * kGap));
    // The row is watched so that tiles are made once it has a real size and is shown, not only
    // when the view scrolls.
    _row->installEventFilter(this);
    setClearContent(this, _row);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &HonorStrip::makeShown);
}

bool HonorStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _row && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        makeShown();
    return QScrollArea::eventFilter(watched, event);
}

QRect HonorStrip::tileRect(qsizetype index) const {
    const QRect leading(int(index * (kTileWidth + kGap)), 0, kTileWidth, _row->height());
    // visualRect mirrors the slot in right-to-left layouts. In a 414 px row, index 0 then covers x
    // 282 to 413 instead of 0 to 131.
    return QStyle::visualRect(layoutDirection(), _row->rect(), leading);
}

void HonorStrip::makeShown() {
    // Nothing is made while the row is hidden; its Show event calls this again.
    if (!_row->isVisible()) return;
    const int reach = viewport()->width();
    // This is the visible part in the row's coordinates, widened by one view width on each side. A
    // 300 px view scrolled to 200 sees 200 to 499, so tiles overlapping -100 to 799 are made.
    const QRect seen(_row->mapFrom(viewport(), QPoint(0, 0)), viewport()->size());
    const QRect wanted = seen.adjusted(-reach, 0, reach, 0);
    for (qsizetype i = 0; i < _categories.size(); ++i) {
        const QRect place = tileRect(i);
        if (!_tiles[i] && place.left() <= wanted.right() && place.right() >= wanted.left()) {
            _tiles[i] = honorTile(_categories[i]);
            _tiles[i]->setParent(_row);
            _tiles[i]->show();
        }
        // Every tile made is placed again on each call, so changes in height or direction move the
        // tiles too.
        if (_tiles[i]) _tiles[i]->setGeometry(place);
    }
}

}  // namespace vorlen
