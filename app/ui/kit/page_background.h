#pragma once

#include <QWidget>

namespace vorlen {

// The background of a page: the palette's page colour under a vertical gradient from
// backgroundTop to backgroundBottom.
class PageBackground : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorlen
