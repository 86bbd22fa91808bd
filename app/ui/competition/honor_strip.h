#pragma once

#include <QList>
#include <QScrollArea>

#include "app/net/account/honors_board.h"

namespace vorlen {

// The home's row of category leaders: a tile per category, scrolled sideways. Tiles are made as
// they come near the view, so a board of any length costs what is shown.
class HonorStrip final : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kTileWidth = 132;
    static constexpr int kGap = 9;

    explicit HonorStrip(QList<HonorCategoryBoard> categories, QWidget* parent = nullptr);

    qsizetype tileCount() const { return _categories.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the tiles within a view's width on each side of the view, and places every tile made.
    void makeShown();
    QRect tileRect(qsizetype index) const;

    QList<HonorCategoryBoard> _categories;
    QWidget* _row;
    QList<QWidget*> _tiles;
};

}  // namespace vorlen
