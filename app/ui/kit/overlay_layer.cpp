#include "app/ui/kit/overlay_layer.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "app/ui/kit/buttons.h"

namespace vorlen {

namespace {

constexpr qreal kDialogMargin = 24;
constexpr qint64 kOverlayEntranceMs = 220;
constexpr qreal kDragToDismiss = 0.25;

}  // namespace

OverlayLayer::OverlayLayer(QWidget* panel, bool sheet, OverlayStyle style,
                           std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent),
      _panel(panel),
      _sheet(sheet),
      _style(style),
      _onDismiss(std::move(onDismiss)),
      _entrance([this] {
          place();
          update();
      }) {
    setFocusPolicy(Qt::StrongFocus);
    _panel->setParent(this);
    _panel->show();
    _entrance.start(kOverlayEntranceMs);
}

QRect OverlayLayer::panelRect() const {
    qreal width = qMin<qreal>(_style.maxWidth, this->width() - (_sheet ? 0 : 2 * kDialogMargin));
    if (_style.fitWidth) width = qMin<qreal>(width, _panel->sizeHint().width());
    const int w = qMax(0, qRound(width));
    const int hinted =
        _panel->hasHeightForWidth() ? _panel->heightForWidth(w) : _panel->sizeHint().height();
    const int wanted = qBound(_panel->minimumHeight(), hinted, _panel->maximumHeight());
    const qreal maxHeight =
        _sheet ? height() * _style.maxHeightFraction : height() - 2 * kDialogMargin;
    const int h = qMax(0, qMin(wanted, int(maxHeight)));
    const int x = (this->width() - w) / 2;
    if (_sheet) {
        // Slides up from below the edge while it enters.
        const int lift = qRound(h * (1 - _entrance.value()) + _drag);
        return {x, height() - h + lift, w, h};
    }
    if (_style.anchor) return anchored(*_style.anchor, {w, h});
    return {x, (height() - h) / 2, w, h};
}

QRect OverlayLayer::anchored(const QRect& anchor, QSize size) const {
    constexpr int kEdge = 8;
    const int x = isRightToLeft() ? anchor.left() : anchor.right() + 1 - size.width();
    int y = anchor.bottom() + 1;
    // Above the anchor when there is no room under it.
    if (y + size.height() > height() - kEdge) y = anchor.top() - size.height();
    return {qBound(kEdge, x, qMax(kEdge, width() - kEdge - size.width())),
            qBound(kEdge, y, qMax(kEdge, height() - kEdge - size.height())), size.width(),
            size.height()};
}

void OverlayLayer::place() {
    _panel->setGeometry(panelRect());
}

bool OverlayLayer::event(QEvent* event) {
    // The panel's content changed its size (a text arrived): fit the panel to it again.
    if (event->type() == QEvent::LayoutRequest) place();
    return QWidget::event(event);
}

void OverlayLayer::resizeEvent(QResizeEvent* event) {
    place();
    QWidget::resizeEvent(event);
}

void OverlayLayer::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, int(138 * _entrance.value())));
    const QRectF box = _panel->geometry();
    const QPainterPath path =
        _sheet ? topRoundedRect(box, _style.radius) : roundedRect(box, _style.radius);
    paintShadow(painter, box, _style.radius, {theme.shadow, 24, {0, 8}, 0});
    painter.fillPath(path, _style.fill.resolve(theme));
    painter.setPen(QPen(theme.outline, 1));
    painter.drawPath(path);
}

void OverlayLayer::mousePressEvent(QMouseEvent* event) {
    // Presses that no child of the panel took arrive here: on the panel's background they may
    // start dragging a sheet down; beside the panel they dismiss it.
    const QPointF at = event->position();
    if (_panel->geometry().contains(at.toPoint())) {
        if (_sheet && _style.dismissible) _dragStart = at.y();
    } else if (_style.dismissible) {
        _onDismiss();
    }
    event->accept();
}

void OverlayLayer::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragStart) return;
    _drag = qMax<qreal>(0, event->position().y() - *_dragStart);
    place();
    update();
}

void OverlayLayer::mouseReleaseEvent(QMouseEvent*) {
    if (!_dragStart) return;
    _dragStart.reset();
    // Far enough down closes the sheet; a short drag springs back.
    const bool dismiss = _drag > kDragToDismiss * _panel->height();
    _drag = 0;
    if (dismiss) {
        _onDismiss();
        return;
    }
    place();
    update();
}

QList<QWidget*> OverlayLayer::focusables() const {
    QList<QWidget*> found;
    for (QWidget* w = _panel->nextInFocusChain(); w && w != _panel; w = w->nextInFocusChain()) {
        if (!_panel->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(_panel) && w->isEnabled()) {
            found.append(w);
        }
    }
    return found;
}

GoldButton* OverlayLayer::mainAction() const {
    for (auto* button : _panel->findChildren<GoldButton*>()) {
        if (button->mainAction() && button->isVisibleTo(_panel)) return button;
    }
    return nullptr;
}

void OverlayLayer::takeFocus() {
    // The first field when there is one to fill: typed text goes there, and a space typed on
    // a focused button would press it. Else the main action, as a dialog's default button;
    // else the first control.
    const QList<QWidget*> controls = focusables();
    QWidget* first = controls.isEmpty() ? nullptr : controls.front();
    const auto field = std::find_if(controls.begin(), controls.end(), [](QWidget* control) {
        return control->testAttribute(Qt::WA_InputMethodEnabled);
    });
    GoldButton* main = mainAction();
    if (field != controls.end()) {
        first = *field;
    } else if (main && controls.contains(main)) {
        first = main;
    }
    if (first) {
        first->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

bool OverlayLayer::focusNextPrevChild(bool next) {
    const QList<QWidget*> controls = focusables();
    if (controls.isEmpty()) {
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    const qsizetype at = controls.indexOf(focusWidget());
    const qsizetype count = controls.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    controls[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void OverlayLayer::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return QWidget::keyPressEvent(event);  // Escape goes on to the navigator
    }
    // Enter presses the button the keyboard focused, else the panel's main action.
    QAbstractButton* target = qobject_cast<QAbstractButton*>(focusWidget());
    if (!target || !_panel->isAncestorOf(target) || !showsFocusRing(target)) target = mainAction();
    if (pressable(target)) target->click();
    event->accept();
}

}  // namespace vorlen
