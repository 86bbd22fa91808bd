/*
 * Provides three text widgets. PlainLabel stays a QLabel, but when it shows only plain, unframed,
 * unselectable text it paints and measures that text itself through the picture cache and
 * TextMeasures; otherwise it defers to QLabel. ElidedLabel draws one line, cut at its width with
 * an ellipsis. Paragraph wraps text over as many lines as its width needs, at a chosen line pitch,
 * and raises its own minimum height whenever text, line height, font, direction or width change.
 * All three resolve their ThemeColor at paint time.
 */
#include "app/ui/kit/labels.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

#include "app/l10n/bidi.h"
#include "app/ui/kit/kept_text.h"
#include "app/ui/kit/text_measures.h"

namespace vorlen {
namespace {

// A text layout breaks a line only at a line separator: "\n" in a text starts a new line too.
QString withLineBreaks(QString text) {
    return text.replace(u'\n', QChar::LineSeparator);
}

// True when any selectable or editable flag is set.
bool selectable(Qt::TextInteractionFlags flags) {
    return flags & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable);
}

}  // namespace

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) {
    // Inside a button (a list row) a label would otherwise take the button's text colour.
    setForegroundRole(QPalette::WindowText);
    // Plain text with no interaction keeps plainTextOnly true, so the label takes its own painting
    // path.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setOpenExternalLinks(false);
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : PlainLabel(parent) {
    setText(text);
}

void PlainLabel::setColor(ThemeColor color) {
    _color = color;
    update();
}

void PlainLabel::paintEvent(QPaintEvent* event) {
    // The resolved ink is also written into the palette, so QLabel's own paint path and
    // drawItemText's WindowText role use the same colour.
    const QColor ink = _color.resolve(VorlenTheme::of(this));
    QPalette colored = palette();
    colored.setColor(QPalette::WindowText, ink);
    if (colored != palette()) setPalette(colored);  // no repaint loop: equal palettes are skipped
    if (!plainTextOnly()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    paintText(painter, ink);
}

bool PlainLabel::plainTextOnly() const {
    // Pictures, frames, mnemonics and selectable text are QLabel's own to paint and measure.
    return !text().isEmpty() && textFormat() == Qt::PlainText && frameWidth() == 0 && !buddy() &&
           !selectable(textInteractionFlags());
}

QSize PlainLabel::textSizeAt(int width) const {
    // QLabel's own sums, with the text's bounds kept.
    if (minimumWidth() > 0) width = qMax(width, minimumWidth());
    const QMargins contents = contentsMargins();
    const int aligned = int(QStyle::visualAlignment(textDirection(), alignment())) |
                        (wordWrap() ? Qt::TextWordWrap : 0);
    // The margin counts twice, once per side. The indent adds only along the axis of an aligned
    // side.
    int hextra = 2 * margin();
    int vextra = hextra;
    if (indent() > 0) {
        if (aligned & (Qt::AlignLeft | Qt::AlignRight)) hextra += indent();
        if (aligned & (Qt::AlignTop | Qt::AlignBottom)) vextra += indent();
    }
    // Centring only rounds: the size is the same without it.
    const int flags = aligned & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const QFontMetrics metrics = fontMetrics();
    // With no width given and word wrap on, the search starts at 80 average characters, capped at
    // maximumWidth, then retries narrower while the text stays short. For example, a start of 560
    // with text 500 wide on one line is remeasured at 280. If that is still under two lines and
    // wider than 140, it is measured again at 140.
    const bool tryWidth = width < 0 && wordWrap();
    if (tryWidth) {
        width = qMin(metrics.averageCharWidth() * 80, maximumWidth());
    } else if (width < 0) {
        // Without word wrap and with no width given, 2000 serves as an unbounded width.
        width = 2000;
    }
    width -= hextra + contents.left() + contents.right();
    QSize bounds = TextMeasures::size(font(), text(), width, flags);
    if (tryWidth && bounds.height() < 4 * metrics.lineSpacing() && bounds.width() > width / 2)
        bounds = TextMeasures::size(font(), text(), width / 2, flags);
    if (tryWidth && bounds.height() < 2 * metrics.lineSpacing() && bounds.width() > width / 4)
        bounds = TextMeasures::size(font(), text(), width / 4, flags);
    // The text size plus margins, indent and contents margins, never below the widget's minimum
    // size.
    return QSize(bounds.width() + hextra + contents.left() + contents.right(),
                 bounds.height() + vextra + contents.top() + contents.bottom())
        .expandedTo(minimumSize());
}

QSize PlainLabel::sizeHint() const {
    if (!plainTextOnly()) return QLabel::sizeHint();
    ensurePolished();
    return textSizeAt(-1);
}

QSize PlainLabel::minimumSizeHint() const {
    if (!plainTextOnly()) return QLabel::minimumSizeHint();
    // Width 0 breaks at every opportunity, so the widest word sets the width. The height is the
    // lesser of the unbounded one-line height and the chosen-width height.
    ensurePolished();
    // One line's height (or less when the chosen width is shorter), the widest word's width.
    return {textSizeAt(0).width(),
            qMin(textSizeAt(QWIDGETSIZE_MAX).height(), textSizeAt(-1).height())};
}

int PlainLabel::heightForWidth(int width) const {
    return plainTextOnly() ? textSizeAt(width).height() : QLabel::heightForWidth(width);
}

QRect PlainLabel::textBox() const {
    // The margin comes off every side and the indent only off aligned sides, matching what
    // textSizeAt adds.
    QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (indent() <= 0) return box;
    const Qt::Alignment aligned = QStyle::visualAlignment(textDirection(), alignment());
    if (aligned & Qt::AlignLeft) box.setLeft(box.left() + indent());
    if (aligned & Qt::AlignRight) box.setRight(box.right() - indent());
    if (aligned & Qt::AlignTop) box.setTop(box.top() + indent());
    if (aligned & Qt::AlignBottom) box.setBottom(box.bottom() - indent());
    return box;
}

Qt::LayoutDirection PlainLabel::textDirection() const {
    // As QLabel reads plain text: in the direction of its first strong letter.
    return text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

void PlainLabel::paintText(QPainter& painter, const QColor& ink) {
    const QRect box = textBox();
    const Qt::LayoutDirection direction = textDirection();
    // Layout is forced in the text's own direction, read from its first strong letter, so
    // placement and shaping agree with textSizeAt.
    const int flags =
        int(QStyle::visualAlignment(direction, alignment())) | (wordWrap() ? Qt::TextWordWrap : 0) |
        (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QStyleOption option;
    option.initFrom(this);
    const bool enabled = isEnabled();
    paintKeptText(*this, painter, box,
                  keptTextKey(text(), font(), ink, flags) + QString::number(enabled),
                  [&](QPainter& onto) {
                      onto.setFont(font());
                      style()->drawItemText(&onto, box, flags, option.palette, enabled, text(),
                                            QPalette::WindowText);
                  });
}

ElidedLabel::ElidedLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    if (text == _text) return;
    // The old width is taken before the text changes, so a geometry update happens only when the
    // width really changes.
    const int before = textWidth();
    _text = text;
    // A text as wide as the last (a countdown's next second) leaves the layouts around it as
    // they are: asking them again would measure every line of the page.
    if (textWidth() != before) updateGeometry();
    update();
}

int ElidedLabel::textWidth() const {
    // Measured once per text and font: shaping it is most of what a countdown's second costs.
    return TextMeasures::advance(font(), _text);
}

void ElidedLabel::setColor(ThemeColor color) {
    _color = color;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
    _alignment = alignment;
    update();
}

QString ElidedLabel::shownText() const {
    // Cut at the right with an ellipsis to the widget's full width.
    return fontMetrics().elidedText(_text, Qt::ElideRight, width());
}

QSize ElidedLabel::sizeHint() const {
    return {textWidth() + 1, fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    // The label may shrink to nothing, eliding as it goes, but always keeps one line's height.
    return {0, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor ink = _color.resolve(VorlenTheme::of(this));
    // Placed by the layout's direction, laid out in the text's own: a cut name keeps its start.
    const int flags = int(QStyle::visualAlignment(layoutDirection(), _alignment)) |
                      ownDirectionFlag(_text, layoutDirection());
    paintKeptText(*this, painter, rect(), keptTextKey(_text, font(), ink, flags),
                  [&](QPainter& onto) {
                      onto.setPen(ink);
                      onto.setFont(font());
                      // The full text is drawn only when it is strictly narrower than the widget;
                      // otherwise the elided form is drawn.
                      onto.drawText(rect(), flags, textWidth() < width() ? _text : shownText());
                  });
}

Paragraph::Paragraph(QWidget* parent) : QWidget(parent) {
    // Height-for-width lets layouts ask for the wrapped height at any width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void Paragraph::setText(const QString& text) {
    if (text == _text) return;
    _text = text;
    // _text is kept for comparison, emptiness checks and the cache key, while _laidText holds the
    // line-separator form the text layout needs.
    _laidText = withLineBreaks(text);
    fitHeight();
    updateGeometry();
    update();
}

void Paragraph::setColor(ThemeColor color) {
    _color = color;
    update();
}

void Paragraph::setLineHeight(qreal factor) {
    _lineHeight = factor;
    fitHeight();
    updateGeometry();
    update();
}

void Paragraph::setCentred(bool centred) {
    _centred = centred;
    update();
}

qreal Paragraph::linePitch() const {
    const QFontMetricsF metrics(font());
    // Pixel size is preferred; a font set by points falls back to its point size.
    const qreal size = font().pixelSize() > 0 ? font().pixelSize() : font().pointSizeF();
    // The pitch is the factor times the size, but never less than ascent plus descent. For
    // example, 14.5 px at 1.35 gives 19.575 unless the font's ascent plus descent is larger.
    return qMax(_lineHeight * size, metrics.ascent() + metrics.descent());
}

std::shared_ptr<const TextMeasures::Lines> Paragraph::linesAt(int width) const {
    return TextMeasures::lines(font(), _laidText, width, linePitch(), lineAlignment(),
                               layoutDirection());
}

Qt::Alignment Paragraph::lineAlignment() const {
    return _centred ? Qt::AlignHCenter
                    : QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading);
}

int Paragraph::lineCount(int width) const {
    // Empty text counts zero lines without building a layout.
    return _text.isEmpty() ? 0 : linesAt(width)->layout.lineCount();
}

int Paragraph::heightForWidth(int width) const {
    if (_text.isEmpty()) return 0;
    return TextMeasures::linesSize(font(), _laidText, width, linePitch(), lineAlignment(),
                                   layoutDirection())
        .height();
}

QSize Paragraph::sizeHint() const {
    // The preferred size is 320 wide, with the height that width needs.
    const int width = 320;
    return {width, heightForWidth(width)};
}

QSize Paragraph::minimumSizeHint() const {
    // At least 40 pixels wide and one line pitch tall, rounded up.
    return {40, qCeil(linePitch())};
}

void Paragraph::fitHeight() {
    // Before the widget has a width there is nothing to fit; resizeEvent runs this again. Setting
    // the minimum only on change avoids needless layout requests.
    if (width() <= 0) return;
    const int height = heightForWidth(width());
    if (height != minimumHeight()) setMinimumHeight(height);
}

void Paragraph::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeight();
}

void Paragraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor ink = _color.resolve(VorlenTheme::of(this));
    // The key also carries direction, line height and centring, since each of them changes the
    // drawn lines.
    const QString key = keptTextKey(_text, font(), ink, int(layoutDirection())) + u'|' +
                        QString::number(_lineHeight) + (_centred ? u'c' : u's');
    paintKeptText(*this, painter, rect(), key, [&](QPainter& onto) {
        onto.setPen(ink);
        // The shared lines for the current width are drawn from the widget's top-left corner.
        linesAt(width())->layout.draw(&onto, QPointF(0, 0));
    });
}

void Paragraph::changeEvent(QEvent* event) {
    // A new font or direction changes the wrapped height, so it is refitted and layouts are told.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        fitHeight();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

}  // namespace vorlen
