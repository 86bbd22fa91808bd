#pragma once

#include <vector>

#include "app/ui/kit/pickers.h"
#include "app/ui/kit/state_view.h"

class QWidget;

namespace vorlen::gallery {

// Pages that show the kit's pieces as screens use them.
QWidget* inputsPage();
QWidget* listPage();
QWidget* statePage(StateView::State state);
QWidget* picturesPage();
// A few countries for the pick-list sheet.
std::vector<PickItem> sampleCountries();

}  // namespace vorlen::gallery
