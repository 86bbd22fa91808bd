/*
 * Shows one child, reparented into the pane, centred and at most kMaxWidth wide. Its size hint and
 * height-for-width are reported at that capped width.
 */
#include "app/ui/layout/form_pane.h"

namespace vorlen {

FormPane::FormPane(QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
    _child->setParent(this);
}

QSize FormPane::sizeHint() const {
    const QSize hint = _child->sizeHint();
    return {qMin(hint.width(), kMaxWidth), hint.height()};
}

bool FormPane::hasHeightForWidth() const {
    return _child->hasHeightForWidth();
}

int FormPane::heightForWidth(int width) const {
    return _child->heightForWidth(qMin(width, kMaxWidth));
}

void FormPane::resizeEvent(QResizeEvent* event) {
    const int width = qMin(this->width(), kMaxWidth);
    // The left offset is half the width left over, and the child always takes the pane's full
    // height.
    _child->setGeometry((this->width() - width) / 2, 0, width, height());
    QWidget::resizeEvent(event);
}

}  // namespace vorlen
