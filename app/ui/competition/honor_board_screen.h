#pragma once

#include "app/net/account/honors_board.h"
#include "app/ui/kit/screen.h"

class QBoxLayout;
class QLayout;

namespace vorlen {

class ListView;
class Panel;
class Paragraph;
class SimpleTopBar;

// The whole honour board of the week: every category with entries and its ranked players.
class HonorBoardScreen final : public Screen {
    Q_OBJECT
public:
    HonorBoardScreen(const AppScope& scope, HonorsBoard board, QWidget* parent = nullptr);

    ListView* list() const { return _list; }
    Paragraph* emptyText() const { return _empty; }

protected:
    void sync() override;
    void paintEvent(QPaintEvent* event) override;

private:
    HonorsBoard _board;
    SimpleTopBar* _top;
    ListView* _list;
    Paragraph* _empty;
    QBoxLayout* _column;
    QLayout* _listRow;
};

}  // namespace vorlen
