#pragma once

#include <QWidget>

class QPainter;

#include "app/ui/kit/motion.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

// A circular busy indicator.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int size = 28, QWidget* parent = nullptr);
    void setColor(ThemeColor color);
    // A raised disc behind the arc, for a spinner that stands over content (pull to refresh):
    // the text beneath never shows through it.
    void setDisc(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ThemeColor _color{&VorlenTheme::gold};
    bool _disc = false;
    Animation _turn;
};

// Paints an endless progress bar at `phase` 0..1 of its cycle into `box`.
void paintIndeterminateBar(QPainter& painter, const QRectF& box, const QColor& track,
                           const QColor& bar, qreal phase, bool rightToLeft);

// An endless linear progress bar with fully rounded ends: a moving bar over a track.
class IndeterminateBar : public QWidget {
    Q_OBJECT
public:
    explicit IndeterminateBar(QWidget* parent = nullptr);
    void setColors(ThemeColor track, ThemeColor bar);
    bool moving() const { return _cycle.running(); }
    static constexpr qint64 kCycleMs = 1800;

    // The moving segments at `phase` 0..1 of a cycle, as fractions of the width (start, end).
    static QList<QPair<qreal, qreal>> segments(qreal phase);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ThemeColor _track{&VorlenTheme::outline};
    ThemeColor _bar{&VorlenTheme::gold};
    Animation _cycle;
};

}  // namespace vorlen
