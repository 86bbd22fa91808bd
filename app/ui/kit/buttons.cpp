/*
 * Buttons that share one theme, drawn by hand with QPainter. BusyButton is the base of GoldButton
 * and OutlineButton: setBusy starts a looping animation whose ticks repaint, swaps the label for a
 * spinner drawn by paintSpinner, and blocks both mouse hits and keys until cleared. Every
 * paintEvent resolves its colours from the widget's theme and passes them through legibleOn, so
 * pale palette colours are shifted until they reach a set contrast with the ground they sit on.
 * Size hints follow the label and any icon or price, so each setter that changes those calls
 * updateGeometry as well as update.
 */
#include "app/ui/kit/buttons.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

#include "app/ui/kit/contrast.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/kept_text.h"
#include "app/ui/kit/text_measures.h"

namespace vorlen {

namespace {

// One full turn of the spinner's phase takes this long; setBusy loops the animation at this
// period.
constexpr qint64 kSpinPeriodMs = 1000;
// Side of GoldButton's leading icon; the label follows it after a fixed gap of 8.
constexpr int kLeadingIcon = 20;
constexpr qreal kOutlineIcon = 18;
// OutlineButton's icon and label sit kOutlinePad in from each edge, with kOutlineGap between them.
constexpr qreal kOutlineGap = 8;
constexpr qreal kOutlinePad = 16;
// Gap between a GoldButton's label and its price group, left out when the label is empty.
constexpr qreal kPriceGap = 6;
// The least contrast of a text button's text with the surface under it.
constexpr double kTextButtonContrast = 3.5;
// The least contrast of a disabled button's fill with the page.
constexpr double kDisabledFill = 1.45;
// The least contrast of the white label with a violet or danger fill.
constexpr double kLabelContrast = 4.5;

}  // namespace

void paintSpinner(QPainter& painter, const QRectF& box, const QColor& color, qreal phase,
                  qreal stroke) {
    // The save/restore pair keeps the pen and antialiasing from leaking into the caller's later
    // drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Inset by half the stroke so the thick arc stays inside box instead of being clipped at its
    // edges.
    const QRectF ring = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    // An arc that grows and shrinks while it turns.
    const qreal sweep = 40 + 220 * (0.5 - 0.5 * std::cos(phase * 2 * M_PI));
    // Qt arc angles are in sixteenths of a degree, counted counter-clockwise from three o'clock;
    // 90 starts at twelve and subtracting phase·720 turns the start clockwise twice per phase
    // cycle. The sweep runs from 40° at phase 0 to 260° at 0.5 and back to 40° at 1.
    const int start = int((90 - phase * 720) * 16);
    // A negative span draws clockwise from the start angle.
    painter.drawArc(ring, start, -int(sweep * 16));
    painter.restore();
}

bool pressable(const QAbstractButton* button) {
    // Only BusyButtons can be busy; for any other button the cast below yields null and visible
    // plus enabled is enough.
    if (!button || !button->isVisible() || !button->isEnabled()) return false;
    const auto* working = qobject_cast<const BusyButton*>(button);
    return !working || !working->busy();
}

// Each tick of the spinner animation only schedules a repaint; paintBusy reads the current value
// when painting.
BusyButton::BusyButton(QWidget* parent) : QAbstractButton(parent), _spin([this] { update(); }) {}

void BusyButton::setBusy(bool busy) {
    // Repeating the same state returns early, so the spinner loop is not restarted.
    if (busy == _busy) return;
    _busy = busy;
    if (busy) {
        setDown(false);  // a key held down when the work began does not click on release
        _spin.loop(kSpinPeriodMs);
    } else {
        _spin.stop();
    }
    update();
}

void BusyButton::paintBusy(QPainter& painter, const QRectF& box, const QColor& ink,
                           qreal stroke) const {
    // The default side is 44% of the box height, capped at 20: a 52-high button gets 20 (min of 20
    // and 22.9), a 36-high row button about 15.8.
    const qreal side = _spinnerSide.value_or(std::min<qreal>(20, box.height() * 0.44));
    const QRectF spinner(box.center() - QPointF(side, side) / 2, QSizeF(side, side));
    // When the animation is not running a fixed phase of 0.3 is drawn; spinners smaller than 20
    // across use a 2-wide stroke whatever the caller passes.
    paintSpinner(painter, spinner, ink, _spin.running() ? _spin.value() : 0.3,
                 side >= 20 ? stroke : 2);
}

void BusyButton::setSpinnerSide(qreal side) {
    _spinnerSide = side;
    update();
}

bool BusyButton::hitButton(const QPoint& pos) const {
    // Refusing the hit while busy means no mouse press, release or click registers on the button.
    return !_busy && QAbstractButton::hitButton(pos);
}

void BusyButton::keyPressEvent(QKeyEvent* event) {
    // Accepting the event also keeps it from reaching the parent, so a busy button swallows its
    // keys instead of letting them act elsewhere.
    if (_busy) return event->accept();  // Space would otherwise send the work a second time
    QAbstractButton::keyPressEvent(event);
}

void BusyButton::keyReleaseEvent(QKeyEvent* event) {
    // The release is swallowed too, matching the press that was never handed to the base class.
    if (_busy) return event->accept();
    QAbstractButton::keyReleaseEvent(event);
}

GoldButton::GoldButton(QWidget* parent) : BusyButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Expanding width with a fixed height: the button fills its row and sizeHint's height of 52 is
    // kept.
    setFont(Fonts::sans(16, 800));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

GoldButton::GoldButton(const QString& text, QWidget* parent) : GoldButton(parent) {
    setText(text);
}

void GoldButton::setTone(Tone tone) {
    _tone = tone;
    update();
}

void GoldButton::setLeadingIcon(Icon icon) {
    _leadingIcon = icon;
    updateGeometry();
    update();
}

void GoldButton::setDiamondPrice(std::optional<qint64> price) {
    // An unchanged price skips the relayout and repaint.
    if (price == _price) return;
    _price = price;
    updateGeometry();
    update();
}

qreal GoldButton::contentWidth() const {
    qreal width = TextMeasures::advance(font(), text());
    if (_price) {
        // pixelSize() is not positive for a font sized in points; the diamond icon then falls back
        // to 16 across, matching paintContent.
        const qreal icon = font().pixelSize() > 0 ? font().pixelSize() : 16;
        // The 2 is the space between diamond and number. Example with a 16 px font, label 80 wide
        // and "120" 30 wide: 80 + 16 + 2 + 30 + 6 = 134.
        width += icon + 2 + TextMeasures::advance(font(), QString::number(*_price));
        if (!text().isEmpty()) width += kPriceGap;
    }
    return width;
}

QSize GoldButton::sizeHint() const {
    // 48 is the horizontal padding and 28 the leading icon with its gap; 134 of content gives 182,
    // or 210 with an icon. The height is always 52.
    return {int(std::ceil(contentWidth())) + 48 + (_leadingIcon ? kLeadingIcon + 8 : 0), 52};
}

void GoldButton::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const QPainterPath path = roundedRect(box, 14);
    // A busy button is painted in its full tone even when disabled.
    const bool active = isEnabled() || busy();
    QColor ink;
    if (!active) {
        // A light palette's raised fill is paler than its page: darkened, it still shows a button.
        const QColor fill = legibleOn(theme.surfaceHigh, theme.background, kDisabledFill);
        painter.fillPath(path, fill);
        ink = legibleOn(theme.textMuted, fill, kDisabledContrast);
    } else if (_tone != Tone::Gold) {
        // A palette's violet or red that is too pale for white is darkened until it reads.
        const QColor fill = legibleOn(_tone == Tone::Danger ? theme.danger : theme.violet,
                                      Qt::white, kLabelContrast);
        // Pressing darkens the legible fill a little further; the white label keeps at least the
        // same contrast.
        painter.fillPath(path, isDown() ? shiftLightness(fill, -0.06) : fill);
        ink = Qt::white;
    } else {
        // The gold runs one step darker when pressed, and on a light palette, whose gold is
        // too pale for its light text.
        const QColor stops[] = {theme.goldLight, theme.gold, theme.goldDark,
                                shiftLightness(theme.goldDark, -0.06)};
        const bool light = theme.brightness == VorlenTheme::Brightness::Light;
        // first picks the upper stop: 0 for a dark palette at rest, 1 when pressed or on a light
        // palette, 2 for both. The gradient runs stops[first] to stops[first + 1], so the four
        // stops always cover the last case.
        const int first = int(light) + int(isDown());
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        gradient.setColorAt(0, stops[first]);
        gradient.setColorAt(1, stops[first + 1]);
        painter.fillPath(path, gradient);
        ink = theme.onGold;
    }
    // The focus ring is painted under the content, and while busy it is the only thing besides the
    // spinner.
    if (showsFocusRing(this)) paintFocusRing(painter, box, 14, theme);
    if (busy()) {
        paintBusy(painter, box, ink, 2.4);
        return;
    }
    // Encodes the icon (0 for none, else its value plus one) and the direction in one number, e.g.
    // no icon in right-to-left gives 1, so keys differ whenever either changes what paintContent
    // draws.
    const int shape = (_leadingIcon ? int(*_leadingIcon) + 1 : 0) * 2 + int(isRightToLeft());
    QString key = keptTextKey(text(), font(), ink, shape);
    // The price is not part of keptTextKey's inputs, so it is appended to keep keys for different
    // prices apart.
    if (_price) key += u'|' + QString::number(*_price);
    paintKeptText(*this, painter, rect(), key, [&](QPainter& onto) {
        onto.setRenderHint(QPainter::Antialiasing);
        // paintContent draws with the same box and ink as the fill above.
        paintContent(onto, box, ink);
    });
}

void GoldButton::paintContent(QPainter& painter, const QRectF& box, const QColor& ink) const {
    painter.setPen(ink);
    painter.setFont(font());
    if (!_leadingIcon && !_price) {
        // Without icon or price the label is centred and elided to the width less 12 on each side.
        painter.drawText(box.adjusted(12, 0, -12, 0), Qt::AlignCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, width() - 24));
        return;
    }
    if (_leadingIcon) {
        // Icon and label centred together, the icon at the reading start.
        const int room = width() - 24 - kLeadingIcon - 8;
        const QString label = fontMetrics().elidedText(text(), Qt::ElideRight, room);
        const qreal whole = kLeadingIcon + 8 + fontMetrics().horizontalAdvance(label);
        // start is measured from the left edge. With width 300 and a label 100 wide: whole is 128
        // and start 86; left to right the icon spans 86–106 and the text 114–214, right to left
        // the icon spans 194–214 and the text 86–186.
        const qreal start = (box.width() - whole) / 2;
        const bool rtl = isRightToLeft();
        const QRectF icon(rtl ? box.width() - start - kLeadingIcon : start,
                          (box.height() - kLeadingIcon) / 2, kLeadingIcon, kLeadingIcon);
        Icons::paint(painter, *_leadingIcon, icon, ink);
        const QRectF text(rtl ? start : start + kLeadingIcon + 8, 0, whole - kLeadingIcon - 8,
                          box.height());
        painter.drawText(text, Qt::AlignCenter, label);
        return;
    }
    // The label, then the price group (icon and number, always left to right), centred as one.
    const qreal icon = font().pixelSize() > 0 ? font().pixelSize() : 16;
    const QString number = QString::number(*_price);
    const qreal priceWidth = icon + 2 + fontMetrics().horizontalAdvance(number);
    const qreal labelWidth = fontMetrics().horizontalAdvance(text());
    const qreal gap = text().isEmpty() ? 0 : kPriceGap;
    // Example: width 300, label 80, gap 6, price 48 gives a group 134 wide starting at 83; left to
    // right the price starts at 169, right to left the price starts at 83 and the label at 137.
    const qreal start = box.center().x() - (labelWidth + gap + priceWidth) / 2;
    const bool rtl = isRightToLeft();
    const qreal priceX = rtl ? start : start + labelWidth + gap;
    const qreal labelX = rtl ? start + priceWidth + gap : start;
    if (!text().isEmpty()) {
        // The extra pixel on the width keeps rounding from clipping the last glyph of a rect sized
        // to the exact advance.
        painter.drawText(QRectF(labelX, box.top(), labelWidth + 1, box.height()), Qt::AlignCenter,
                         text());
    }
    Icons::paint(painter, Icon::diamond, QRectF(priceX, box.center().y() - icon / 2, icon, icon),
                 ink);
    painter.drawText(QRectF(priceX + icon + 2, box.top(), priceWidth - icon - 2 + 1, box.height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute, number);
}

OutlineButton::OutlineButton(const QString& text, QWidget* parent) : BusyButton(parent) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // StrongFocus lets the button take focus by both Tab and click.
    setFocusPolicy(Qt::StrongFocus);
    setFont(Fonts::sans(15, 700));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumHeight(44);
}

void OutlineButton::setInk(ThemeColor ink) {
    _ink = ink;
    update();
}

void OutlineButton::setIconInk(ThemeColor ink) {
    _iconInk = ink;
    update();
}

void OutlineButton::setBorder(ThemeColor color, qreal width) {
    _border = color;
    // A width of 0 or less leaves the border unstroked in paintEvent, giving the flat row look.
    _borderWidth = width;
    update();
}

void OutlineButton::setRadius(qreal radius) {
    _radius = radius;
    update();
}

void OutlineButton::setLeadingIcon(Icon icon) {
    _leadingIcon = icon;
    updateGeometry();
    update();
}

void OutlineButton::setAtStart(bool atStart) {
    _atStart = atStart;
    update();
}

QSize OutlineButton::sizeHint() const {
    const qreal icon = _leadingIcon ? kOutlineIcon + kOutlineGap : 0;
    const qreal label = QFontMetricsF(font()).horizontalAdvance(text());
    // Example: a label 90 wide with an icon gives 26 + 90 + 32 = 148. The height never drops below
    // 44.
    return {int(std::ceil(icon + label + 2 * kOutlinePad)), std::max(minimumHeight(), 44)};
}

void OutlineButton::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half the border width, at least half a pixel, keeps the stroke inside the
    // widget and lands a 1-wide line on pixel centres.
    const qreal inset = std::max<qreal>(_borderWidth, 1) / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const QPainterPath path = roundedRect(box, _radius);
    const bool active = isEnabled() || busy();
    // Inks too pale for a light palette's page are darkened until they read.
    const auto ink = [&](const ThemeColor& color) {
        // Active inks are shifted against the page, not a panel; a disabled button uses the muted
        // text colour for every role.
        return active ? legibleOn(color.resolve(theme), theme.background, kTextButtonContrast)
                      : legibleOn(theme.textMuted, theme.background, kDisabledContrast);
    };
    const QColor label = ink(_ink);
    // The hover and press tint appears only on an enabled, idle button: 8% of the label colour
    // under the pointer, 16% while pressed.
    if (isEnabled() && !busy() && (isDown() || underMouse()))
        painter.fillPath(path, withOpacity(label, isDown() ? 0.16 : 0.08));
    if (_borderWidth > 0) {
        // A disabled border is the label at 40% opacity; an active one uses the set border colour
        // or else the label's.
        const QColor border = !active           ? withOpacity(label, 0.4)
                              : _border.isSet() ? _border.resolve(theme)
                                                : label;
        painter.strokePath(path, QPen(border, _borderWidth));
    }
    if (showsFocusRing(this)) paintFocusRing(painter, box, _radius, theme);
    if (busy()) {
        paintBusy(painter, box, label, 2);
        return;
    }
    // Icon and label as one group, the icon at the reading start.
    const QFontMetricsF metrics(font());
    const qreal icon = _leadingIcon ? kOutlineIcon + kOutlineGap : 0;
    const qreal textWidth =
        std::min(metrics.horizontalAdvance(text()), box.width() - icon - 2 * kOutlinePad);
    const qreal whole = icon + textWidth;
    const bool rtl = isRightToLeft();
    // Centred by default; with setAtStart the group begins kOutlinePad from the reading-start
    // edge.
    const qreal start = !_atStart ? box.center().x() - whole / 2
                        : rtl     ? box.right() - kOutlinePad - whole
                                  : box.left() + kOutlinePad;
    if (_leadingIcon) {
        // In right-to-left the icon is placed at the group's right end, and the text starts at the
        // group's left.
        const qreal x = rtl ? start + whole - kOutlineIcon : start;
        Icons::paint(painter, *_leadingIcon,
                     QRectF(x, box.center().y() - kOutlineIcon / 2, kOutlineIcon, kOutlineIcon),
                     _iconInk.isSet() ? ink(_iconInk) : label);
    }
    painter.setFont(font());
    painter.setPen(label);
    painter.drawText(QRectF(rtl ? start : start + icon, box.top(), textWidth + 1, box.height()),
                     Qt::AlignCenter, metrics.elidedText(text(), Qt::ElideRight, textWidth + 1));
}

TextButton::TextButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFont(Fonts::sans(15, 700));
}

void TextButton::setColor(ThemeColor color) {
    _color = color;
    update();
}

QSize TextButton::sizeHint() const {
    // 12 of padding each side around the label, with a fixed height of 40.
    return {fontMetrics().horizontalAdvance(text()) + 24, 40};
}

void TextButton::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tint appears whether or not the button is enabled.
    if (isDown() || underMouse()) {
        painter.fillPath(roundedRect(rect(), 12), withOpacity(_color.resolve(theme), 0.12));
    }
    if (showsFocusRing(this)) paintFocusRing(painter, rect(), 12, theme);
    // An accent that is too pale on a light palette's surfaces is darkened until it reads.
    painter.setPen(isEnabled()
                       ? legibleOn(_color.resolve(theme), theme.surface, kTextButtonContrast)
                       : theme.textMuted);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

IconButton::IconButton(Icon icon, QWidget* parent) : QAbstractButton(parent), _icon(icon) {
    setCursor(Qt::PointingHandCursor);
    // The size is fixed from the glyph size, so layouts cannot stretch the round button into an
    // oval.
    setFixedSize(sizeHint());
}

void IconButton::setGlyph(Icon icon) {
    _icon = icon;
    update();
}

void IconButton::setColor(ThemeColor color) {
    _color = color;
    update();
}

void IconButton::setLabel(const QString& label) {
    // convertFromPlainText escapes the label, so characters that look like markup show as typed
    // instead of being read as rich text.
    setToolTip(Qt::convertFromPlainText(label));
    setAccessibleName(label);
}

void IconButton::setGlyphSize(qreal px) {
    _glyphSize = px;
    // Changing the glyph re-fixes the size: the side is always the glyph plus 8 on each side.
    setFixedSize(sizeHint());
    update();
}

QSize IconButton::sizeHint() const {
    // A 24 px glyph gives a 40 by 40 button.
    const int side = qRound(_glyphSize) + 16;
    return {side, side};
}

void IconButton::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = isEnabled() ? _color.resolve(theme) : theme.textMuted;
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(ink, 0.12));
        // The hover and press highlight is a circle filling the square widget.
        painter.drawEllipse(QRectF(rect()));
    }
    // A radius of half the width makes the focus ring round.
    if (showsFocusRing(this)) paintFocusRing(painter, rect(), width() / 2.0, theme);
    // The glyph is centred; the glyph size is qreal, so half-pixel offsets are possible.
    const QRectF glyph(QPointF(width() - _glyphSize, height() - _glyphSize) / 2,
                       QSizeF(_glyphSize, _glyphSize));
    Icons::paint(painter, _icon, glyph, ink);
}

}  // namespace vorlen
