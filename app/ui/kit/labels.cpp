#include "app/ui/kit/labels.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

namespace vorlen {
namespace {

// A text layout breaks a line only at a line separator: "\n" in a text starts a new line too.
QString withLineBreaks(QString text) {
    return text.replace(u'\n', QChar::LineSeparator);
}

}  // namespace

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) {
    // Inside a button (a list row) a label would otherwise take the button's text colour.
    setForegroundRole(QPalette::WindowText);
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
    QPalette colored = palette();
    colored.setColor(QPalette::WindowText, _color.resolve(VorlenTheme::of(this)));
    if (colored != palette()) setPalette(colored);  // no repaint loop: equal palettes are skipped
    QLabel::paintEvent(event);
}

ElidedLabel::ElidedLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    if (text == _text) return;
    const int before = textWidth();
    _text = text;
    _textWidth.reset();
    // A text as wide as the last (a countdown's next second) leaves the layouts around it as
    // they are: asking them again would measure every line of the page.
    if (textWidth() != before) updateGeometry();
    update();
}

int ElidedLabel::textWidth() const {
    // Measured once per text and font: shaping it is most of what a countdown's second costs.
    if (!_textWidth) _textWidth = fontMetrics().horizontalAdvance(_text);
    return *_textWidth;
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
    return fontMetrics().elidedText(_text, Qt::ElideRight, width());
}

QSize ElidedLabel::sizeHint() const {
    return {textWidth() + 1, fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(_color.resolve(VorlenTheme::of(this)));
    painter.setFont(font());
    painter.setLayoutDirection(layoutDirection());
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), _alignment);
    painter.drawText(rect(), int(aligned), textWidth() < width() ? _text : shownText());
}

void ElidedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) _textWidth.reset();
    QWidget::changeEvent(event);
}

Paragraph::Paragraph(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void Paragraph::setText(const QString& text) {
    if (text == _text) return;
    _text = text;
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
    const qreal size = font().pixelSize() > 0 ? font().pixelSize() : font().pointSizeF();
    return qMax(_lineHeight * size, metrics.ascent() + metrics.descent());
}

int Paragraph::layOut(int width, QPainter* painter) const {
    QTextLayout layout(withLineBreaks(_text), font());
    QTextOption option(_centred ? Qt::AlignHCenter
                                : QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    const qreal pitch = linePitch();
    // A line is at least `pitch` high (taller when a fallback font of another script is), its
    // extra space shared above and below its glyphs.
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1, width));
        const qreal slot = qMax(pitch, line.height());
        line.setPosition(QPointF(0, y + (slot - line.height()) / 2));
        y += slot;
    }
    layout.endLayout();
    if (painter) layout.draw(painter, QPointF(0, 0));
    return qCeil(y);
}

int Paragraph::lineCount(int width) const {
    if (_text.isEmpty()) return 0;
    QTextLayout layout(withLineBreaks(_text), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1, width));
        ++lines;
    }
    layout.endLayout();
    return lines;
}

int Paragraph::heightForWidth(int width) const {
    return _text.isEmpty() ? 0 : layOut(width, nullptr);
}

QSize Paragraph::sizeHint() const {
    const int width = 320;
    return {width, heightForWidth(width)};
}

QSize Paragraph::minimumSizeHint() const {
    return {40, qCeil(linePitch())};
}

void Paragraph::fitHeight() {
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
    painter.setPen(_color.resolve(VorlenTheme::of(this)));
    layOut(width(), &painter);
}

void Paragraph::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        fitHeight();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

}  // namespace vorlen
