#pragma once

#include "app/ui/kit/page_background.h"

namespace vorlen {

class ListView;
class SimpleTopBar;

// The frame of the secondary pages (settings, about, rules): the top bar with its back arrow
// over the page gradient, and one scrolling list below it, at most kMaxListWidth wide and
// centred on wide windows.
class SecondaryPage : public PageBackground {
    Q_OBJECT
public:
    static constexpr int kMaxListWidth = 680;

    explicit SecondaryPage(QWidget* parent = nullptr);

    SimpleTopBar* topBar() const { return _bar; }
    ListView* list() const { return _list; }

private:
    SimpleTopBar* _bar;
    ListView* _list;
};

}  // namespace vorlen
