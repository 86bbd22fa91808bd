#include "app/ui/kit/page_transition.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "app/theme/vorlen_theme.h"

namespace vorlen {

void PageTransition::run(QWidget* host, const QPixmap& leaving, QWidget* coming, bool forward) {
    if (!Motion::enabled() || !coming || leaving.isNull()) return;
    new PageTransition(host, leaving, coming, forward);
}

PageTransition::PageTransition(QWidget* host, const QPixmap& leaving, QWidget* coming, bool forward)
    : QWidget(host),
      _leaving(leaving),
      _coming(coming),
      _from((forward != host->isRightToLeft()) ? kSlide : -kSlide),
      _progress([this] { frame(); }) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(host->rect());
    raise();
    show();
    _progress.start(kDurationMs, Motion::easeOut());
}

void PageTransition::frame() {
    const qreal done = _progress.value();
    if (_coming) _coming->move(qRound(_from * (1 - done)), 0);
    update();
    if (!_progress.running() && _progress.started()) {
        if (_coming) _coming->move(0, 0);
        if (_frameLog) _frameLog->frame(0, 0, QStringLiteral("page end"));
        hide();
        deleteLater();
    }
}

void PageTransition::paintEvent(QPaintEvent* event) {
    const qint64 started = _frameLog ? FrameLog::threadCpuMicros() : 0;
    {
        QPainter painter(this);
        // The strip the sliding page has not reached yet shows the page colour, not the
        // window's.
        if (_coming) {
            const QRegion strip = QRegion(rect()).subtracted(_coming->geometry());
            for (const QRect& part : strip)
                painter.fillRect(part, VorlenTheme::of(this).background);
        }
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
