/*
 * Shows one short message at a time over its parent window, either floating near the bottom or as
 * a bar along it. post() queues a message, showNext() takes the oldest waiting one and schedules
 * an expiry timer, and that timer calls hideCurrent(), which calls showNext() again. The queue
 * therefore drains one message at a time, and the widget hides when nothing is left. Each new
 * message fades and slides in through the entrance animation, whose frames only repaint. An event
 * filter on the parent keeps the widget covering the parent's whole rect.
 */
#include "app/ui/kit/messenger.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <stdexcept>

#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/scope.h"

namespace vorlen {

namespace {

constexpr qreal kFloatingMargin = 16;
constexpr qreal kFloatingMaxWidth = 560;
constexpr qreal kPaddingX = 16;
constexpr qreal kPaddingY = 14;
constexpr qint64 kMessageEntranceMs = 250;

}  // namespace

// Mouse events pass through to the widgets underneath, so the full-window overlay never blocks a
// click.
Messenger::Messenger(QWidget* parent) : QWidget(parent), _entrance([this] { update(); }) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(Fonts::sans(14, 500));
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    // The widget starts hidden; only showNext() shows it.
    QWidget::hide();
}

Messenger& Messenger::of(const QWidget* widget) {
    if (const AppScope* scope = AppScope::maybeOf(widget); scope && scope->messenger) {
        return *scope->messenger;
    }
    throw std::logic_error("no Messenger above this widget");
}

void Messenger::post(Message message, bool hideCurrentFirst) {
    // A duplicate of the shown message never reaches the queue, even when it is not hiding the
    // current one.
    if (_current && *_current == message) {
        // The same message again: it stays up for its full time from now, shown once.
        if (hideCurrentFirst) {
            _expiry = Scheduler::instance().after(_current->durationMs, [this] { hideCurrent(); });
        }
        return;
    }
    // When hiding the current message first, the next waiting message starts before this one is
    // queued, so this one shows now only if nothing was waiting.
    if (hideCurrentFirst) hideCurrent();
    if (std::find(_queue.begin(), _queue.end(), message) != _queue.end()) return;
    _queue.push_back(std::move(message));
    // With kMaxWaiting at 3, a fourth waiting message drops the oldest one.
    if (int(_queue.size()) > kMaxWaiting) _queue.pop_front();
    // If a message is already showing, the new one waits for its expiry.
    if (!_current) showNext();
}

void Messenger::toast(const QString& text) {
    post({text, Style::Floating, 2000, true}, true);
}

void Messenger::floating(const QString& text, bool hideCurrentFirst) {
    post({text, Style::Floating, 4000, false}, hideCurrentFirst);
}

void Messenger::bar(const QString& text, qint64 durationMs, bool hideCurrentFirst) {
    post({text, Style::Bar, durationMs, false}, hideCurrentFirst);
}

void Messenger::hideCurrent() {
    if (!_current) return;
    _current.reset();
    // The pending expiry is cancelled so that it cannot hide the message that showNext() shows
    // next.
    _expiry.cancel();
    showNext();
}

void Messenger::showNext() {
    if (_queue.empty()) {
        QWidget::hide();
        // The repaint clears the last frame that was drawn.
        update();
        return;
    }
    _current = std::move(_queue.front());
    _queue.pop_front();
    _expiry = Scheduler::instance().after(_current->durationMs, [this] { hideCurrent(); });
    // Raising keeps the overlay above siblings added after it.
    raise();
    QWidget::show();
    _entrance.start(kMessageEntranceMs);
}

QRectF Messenger::messageRect() const {
    if (!_current) return {};
    const bool floating = _current->style == Style::Floating;
    const qreal outer = floating ? kFloatingMargin : 0;
    const qreal width =
        floating ? qMin(kFloatingMaxWidth, this->width() - 2 * outer) : this->width();
    const QFontMetricsF metrics(font());
    // The 10000 height works as no limit, so the text wraps only at the inner width.
    const QRectF text = metrics.boundingRect(QRectF(0, 0, width - 2 * kPaddingX, 10000),
                                             Qt::TextWordWrap, _current->text);
    const qreal height = text.height() + 2 * kPaddingY;
    return {(this->width() - width) / 2, this->height() - outer - height, width, height};
}

void Messenger::paintEvent(QPaintEvent*) {
    if (!_current) return;
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The entrance value runs from 0 to 1: the message fades in and rises 12 px into place.
    const qreal shown = _entrance.value();
    painter.setOpacity(shown);
    QRectF box = messageRect();
    box.translate(0, (1 - shown) * 12);
    const bool floating = _current->style == Style::Floating;
    const qreal radius = floating ? 12 : 0;
    if (floating) paintShadow(painter, box, radius, {theme.shadow, 14, {0, 4}, 0});
    const QPainterPath path = roundedRect(box, radius);
    painter.fillPath(path, theme.surfaceHigh);
    painter.setPen(QPen(theme.outlineStrong, 1));
    if (floating) {
        painter.drawPath(path);
    } else {
        painter.drawLine(box.topLeft(), box.topRight());
    }
    painter.setPen(theme.textPrimary);
    painter.setFont(font());
    Qt::Alignment align = _current->centered ? Qt::AlignHCenter : Qt::AlignLeading;
    // Leading alignment is mirrored for right-to-left layouts.
    align = QStyle::visualAlignment(layoutDirection(), align);
    painter.drawText(box.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY),
                     int(align | Qt::AlignVCenter | Qt::TextWordWrap), _current->text);
}

bool Messenger::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        // The overlay follows every resize of the parent so that it keeps covering the whole
        // window.
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorlen
