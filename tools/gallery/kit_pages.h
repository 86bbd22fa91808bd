#pragma once

#include <vector>

#include "app/ui/kit/pickers.h"
#include "app/ui/kit/state_view.h"
#include "tools/gallery/gallery.h"

class QWidget;

namespace vorlen::gallery {

// Pages that show the kit's pieces as screens use them.
QWidget* inputsPage();
QWidget* listPage();
QWidget* statePage(StateView::State state);
QWidget* picturesPage();
// The kit's pieces in their other states, one entry each.
void addKitPages(std::vector<Entry>& list);
// A few countries for the pick-list sheet.
std::vector<PickItem> sampleCountries();

}  // namespace vorlen::gallery
