/*
 * Builds the secondary page frame: the top bar over a non-refreshable list, centred and capped at
 * kMaxListWidth.
 */
#include "app/ui/kit/secondary_page.h"

#include "app/ui/kit/list_view.h"
#include "app/ui/kit/page_column.h"
#include "app/ui/kit/simple_top_bar.h"

namespace vorlen {

SecondaryPage::SecondaryPage(QWidget* parent)
    : PageBackground(parent), _bar(new SimpleTopBar), _list(new ListView) {
    _list->setRefreshable(false);
    barOverCentredBody(this, _bar, _list, kMaxListWidth);
}

}  // namespace vorlen
