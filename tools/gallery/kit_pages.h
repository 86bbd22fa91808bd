#pragma once

#include <QUrl>

#include <vector>

#include "app/ui/kit/pickers.h"
#include "app/ui/kit/state_view.h"
#include "tools/gallery/gallery.h"

class QWidget;

namespace vorlen::gallery {

// Pages that show the kit's pieces as screens use them.
QWidget* kitPage();
QWidget* samplePage();
QWidget* sheetContent();
QWidget* tableSample();
QWidget* inputsPage();
QWidget* fieldsPage();
QWidget* buttonsPage();
QWidget* listPage();
QWidget* statePage(StateView::State state);
QWidget* picturesPage();
// A few countries for the pick-list sheet.
std::vector<PickItem> sampleCountries();
// A picture as PNG bytes in a data address, or bytes that are no picture.
QUrl dataUrl(bool valid);

// The kit's pieces in each of their states, one entry each, also seen at an offset.
void addKitPages(std::vector<Entry>& list);

}  // namespace vorlen::gallery
