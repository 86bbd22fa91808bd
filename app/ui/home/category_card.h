#pragma once

#include <QAbstractButton>
#include <QPointer>

#include "app/ui/kit/icons.h"
#include "app/ui/kit/motion.h"

namespace vorlen {

// A game-mode card of the home screen: a round icon badge, a title over a subtitle, an optional
// trailing widget and a chevron towards the end of the line. Primary cards are gold. While
// pressed it shrinks to 0.97 over 120 ms. Announced as a button named by its title.
class CategoryCard : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 18;
    static constexpr qreal kPressedScale = 0.97;

    CategoryCard(Icon icon, bool primary, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    const QString& subtitle() const { return _subtitle; }
    // The widget shown before the chevron; the card keeps it laid out. nullptr removes it.
    void setTrailing(QWidget* trailing);
    QWidget* trailing() const { return _trailing; }
    bool primary() const { return _primary; }
    // The title as drawn at the current width: one line, elided when it cannot fit.
    QString shownTitle() const;
    // Whether the trailing widget stands beside the title (else under the text) at `width`.
    bool trailingBeside(int width) const;
    // The drawn scale: 1 at rest, 0.97 once pressed.
    qreal scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setPressed(bool pressed);
    void placeTrailing();
    qreal badgeSide() const { return _primary ? 56 : 46; }
    // The width of the title and subtitle, with the trailing widget beside them or not.
    qreal textWidth(int width, bool besideTrailing) const;
    qreal textWidth(int width) const;
    qreal titleHeight() const;
    qreal textHeight(int width) const;
    // Where title, subtitle and a trailing widget under them go at the current size.
    QRectF textBlock() const;

    Icon _icon;
    bool _primary;
    QString _subtitle;
    QPointer<QWidget> _trailing;
    bool _pressed = false;
    Animation _press;
};

// The counter of today's online games: an infinity pill during a pass or grace period, else
// "remaining/limit" (red when none is left). Shows nothing without an allowance.
class PlayCounter : public QWidget {
    Q_OBJECT
public:
    explicit PlayCounter(QWidget* parent = nullptr);
    // `unlimited`: a pass or grace end is set.
    void setCount(bool unlimited, qint64 remaining, qint64 limit);
    QString text() const { return _unlimited ? QString() : _text; }
    bool unlimited() const { return _unlimited; }
    bool exhausted() const { return !_unlimited && _remaining == 0; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _unlimited = false;
    qint64 _remaining = 0;
    QString _text;
};

}  // namespace vorlen
