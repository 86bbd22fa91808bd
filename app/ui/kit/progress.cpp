#include "app/ui/kit/progress.h"

#include <QPainter>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/contrast.h"

namespace vorlen {

namespace {

constexpr qint64 kSpinnerPeriodMs = 1400;
constexpr qint64 kBarCycleMs = IndeterminateBar::kCycleMs;
// The least contrast of the arc with the disc behind it.
constexpr double kArcContrast = 3;

// The eased progress of `phase` inside the window [begin, end] of a cycle.
qreal within(qreal phase, qreal begin, qreal end, const QEasingCurve& curve) {
    return curve.valueForProgress(qBound<qreal>(0, (phase - begin) / (end - begin), 1));
}

}  // namespace

Spinner::Spinner(int size, QWidget* parent) : QWidget(parent), _turn([this] { update(); }) {
    setFixedSize(size, size);
}

void Spinner::setColor(ThemeColor color) {
    _color = color;
    update();
}

void Spinner::setDisc(bool on) {
    _disc = on;
    update();
}

void Spinner::showEvent(QShowEvent* event) {
    _turn.loop(kSpinnerPeriodMs);
    QWidget::showEvent(event);
}

void Spinner::hideEvent(QHideEvent* event) {
    _turn.stop();
    QWidget::hideEvent(event);
}

void Spinner::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    QRectF arc = rect();
    if (_disc) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.outlineStrong, 1));
        painter.setBrush(theme.surfaceHigh);
        painter.drawEllipse(arc.adjusted(0.5, 0.5, -0.5, -0.5));
        const qreal inset = width() * 0.24;
        arc.adjust(inset, inset, -inset, -inset);
    }
    // With motion off the arc stands still at a telling length.
    const qreal phase = _turn.running() ? _turn.value() : 0.3;
    // An accent too pale for a light palette's disc is darkened until it shows.
    const QColor ink = _disc ? legibleOn(_color.resolve(theme), theme.surfaceHigh, kArcContrast)
                             : _color.resolve(theme);
    paintSpinner(painter, arc, ink, phase, qMax<qreal>(2, arc.width() / 10.0));
}

IndeterminateBar::IndeterminateBar(QWidget* parent)
    : QWidget(parent), _cycle([this] { update(); }) {}

void IndeterminateBar::setColors(ThemeColor track, ThemeColor bar) {
    _track = track;
    _bar = bar;
    update();
}

QList<QPair<qreal, qreal>> IndeterminateBar::segments(qreal phase) {
    // Two bars chase each other across the track, as in the usual material progress bar.
    static const QEasingCurve head1 = Motion::cubic(0.2, 0, 0.8, 1);
    static const QEasingCurve tail1 = Motion::cubic(0.4, 0, 1, 1);
    static const QEasingCurve head2 = Motion::cubic(0, 0, 0.65, 1);
    static const QEasingCurve tail2 = Motion::cubic(0.1, 0, 0.45, 1);
    const qreal ms = phase * kBarCycleMs;
    const qreal p = ms / kBarCycleMs;
    auto at = [](qreal begin, qreal length) {
        return QPair<qreal, qreal>(begin / kBarCycleMs, (begin + length) / kBarCycleMs);
    };
    QList<QPair<qreal, qreal>> result;
    const auto h1 = at(0, 750), t1 = at(333, 750), h2 = at(1000, 567), t2 = at(1267, 533);
    const qreal first = within(p, h1.first, h1.second, head1);
    const qreal firstTail = within(p, t1.first, t1.second, tail1);
    if (first > firstTail) result.append({firstTail, first});
    const qreal second = within(p, h2.first, h2.second, head2);
    const qreal secondTail = within(p, t2.first, t2.second, tail2);
    if (second > secondTail) result.append({secondTail, second});
    return result;
}

void IndeterminateBar::showEvent(QShowEvent* event) {
    if (!_cycle.running()) _cycle.loop(kBarCycleMs);
    QWidget::showEvent(event);
}

void IndeterminateBar::hideEvent(QHideEvent* event) {
    _cycle.stop();
    QWidget::hideEvent(event);
}

void paintIndeterminateBar(QPainter& painter, const QRectF& box, const QColor& track,
                           const QColor& bar, qreal phase, bool rightToLeft) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = box.height() / 2;
    const QPainterPath trackPath = roundedRect(box, radius);
    painter.fillPath(trackPath, track);
    painter.setClipPath(trackPath, Qt::IntersectClip);
    for (const auto& [start, end] : IndeterminateBar::segments(phase)) {
        QRectF segment(box.left() + start * box.width(), box.top(), (end - start) * box.width(),
                       box.height());
        // Right to left, the bar runs from the right edge.
        if (rightToLeft) segment.moveRight(box.right() - (segment.left() - box.left()));
        painter.fillPath(roundedRect(segment, radius), bar);
    }
    painter.restore();
}

void IndeterminateBar::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    // With motion off the bar stands still at a telling phase.
    const qreal phase = _cycle.running() ? _cycle.value() : 0.3;
    paintIndeterminateBar(painter, rect(), _track.resolve(theme), _bar.resolve(theme), phase,
                          isRightToLeft());
}

}  // namespace vorlen
