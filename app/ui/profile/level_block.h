#pragma once

#include <QWidget>

namespace vorlen {

// The player's level: "Niveau" and the number, the experience still needed at the far end,
// and a rounded bar of the progress within the level.
class LevelBlock : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBar = 7;

    explicit LevelBlock(QWidget* parent = nullptr);
    void set(qint64 level, qint64 xpToNext, double progress);
    // The filled share of the bar: the progress clamped to 0..1.
    static double fill(double progress);
    QRectF barRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 _level = 0;
    qint64 _xpToNext = 0;
    double _progress = 0;
};

}  // namespace vorlen
