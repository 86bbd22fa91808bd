#pragma once

#include <QWidget>

#include <vector>

#include "app/core/scheduler.h"

namespace vorlen {

// A player's public tag ("#" + tag, always left to right) that copies itself to the clipboard
// on a click and shows a check mark for 1.4 s.
class PlayerTagChip : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kCopiedMs = 1400;

    explicit PlayerTagChip(QString tag, QWidget* parent = nullptr);
    bool copied() const { return _copied; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void copy();
    QString shownText() const { return QStringLiteral("#") + _tag; }

    QString _tag;
    bool _copied = false;
    // One pending reset per copy: the earliest running copy clears the mark.
    std::vector<TimerHandle> _resets;
};

}  // namespace vorlen
