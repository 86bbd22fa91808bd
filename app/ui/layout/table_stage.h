#pragma once

#include <QImage>
#include <QWidget>

#include <future>
#include <optional>
#include <vector>

namespace vorlen {

// Frames the game table: when the window is larger than the stage, the table is laid out in a
// centred portrait rectangle of the stage's size, over a lit background and with a shadow;
// otherwise it fills the window. The table sees the rectangle as its whole window.
class TableStage : public QWidget {
    Q_OBJECT
public:
    explicit TableStage(QWidget* child, QWidget* parent = nullptr);
    ~TableStage() override;

    QWidget* child() const { return _child; }
    // The rectangle the table is drawn in.
    QRect stageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void prepareFirstPaint();
    // Whether the backdrop made ahead is there for this paint; waits for what is left of it.
    bool takeEarly();

    QWidget* _frame;  // the child's own stage, clipping it
    QWidget* _child;
    // The backdrop of a stage about to show, made in bands of rows on threads of their own from
    // the size it takes before the window maps, so its first paint only copies it. It is let go
    // after that paint: later paints are rare and draw it straight.
    struct Early {
        QSize size;
        double ratio = 1;
        QString theme;
        QImage image;
        std::vector<std::future<void>> bands;
    };
    std::optional<Early> _early;
};

}  // namespace vorlen
