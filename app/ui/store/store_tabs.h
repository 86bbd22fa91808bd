#pragma once

#include <QAbstractButton>
#include <QList>

#include "app/ui/kit/icons.h"
#include "app/ui/kit/motion.h"

class QHBoxLayout;

namespace vorlen {

// One chip of the store's tab strip: icon and label centred; gold when selected (and then
// inert), else the surface with an outline. Fill and border change over 150 ms.
class StoreTabChip : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qint64 kTransitionMs = 150;

    StoreTabChip(Icon icon, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool selected() const { return _selected; }
    Icon icon() const { return _icon; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon _icon;
    bool _selected = false;
    Animation _fade;
    qreal _from = 0;
};

// The row of chips, all of equal width and 8 apart.
class StoreTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit StoreTabStrip(QWidget* parent = nullptr);

    // Replaces the chips; `selected` is the index shown as selected.
    void setTabs(const QList<QPair<Icon, QString>>& tabs, int selected);
    int count() const { return int(_chips.size()); }
    StoreTabChip* chip(int index) const { return _chips.value(index); }

Q_SIGNALS:
    void picked(int index);

private:
    QHBoxLayout* _row;
    QList<StoreTabChip*> _chips;
};

}  // namespace vorlen
