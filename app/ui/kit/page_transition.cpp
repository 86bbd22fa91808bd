#include "app/ui/kit/page_transition.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <utility>

#include "app/theme/vorlen_theme.h"

namespace vorlen {

void PageTransition::run(QWidget* host, const QPixmap& leaving, QWidget* coming, bool forward) {
    if (!Motion::enabled() || !coming || leaving.isNull()) return;
    new PageTransition(host, leaving, coming, forward);
}

PageTransition* PageTransition::showing(const QWidget* widget) {
    for (const QWidget* page = widget; page && page->parentWidget(); page = page->parentWidget()) {
        for (auto* change :
             page->parentWidget()->findChildren<PageTransition*>(Qt::FindDirectChildrenOnly)) {
            if (change->_coming == page && !change->_over) return change;
        }
    }
    return nullptr;
}

bool PageTransition::covers(const QWidget* widget) {
    return showing(widget) != nullptr;
}

void PageTransition::pageChanged(const QWidget* widget, const QRegion& area) {
    auto* change = showing(widget);
    if (!change) return;
    const QRegion changed = area.isEmpty() ? QRegion(widget->rect()) : area;
    change->_comingChanged |= changed.translated(widget->mapTo(change->_coming, QPoint(0, 0)));
}

PageTransition::PageTransition(QWidget* host, const QPixmap& leaving, QWidget* coming, bool forward)
    : QWidget(host),
      _leaving(leaving),
      _coming(coming),
      _from((forward != host->isRightToLeft()) ? kSlide : -kSlide),
      _progress([this] { frame(); }) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Opaque: the pages under it are not painted again while it shows them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(host->rect());
    // The coming page is laid out where it will rest and pictured.
    coming->move(0, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const double ratio = coming->devicePixelRatioF();
    _comingPicture = QPixmap((QSizeF(coming->size()) * ratio).toSize());
    _comingPicture.setDevicePixelRatio(ratio);
    pictureComing(coming->rect());
    raise();
    show();
    _progress.start(kDurationMs, Motion::easeOut());
    // On screen now: work the coming page queued while it was pictured comes after.
    repaint();
}

void PageTransition::pictureComing(const QRegion& area) {
    // Over the window's own ground, as the page shows on it, so that a frame only copies it.
    // Rendered straight onto that ground: a picture of the page apart would be a third
    // whole-window picture beside the two the change keeps.
    {
        QPainter painter(&_comingPicture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& part : area)
            painter.fillRect(part, parentWidget()->palette().color(QPalette::Window));
    }
    _coming->render(&_comingPicture, area.boundingRect().topLeft(), area,
                    QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
}

QPoint PageTransition::comingOffset() const {
    return {qRound(_from * (1 - _progress.value())), 0};
}

void PageTransition::frame() {
    update();
    // An empty region would picture the whole page.
    const QRegion changed =
        _coming ? std::exchange(_comingChanged, QRegion()) & _coming->rect() : QRegion();
    if (_progress.running() && !changed.isEmpty()) {
        const qint64 started = _frameLog ? FrameLog::threadCpuMicros() : 0;
        pictureComing(changed);
        if (_frameLog) {
            _frameLog->frame(FrameLog::threadCpuMicros() - started, 0,
                             QStringLiteral("page pictured"));
        }
    }
    if (!_progress.running() && _progress.started()) {
        if (_frameLog) _frameLog->frame(0, 0, QStringLiteral("page end"));
        _over = true;
        // The pictures go now, not with the widget once the loop comes round to it.
        _leaving = QPixmap();
        _comingPicture = QPixmap();
        hide();
        deleteLater();
    }
}

void PageTransition::paintEvent(QPaintEvent* event) {
    const qint64 started = _frameLog ? FrameLog::threadCpuMicros() : 0;
    {
        QPainter painter(this);
        const QRect comingAt(comingOffset(), _comingPicture.deviceIndependentSize().toSize());
        // The strip the sliding page has not reached yet shows the page colour, not the
        // window's.
        for (const QRect& part : QRegion(rect()).subtracted(comingAt))
            painter.fillRect(part, VorlenTheme::of(this).background);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(comingAt.topLeft(), _comingPicture);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(1 - _progress.value());
        painter.drawPixmap(0, 0, _leaving);
    }
    if (_frameLog) {
        qint64 pixels = 0;
        for (const QRect& r : event->region()) pixels += qint64(r.width()) * r.height();
        _frameLog->frame(FrameLog::threadCpuMicros() - started, pixels, QStringLiteral("page"));
    }
}

}  // namespace vorlen
