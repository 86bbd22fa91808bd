#include <QApplication>

#include "app/ui/kit/app_style.h"
#include "app/ui/main_window.h"
#include "app/ui/window_start.h"

// The one entry point the runner looks up in the app library.
extern "C" __attribute__((visibility("default"))) int vorlen_app_main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorlen"));
    QApplication::setOrganizationName(QStringLiteral("Vorlen"));
    QApplication::setApplicationVersion(QStringLiteral(VORLEN_VERSION));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    vorlen::applyAppStyle();

    vorlen::MainWindow window;
    vorlen::showAtFirstFrame(window);
    return QApplication::exec();
}
