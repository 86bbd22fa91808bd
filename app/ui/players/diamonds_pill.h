#pragma once

#include <QColor>
#include <QWidget>

namespace vorlen {

// The colour of diamonds wherever a balance is drawn.
inline const QColor kDiamondColor(0x5B, 0xC6, 0xF0);

// A diamond balance in a light blue capsule: the diamond, then the number, left to right in
// both languages. The home bar's purse and the profile header show it. A balance not checked
// (not read since a change whose answer was lost) has a muted number.
class DiamondsPill : public QWidget {
    Q_OBJECT
public:
    explicit DiamondsPill(QWidget* parent = nullptr);
    void setBalance(qint64 balance, bool checked = true);
    qint64 balance() const { return _balance; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 _balance = 0;
    bool _checked = true;
};

}  // namespace vorlen
