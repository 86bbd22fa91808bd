#pragma once

#include <QWidget>

namespace vorlen {

// Frames the game table: when the window is larger than the stage, the table is laid out in a
// centred portrait rectangle of the stage's size, over a lit background and with a shadow;
// otherwise it fills the window. The table sees the rectangle as its whole window.
class TableStage : public QWidget {
    Q_OBJECT
public:
    explicit TableStage(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return _child; }
    // The rectangle the table is drawn in.
    QRect stageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _frame;  // the child's own stage, clipping it
    QWidget* _child;
};

}  // namespace vorlen
