// The offline match alone in a 1920 x 1080 window on the real clock, playing itself (the user's
// turns run out and are played for them) until it quits after the given seconds. The program
// opens on its landing screen, so bench/real_window.py measures the table's frames here, with
// VORLEN_FRAME_LOG naming the frame log. As in the program's window, the card pictures load off
// the UI thread while the window comes up, and the table deals once they are there.
#include <QApplication>
#include <QTimer>

#include "app/core/heap.h"
#include "app/core/spawn.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/game/game_page.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/app_style.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/standalone_shell.h"
#include "app/ui/paint/picture_caches.h"

using namespace vorlen;

int main(int argc, char** argv) {
    configureHeap();
    QApplication app(argc, argv);
    applyAppStyle();
    const int seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 600;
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
