#pragma once

#include <QWidget>

namespace vorlen {

// Centres its child horizontally at a width of at most 520; the height is the pane's own.
class FormPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 520;

    explicit FormPane(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return _child; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _child;
};

}  // namespace vorlen
