#include "app/ui/kit/state_list_page.h"

#include "app/ui/kit/list_view.h"
#include "app/ui/kit/page_column.h"
#include "app/ui/kit/secondary_page.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_view.h"

namespace vorlen {

// Builds a page whose list loads: the list sits inside a StateView that owns it, and the view, not
// the list, is centred under the bar.
StateListPage::StateListPage(QWidget* trailing, QWidget* parent)
    : PageBackground(parent),
      _bar(new SimpleTopBar({}, trailing)),
      _list(new ListView),
      _body(new StateView(_list)) {
    barOverCentredBody(this, _bar, _body, SecondaryPage::kMaxListWidth);
}

}  // namespace vorlen
