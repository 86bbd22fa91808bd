#pragma once

#include <QList>
#include <QWidget>

#include "app/net/account/honors_board.h"

class QVBoxLayout;

namespace vorlen {

// The categories of a board that have entries, in the board's order.
QList<HonorCategoryBoard> liveCategories(const HonorsBoard& board);

// The week's honour board on the home screen: the champion of the first category with
// entries, a strip of the other leaders and a button to the full board. A board without
// entries takes no space at all.
class HonorBoardSection final : public QWidget {
    Q_OBJECT
public:
    explicit HonorBoardSection(QWidget* parent = nullptr);

    void setBoard(const HonorsBoard& board);
    const HonorsBoard& board() const { return _board; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    HonorsBoard _board;
    QWidget* _content = nullptr;
};

}  // namespace vorlen
