#include "app/ui/kit/secondary_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/kit/list_view.h"
#include "app/ui/kit/simple_top_bar.h"

namespace vorlen {

SecondaryPage::SecondaryPage(QWidget* parent)
    : PageBackground(parent), _bar(new SimpleTopBar), _list(new ListView) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_bar);
    auto* centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    _list->setMaximumWidth(kMaxListWidth);
    _list->setRefreshable(false);
    // Once the list is at its widest, the two stretches share what is left.
    centred->addStretch(0);
    centred->addWidget(_list, 1);
    centred->addStretch(0);
    column->addLayout(centred, 1);
}

}  // namespace vorlen
