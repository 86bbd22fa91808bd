#pragma once

#include <QWidget>

#include "app/net/account/honors_board.h"

namespace vorlen {

// The weekly honour board of the home screen. Until its own screen work lands it takes the
// board and shows nothing, as the section does for a board without entries.
class HonorBoardSection final : public QWidget {
    Q_OBJECT
public:
    explicit HonorBoardSection(QWidget* parent = nullptr) : QWidget(parent) { hide(); }
    void setBoard(const HonorsBoard& board) { _board = board; }
    const HonorsBoard& board() const { return _board; }

private:
    HonorsBoard _board;
};

}  // namespace vorlen
