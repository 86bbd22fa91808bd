#pragma once

#include "app/ui/kit/page_background.h"

namespace vorlen {

class ListView;
class SimpleTopBar;
class StateView;

// The frame of a secondary page whose list loads: the top bar (with an optional trailing
// widget) over a StateView whose content is one scrolling list, at most
// SecondaryPage::kMaxListWidth wide and centred on wide windows.
class StateListPage : public PageBackground {
    Q_OBJECT
public:
    explicit StateListPage(QWidget* trailing = nullptr, QWidget* parent = nullptr);

    SimpleTopBar* topBar() const { return _bar; }
    StateView* body() const { return _body; }
    ListView* list() const { return _list; }

private:
    SimpleTopBar* _bar;
    ListView* _list;
    StateView* _body;
};

}  // namespace vorlen
