// The offline match alone in a 1920 x 1080 window on the real clock, playing itself (the user's
// turns run out and are played for them) until it quits after the given seconds. The program
// opens on its landing screen, so bench/real_window.py measures the table's frames here, with
// VORLEN_FRAME_LOG naming the frame log. As in the program's window, the card pictures load off
// the UI thread while the window comes up, and the table deals once they are there.
// VORLEN_LOOP_LOG names a file for each event that kept the UI thread over 8 ms: a gap between
// frames with none there was spent waiting (for the timer, the window system or the processor).
// With "first" instead of seconds it ends as soon as the table's first frame is painted on
// screen, so a profiler run (callgrind, perf) covers exec to the first painted table alone.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app/core/heap.h"
#include "app/core/spawn.h"
#include "app/platform/start_ahead.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/game/game_page.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/app_style.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/standalone_shell.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/table/table_canvas.h"

using namespace vorlen;

namespace {

// Ends the process once the first paint of the table on screen is done.
class FirstFrameExit : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* table = qobject_cast<TableCanvas*>(watched);
        if (event->type() == QEvent::Paint && table && table->isVisible()) {
            QMetaObject::invokeMethod(
                this, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }
};

class TimedApplication : public QApplication {
public:
    TimedApplication(int& argc, char** argv) : QApplication(argc, argv) {
        if (const QByteArray path = qgetenv("VORLEN_LOOP_LOG"); !path.isEmpty())
            _log = std::fopen(path.constData(), "w");
        _clock.start();
    }
    ~TimedApplication() override {
        if (_log) std::fclose(_log);
    }

    bool notify(QObject* receiver, QEvent* event) override {
        if (!_log) return QApplication::notify(receiver, event);
        const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
        const qint64 started = _clock.nsecsElapsed();
        const int type = event->type();  // the event may be gone once handled
        const bool handled = QApplication::notify(receiver, event);
        const qint64 micros = (_clock.nsecsElapsed() - started) / 1000;
        if (micros > 8000) {
            std::fprintf(_log, "%lld %lld event %d %s\n", startedAt, micros, type,
                         receiver->metaObject()->className());
            std::fflush(_log);
        }
        return handled;
    }

private:
    FILE* _log = nullptr;
    QElapsedTimer _clock;
};

}  // namespace

int main(int argc, char** argv) {
    configureHeap();
    StartAhead::begin();
    TimedApplication app(argc, argv);
    StartAhead::withApplication();
    applyAppStyle();
    const QString length = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("600");
    FirstFrameExit firstFrameExit;
    if (length == QStringLiteral("first")) app.installEventFilter(&firstFrameExit);
    const int seconds = std::max(1, length.toInt());
    // The window's pictures, handed down in its scope as the program's main window does.
    PictureCaches pictures;
    spawn(preloadCardArt(pictures.art), "card art");
    StandaloneShell shell;
    AppFrame frame(shell.themes, shell.settings);
    frame.scope().pictures = &pictures;
    frame.setWindowTitle(QStringLiteral("Vorlen"));
    frame.resize(1920, 1080);
    frame.navigator().setRoot(new GamePage(frame.scope(), shell.sfx));
    frame.show();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return QApplication::exec();
}
