// The UI engine of the Windows program: Qt hosting the application module inside the runner's
// window, behind the runner's C interface. It needs Qt 6 for Windows and is not built on Linux
// (VORLEN_QT_ENGINE=ON in runner/windows); what only a Windows machine can confirm is marked
// "check on Windows".
#include <windows.h>

#include <shellscalingapi.h>

#include <QApplication>
#include <QEvent>
#include <QLibrary>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_api.h"

namespace {

// What the application module exports: its main window, made inside an existing QApplication.
constexpr char kDefaultEntryPoint[] = "vorlen_app_create_root";
using CreateRoot = QWidget* (*)();

// The QApplication outlives every engine: Qt keeps static state in it, and it must not end
// inside the runner's WM_DESTROY handling.
struct Process {
    std::vector<std::string> arguments;
    std::vector<char*> argv;
    int argc = 0;
    std::unique_ptr<QApplication> application;
};

Process& process() {
    static auto* shared = new Process;
    return *shared;
}

QApplication* ensureApplication(const VorlenEngineProject& project) {
    Process& shared = process();
    if (shared.application) return shared.application.get();
    shared.arguments.emplace_back("vorlen");
    for (int i = 0; i < project.argument_count; ++i) {
        shared.arguments.emplace_back(project.arguments[i]);
    }
    for (auto& argument : shared.arguments) shared.argv.push_back(argument.data());
    shared.argv.push_back(nullptr);
    shared.argc = static_cast<int>(shared.arguments.size());
    shared.application = std::make_unique<QApplication>(shared.argc, shared.argv.data());
    return shared.application.get();
}

}  // namespace

struct VorlenPluginRegistrar {
    QString name;
};

struct VorlenEngine {
    QLibrary app;
    VorlenFrameCallback frameCallback = nullptr;
    void* frameUserData = nullptr;
    std::vector<std::unique_ptr<VorlenPluginRegistrar>> registrars;
};

struct VorlenView {
    QPointer<QWidget> root;
    HWND window = nullptr;
};

struct VorlenViewController {
    VorlenEngine engine;
    VorlenView view;
    bool adopted = false;
};

extern "C" {

VorlenViewController* VorlenViewControllerCreate(int width, int height,
                                                 const VorlenEngineProject* project) {
    ensureApplication(*project);
    auto controller = std::make_unique<VorlenViewController>();
    // The runner hands an absolute path: the module never comes from the working directory.
    controller->engine.app.setFileName(QString::fromWCharArray(project->app_path));
    if (!controller->engine.app.load()) {
        std::fprintf(stderr, "The application module could not be loaded: %s\n",
                     qPrintable(controller->engine.app.errorString()));
        return nullptr;
    }
    const char* entry =
        project->entry_point && *project->entry_point ? project->entry_point : kDefaultEntryPoint;
    auto create = reinterpret_cast<CreateRoot>(controller->engine.app.resolve(entry));
    if (!create) return nullptr;
    QWidget* root = create();
    if (!root) return nullptr;
    root->setWindowFlags(Qt::FramelessWindowHint);
    root->setAttribute(Qt::WA_NativeWindow);
    root->resize(width, height);
    controller->view.root = root;
    controller->view.window = reinterpret_cast<HWND>(root->winId());
    return controller.release();
}

void VorlenViewControllerDestroy(VorlenViewController* controller) {
    if (!controller) return;
    delete controller->view.root.data();
    // The module stays loaded: widgets' static data and Qt's type registrations live in it.
    delete controller;
}

VorlenEngine* VorlenViewControllerGetEngine(VorlenViewController* controller) {
    return &controller->engine;
}

VorlenView* VorlenViewControllerGetView(VorlenViewController* controller) {
    return controller->view.root ? &controller->view : nullptr;
}

HWND VorlenViewGetHwnd(VorlenView* view) {
    return view->window;
}

void VorlenViewControllerForceRedraw(VorlenViewController* controller) {
    QWidget* root = controller->view.root;
    if (!root) return;
    if (!controller->adopted) {
        // After the runner's SetParent, Qt must know the foreign parent too, or popups and
        // mapToGlobal place themselves as if the view were top-level. Check on Windows.
        if (HWND parent = GetParent(controller->view.window)) {
            root->windowHandle()->setParent(QWindow::fromWinId(reinterpret_cast<WId>(parent)));
            controller->adopted = true;
        }
        root->show();
    }
    // The first frame is rendered offscreen: a widget under a hidden top-level window is never
    // exposed, so waiting for a paint would keep the window hidden for ever.
    (void)root->grab();
    VorlenEngine& engine = controller->engine;
    if (engine.frameCallback) {
        const auto callback = engine.frameCallback;
        engine.frameCallback = nullptr;
        QTimer::singleShot(0, root,
                           [callback, userData = engine.frameUserData] { callback(userData); });
    }
}

bool VorlenViewControllerHandleTopLevelWindowProc(VorlenViewController* controller, HWND,
                                                  UINT message, WPARAM, LPARAM, LRESULT* result) {
    // Keep the hosted view the size of the client area; everything else is the runner's.
    if (message == WM_SIZE && controller->view.root) {
        RECT client;
        GetClientRect(GetParent(controller->view.window), &client);
        const qreal ratio = controller->view.root->devicePixelRatioF();
        controller->view.root->resize(static_cast<int>(client.right / ratio),
                                      static_cast<int>(client.bottom / ratio));
    }
    (void)result;
    return false;
}

UINT VorlenGetDpiForMonitor(HMONITOR monitor) {
    UINT dpiX = 96;
    UINT dpiY = 96;
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) return 96;
    return dpiX;
}

void VorlenEngineReloadSystemFonts(VorlenEngine*) {
    QEvent change(QEvent::ApplicationFontChange);
    QApplication::sendEvent(qApp, &change);
}

void VorlenEngineSetNextFrameCallback(VorlenEngine* engine, VorlenFrameCallback callback,
                                      void* userData) {
    engine->frameCallback = callback;
    engine->frameUserData = userData;
}

VorlenPluginRegistrar* VorlenEngineGetPluginRegistrar(VorlenEngine* engine, const char* name) {
    engine->registrars.push_back(
        std::make_unique<VorlenPluginRegistrar>(VorlenPluginRegistrar{QString::fromUtf8(name)}));
    return engine->registrars.back().get();
}

// Nothing is enabled here: inside this engine the application reaches audio, the file dialog
// and the URL launcher through Qt, and the other plugins' services do not exist on this
// platform. The registrars only stand for the names the runner registers, in its order.
void VorlenPluginRegistrarEnable(VorlenPluginRegistrar*) {}

void VorlenResyncOutputStreams(void) {
    // Qt writes its messages with the C runtime's stderr, which the runner already reopened.
    std::fflush(stderr);
}

}  // extern "C"
