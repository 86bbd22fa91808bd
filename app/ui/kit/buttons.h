#pragma once

#include <QAbstractButton>

#include <optional>

#include "app/ui/kit/icons.h"
#include "app/ui/kit/motion.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

// Whether a press of `button` would act: shown, enabled and not busy. Keyboard paths that press
// a button for the user (Enter in a dialog) ask this first.
bool pressable(const QAbstractButton* button);

// A button that can show it is working: while busy it takes no press, by mouse or key, and a
// held key does not click on release. While busy, paintBusy() draws the turning spinner.
class BusyButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit BusyButton(QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool busy() const { return _busy; }
    // The spinner's side while busy, where a screen sets one; otherwise it follows the height.
    void setSpinnerSide(qreal side);

protected:
    // The spinner centred in `box`: 20 across (drawn `stroke` wide) on a full-size button,
    // smaller and 2 wide on the short ones of list rows, unless its side was set.
    void paintBusy(QPainter& painter, const QRectF& box, const QColor& ink, qreal stroke) const;
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool _busy = false;
    std::optional<qreal> _spinnerSide;
    Animation _spin;
};

// The primary action: a gold (or, for destructive actions, danger) rounded button with a bold
// label, or a small spinner while busy. Busy and disabled buttons take no press, by mouse or key.
class GoldButton : public BusyButton {
    Q_OBJECT
public:
    enum class Tone { Gold, Danger, Violet };

    explicit GoldButton(QWidget* parent = nullptr);
    GoldButton(const QString& text, QWidget* parent = nullptr);

    void setTone(Tone tone);
    // An icon before the label, in the label's colour.
    void setLeadingIcon(Icon icon);
    // The action Enter presses in the dialog or sheet holding this button.
    void setMainAction(bool main) { _main = main; }
    bool mainAction() const { return _main; }
    // A price in diamonds after the label (or alone): a diamond icon in the label's colour and
    // the number, left to right in both directions.
    void setDiamondPrice(std::optional<qint64> price);
    std::optional<qint64> diamondPrice() const { return _price; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Width of the label and the price as painted, with the gap between them.
    qreal contentWidth() const;
    void paintContent(QPainter& painter, const QRectF& box, const QColor& ink) const;

    Tone _tone = Tone::Gold;
    std::optional<Icon> _leadingIcon;
    bool _main = false;
    std::optional<qint64> _price;
};

// The secondary action: a rounded border, an optional leading icon and a label, all in the
// button's ink unless set apart; a small spinner while busy. Busy and disabled buttons take no
// press. With no border width it is a flat row that only shows a tint under the pointer.
class OutlineButton : public BusyButton {
    Q_OBJECT
public:
    explicit OutlineButton(const QString& text = {}, QWidget* parent = nullptr);

    // The label's colour; icon and border follow it unless set themselves.
    void setInk(ThemeColor ink);
    void setIconInk(ThemeColor ink);
    void setBorder(ThemeColor color, qreal width);
    void setRadius(qreal radius);
    void setLeadingIcon(Icon icon);
    // Icon and label at the reading start instead of centred.
    void setAtStart(bool atStart);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor _ink{&VorlenTheme::gold};
    ThemeColor _iconInk;
    ThemeColor _border;
    qreal _borderWidth = 1.4;
    qreal _radius = 14;
    std::optional<Icon> _leadingIcon;
    bool _atStart = false;
};

// A flat text button (dialog actions, links).
class TextButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TextButton(const QString& text = {}, QWidget* parent = nullptr);
    void setColor(ThemeColor color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor _color{&VorlenTheme::gold};
};

// A round icon button with a plain-text tooltip.
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit IconButton(Icon icon, QWidget* parent = nullptr);

    void setGlyph(Icon icon);
    Icon glyph() const { return _icon; }
    void setColor(ThemeColor color);
    // The tooltip and accessible name, shown as plain text.
    void setLabel(const QString& label);
    void setGlyphSize(qreal px);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon _icon;
    ThemeColor _color{&VorlenTheme::textSecondary};
    qreal _glyphSize = 24;
};

// Paints the rotating arc of a busy indicator into `box` at `phase` 0..1.
void paintSpinner(QPainter& painter, const QRectF& box, const QColor& color, qreal phase,
                  qreal stroke);

}  // namespace vorlen
