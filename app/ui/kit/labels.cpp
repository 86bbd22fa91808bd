#include "app/ui/kit/labels.h"

#include <QPainter>
#include <QStyle>

namespace vorlen {

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) {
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
    _text = text;
    updateGeometry();
    update();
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
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(_text) + 1, metrics.height()};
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
    painter.drawText(rect(), int(aligned), shownText());
}

}  // namespace vorlen
