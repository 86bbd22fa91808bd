#pragma once

#include <QWidget>

#include "app/ui/kit/paint.h"

namespace vorlen {

// Frames the game table: when the window is larger than the stage, the table is laid out in a
// centred portrait rectangle of the stage's size, over a lit background and with a shadow;
// otherwise it fills the window. The table sees the rectangle as its whole window. The shadow is
// made on a worker thread: the first frame goes without it and it follows.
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
    // The shadow's picture for the stage rectangle it was made for.
    struct StageShadow {
        ShadowPicture picture;
        QRect stage;
        QColor color;
    };
    Shadow shadowOf(const QRect& stage) const;
    void makeShadow(const QRect& stage, const Shadow& shadow);

    QWidget* _frame;  // the child's own stage, clipping it
    QWidget* _child;
    StageShadow _shadow;
    bool _makingShadow = false;
};

}  // namespace vorlen
