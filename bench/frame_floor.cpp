// The least a window can do on a 16 ms frame clock: a card-sized box crossing a 1920 x 1080
// window, with only the box repainted. bench/real_window.py's floor mode measures its frame gaps
// the way it measures the table's, so that a gap the window system or the machine makes is told
// apart from one the table makes. Quits after the given seconds.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/ui/table/frame_log.h"

namespace {

class MovingBox : public QWidget {
public:
    MovingBox() {
        setWindowTitle(QStringLiteral("Vorlen frame floor"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        auto* ticker = new QTimer(this);
        ticker->setTimerType(Qt::PreciseTimer);
        connect(ticker, &QTimer::timeout, this, [this] {
            const QRect from = box();
            _x = (_x + 8) % std::max(1, width() - kSize.width());
            update(QRegion(from) | box());
        });
        ticker->start(16);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : event->region()) painter.fillRect(r, QColor(0x0E, 0x6B, 0x3C));
        painter.fillRect(box(), Qt::white);
        qint64 pixels = 0;
        for (const QRect& r : event->region()) pixels += qint64(r.width()) * r.height();
        if (_log) _log->frame(0, pixels, QStringLiteral("box"));
    }

private:
    static constexpr QSize kSize{140, 196};
    QRect box() const { return QRect(QPoint(_x, height() / 2), kSize); }

    int _x = 0;
    std::unique_ptr<vorlen::FrameLog> _log = vorlen::FrameLog::fromEnvironment();
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MovingBox window;
    window.resize(1920, 1080);
    window.show();
    QTimer::singleShot(argc > 1 ? std::atoi(argv[1]) * 1000 : 60000, &app, &QApplication::quit);
    return app.exec();
}
