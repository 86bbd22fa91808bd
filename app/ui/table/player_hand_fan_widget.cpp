/*
 * Hosts a PlayerHandFan in a widget whose own coordinates are the fan's, so mouse positions pass
 * through unchanged and only left-button presses and releases are forwarded. The constructor
 * routes the fan's change callback to changed(). That repaints, sets the pointing cursor while a
 * card is hovered, and starts a 16 ms Scheduler ticker while the fan animates. tick() repaints
 * until animating() turns false, then cancels itself. Focus is offered only while the hand holds
 * cards.
 */
#include "app/ui/table/player_hand_fan_widget.h"
#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/picture_caches.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vorlen {

PlayerHandFanWidget::PlayerHandFanWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    _fan.setOnChanged([this] { changed(); });
}

void PlayerHandFanWidget::setParams(PlayerHandFan::Params params) {
    _fan.setParams(std::move(params));
    // The fan's size follows its cards, so the layout must read sizeHint() again.
    updateGeometry();
    setFocusPolicy(_fan.params().cards.empty() ? Qt::NoFocus : Qt::StrongFocus);
}

QSize PlayerHandFanWidget::sizeHint() const {
    return _fan.size().toSize();
}

void PlayerHandFanWidget::changed() {
    const auto index = _fan.hovered();
    setCursor(index ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
    // The ticker is started only when none is active, so changes during an animation do not stack
    // timers.
    if (_fan.animating() && !_ticker.active())
        _ticker = Scheduler::instance().every(16, [this] { tick(); });
}

void PlayerHandFanWidget::tick() {
    update();
    if (!_fan.animating()) _ticker.cancel();
}

void PlayerHandFanWidget::paintEvent(QPaintEvent*) {
    const PictureCaches::Use pictures(picturesOf(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    _fan.paint(painter);
}

void PlayerHandFanWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) _fan.mousePress(event->position());
}

void PlayerHandFanWidget::mouseMoveEvent(QMouseEvent* event) {
    _fan.mouseMove(event->position(), event->buttons() & Qt::LeftButton);
}

void PlayerHandFanWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) _fan.mouseRelease(event->position());
}

void PlayerHandFanWidget::leaveEvent(QEvent*) {
    _fan.mouseLeave();
}

void PlayerHandFanWidget::keyPressEvent(QKeyEvent* event) {
    // Keys the fan leaves unhandled go to QWidget's default handling.
    if (!_fan.keyPress(*event)) QWidget::keyPressEvent(event);
}

void PlayerHandFanWidget::showEvent(QShowEvent*) {
    // Takes the keyboard by itself when first shown, so the arrow keys work at once.
    if (!_fan.params().cards.empty()) setFocus(Qt::OtherFocusReason);
}

}  // namespace vorlen
