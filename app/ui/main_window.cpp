#include "app/ui/main_window.h"

namespace vorlen {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Vorlen"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(1280, 800);
}

}  // namespace vorlen
