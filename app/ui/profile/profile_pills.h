#pragma once

#include <QWidget>

namespace vorlen {

// The gold "VIP" capsule of members, with its premium badge.
class VipPill : public QWidget {
    Q_OBJECT
public:
    explicit VipPill(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A value over its label in a rounded box; the accented one is gold.
class StatPill : public QWidget {
    Q_OBJECT
public:
    explicit StatPill(bool accent = false, QWidget* parent = nullptr);
    void set(const QString& value, const QString& label);
    const QString& value() const { return _value; }
    const QString& label() const { return _label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _accent;
    QString _value;
    QString _label;
};

}  // namespace vorlen
