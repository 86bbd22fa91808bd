#include "app/ui/kit/page_column.h"

#include <QVBoxLayout>

#include "app/ui/kit/page_background.h"

namespace vorlen {

QVBoxLayout* pageColumn(QWidget* screen) {
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new PageBackground;
    outer->addWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

}  // namespace vorlen
