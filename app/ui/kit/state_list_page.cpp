#include "app/ui/kit/state_list_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/kit/list_view.h"
#include "app/ui/kit/secondary_page.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_view.h"

namespace vorlen {

StateListPage::StateListPage(QWidget* trailing, QWidget* parent)
    : PageBackground(parent),
      _bar(new SimpleTopBar({}, trailing)),
      _list(new ListView),
      _body(new StateView(_list)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_bar);
    auto* centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    _body->setMaximumWidth(SecondaryPage::kMaxListWidth);
    centred->addStretch(0);
    centred->addWidget(_body, 1);
    centred->addStretch(0);
    column->addLayout(centred, 1);
}

}  // namespace vorlen
