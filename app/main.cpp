#include <QApplication>

#include <memory>

#include "app/core/heap.h"
#include "app/core/orderly_exit.h"
#include "app/net/http_managers.h"
#include "app/net/kept_system_proxy.h"
#include "app/platform/application_arguments.h"
#include "app/platform/start_ahead.h"
#include "app/platform/termination_request.h"
#include "app/ui/kit/app_style.h"
#include "app/ui/main_window.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/splash/splash_screen.h"
#include "app/ui/window_start.h"

#ifdef _WIN32
#define VORLEN_APP_EXPORT extern "C" __declspec(dllexport)
#else
#define VORLEN_APP_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The application's main window, hidden, inside an existing QApplication; the caller owns it.
// The Windows engine host calls this and puts the window into the runner's own window.
VORLEN_APP_EXPORT QWidget* vorlen_app_create_root() {
    QApplication::setApplicationName(QStringLiteral("Vorlen"));
    QApplication::setOrganizationName(QStringLiteral("Vorlen"));
    QApplication::setApplicationVersion(QStringLiteral(VORLEN_VERSION));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    vorlen::applyAppStyle();
    return new vorlen::MainWindow;
}

// The entry point the Linux program looks up in the app library: runs the whole application.
VORLEN_APP_EXPORT int vorlen_app_main(int argc, char** argv) {
    vorlen::configureHeap();
    vorlen::StartAhead::begin();
    vorlen::ApplicationArguments arguments(argc, argv);
    QApplication application(arguments.count(), arguments.values());
    vorlen::KeptSystemProxy::install();
    vorlen::StartAhead::withApplication();
    vorlen::AssetImages::readAhead(QString::fromLatin1(vorlen::SplashScreen::kIconAsset));
    // Asked to end, the program closes as its window does (dialogs and their loops included).
    vorlen::closeOnTerminationRequest(&application, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    auto window = std::unique_ptr<QWidget>(vorlen_app_create_root());
    vorlen::showOnWorkArea(*window);
    const int result = QApplication::exec();
    window.reset();
    vorlen::finishWorkBeforeExit();
    // A connection that holds its network thread is left to the process's end.
    vorlen::HttpManagers::settleRetired(std::chrono::milliseconds(300));
    return result;
}
