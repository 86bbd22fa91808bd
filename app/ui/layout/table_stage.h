#pragma once

#include <QColor>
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
    // The lit background with the stage's shadow for one size, pixel ratio and palette, kept
    // as bitmaps of the parts the table leaves uncovered.
    struct Backdrop {
        QSize size;
        double ratio = 1;
        QColor background, surface, shadow;
        std::vector<std::pair<QRect, QImage>> parts;
        bool fits(const Backdrop& other) const;
    };
    Backdrop wantedBackdrop() const;
    static QImage paintPart(const Backdrop& backdrop, const QRect& part);
    const Backdrop& backdrop();

    QWidget* _frame;  // the child's own stage, clipping it
    QWidget* _child;
    Backdrop _backdrop;
    // A stage about to show has its parts made on threads of their own, each part on one,
    // from the size it takes before the window maps: its first paint only copies them.
    struct Making {
        Backdrop backdrop;
        std::vector<std::future<QImage>> parts;
    };
    std::optional<Making> _making;
};

}  // namespace vorlen
