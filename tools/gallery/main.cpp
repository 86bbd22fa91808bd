// gallery [out-dir] [--only <entry,...>] [--palette <n>] [--shape <name>]: renders every gallery
// entry to <out-dir>/<entry>/<entry>_<lang>_<shape>_<palette>.png (default out-dir: ./gallery).
// Shapes: phone, tablet, desktop (the window the program opens on a 1920 x 1080 screen), and
// narrow (720 x 800) only when --shape names it; the kit's entries also desktop_offset and
// phone_offset.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QPainter>

#include <cstdio>
#include <vector>

#include "app/core/virtual_scheduler.h"
#include "app/core/work_pool.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/platform/package_info.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/app_style.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/motion.h"
#include "app/ui/kit/standalone_shell.h"
#include "app/ui/paint/picture_caches.h"
#include "runner/window_placement.h"
#include "tools/gallery/gallery.h"

namespace {

using namespace vorlen;

struct Shape {
    const char* name;
    QSize window;
    // Where the frame stands in the window; empty: it fills the window.
    QRect frame;
};
// The window the program opens on a 1920 x 1080 screen.
QSize desktopWindow() {
    const runner::WindowPlacement placed = runner::placeWindow({0, 0, 1920, 1080}, 1.0);
    return {placed.width, placed.height};
}

const Shape kShapes[] = {
    {"phone", {400, 820}, {}}, {"tablet", {820, 1000}, {}}, {"desktop", desktopWindow(), {}}};
// Shapes rendered only when --shape names them: a desktop window made narrow.
const Shape kAskedShapes[] = {{"narrow", {720, 800}, {}}};

// The kit's pieces again, their frame off the window's corner: at the desktop window's shape
// and at a phone's.
const Shape kOffsetShapes[] = {
    {"desktop_offset", desktopWindow(), QRect(QPoint(236, 120), desktopWindow() - QSize(300, 160))},
    {"phone_offset", {400, 820}, QRect(28, 72, 352, 712)}};

// The window around an offset frame: a hatch no palette uses, so the frame's edges show.
class OffsetWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x5B6B7A));
        painter.fillRect(rect(), QBrush(QColor(0x74879A), Qt::BDiagPattern));
    }
};

QString slug(const QString& name) {
    return name.toLower().replace(' ', '_');
}

// A palette other than `theme`, to build in before the change to `theme`.
const VorlenTheme& otherThan(const VorlenTheme& theme) {
    const auto all = VorlenTheme::all();
    return &theme == &all[0] ? all[all.size() - 1] : all[0];
}

void render(const gallery::Entry& entry, bool french, const Shape& shape, const VorlenTheme& theme,
            const QDir& out) {
    useLanguage(french);

    VirtualScheduler clock;
    ScopedScheduler installed(clock);
    StandaloneShell shell;
    const bool offset = !shape.frame.isEmpty();
    // Offset pictures are built in another palette and changed to theirs while shown: a piece
    // that does not follow a palette change keeps the wrong colours.
    shell.themes.setTheme(offset ? otherThan(theme) : theme);
    shell.settings.setLocale(french ? QStringLiteral("fr") : QStringLiteral("ar"));
    {
        // Entries without a back end of their own reach none: a port where nothing listens.
        const ApiClient nowhere(ApiConfig::fromOrigin(QStringLiteral("http://127.0.0.1:9/vorlen")));
        OffsetWindow window;
        AppFrame frame(shell.themes, shell.settings, offset ? &window : nullptr);
        frame.scope().package = &PackageInfo::thisBuild();
        frame.scope().api = &nowhere;
        window.resize(shape.window);
        frame.setGeometry(offset ? shape.frame : QRect(QPoint(), shape.window));
        QWidget& shown = offset ? static_cast<QWidget&>(window) : frame;
        shown.show();
        entry.stage(frame);
        clock.advance(0);
        QCoreApplication::processEvents();
        // Pictures made on worker threads (the table's felt) are in the shot.
        workPool().waitForDone();
        QCoreApplication::processEvents();
        if (offset) {
            shell.themes.setTheme(theme);
            clock.advance(0);
            QCoreApplication::processEvents();
        }
        const QString file =
            QStringLiteral("%1_%2_%3_%4.png")
                .arg(entry.name, french ? "fr" : "ar", shape.name, slug(theme.name));
        out.mkpath(entry.name);
        if (!shown.grab().save(out.filePath(entry.name + '/' + file))) {
            std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(file));
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyAppStyle();
    QCursor::setPos(-10000, -10000);  // no hover highlight in the pictures
    Motion::setEnabled(false);
    // The run's pictures: panel shadows and badges are made once, not for every entry.
    PictureCaches pictures;
    const PictureCaches::Use usePictures(&pictures);

    QStringList args = app.arguments().mid(1);
    QStringList only;  // entry names, all when empty
    QString shapeName;
    int palette = -1;
    QString outDir = QStringLiteral("gallery");
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--only" && i + 1 < args.size()) {
            only = args[++i].split(u',', Qt::SkipEmptyParts);
        } else if (args[i] == "--shape" && i + 1 < args.size()) {
            shapeName = args[++i];
        } else if (args[i] == "--palette" && i + 1 < args.size()) {
            palette = args[++i].toInt();
        } else if (args[i].startsWith(u'-')) {
            // An option it does not know (--help among them) is no folder to fill.
            std::fputs(
                "usage: gallery [out-dir] [--only <entry,...>] [--palette <n>] [--shape <name>]\n",
                args[i] == "--help" ? stdout : stderr);
            return args[i] == "--help" ? 0 : 2;
        } else {
            outDir = args[i];
        }
    }
    const QDir out(outDir);
    out.mkpath(QStringLiteral("."));
    int count = 0;
    for (const gallery::Entry& entry : gallery::entries()) {
        if (!only.isEmpty() && !only.contains(entry.name)) continue;
        for (bool french : {false, true}) {
            std::vector<Shape> shapes(std::begin(kShapes), std::end(kShapes));
            if (entry.atOffset)
                shapes.insert(shapes.end(), std::begin(kOffsetShapes), std::end(kOffsetShapes));
            if (!shapeName.isEmpty())
                shapes.insert(shapes.end(), std::begin(kAskedShapes), std::end(kAskedShapes));
            for (const Shape& shape : shapes) {
                if (!shapeName.isEmpty() && shapeName != QLatin1String(shape.name)) continue;
                for (int p = 0; p < int(VorlenTheme::all().size()); ++p) {
                    if (palette >= 0 && p != palette) continue;
                    render(entry, french, shape, VorlenTheme::all()[p], out);
                    ++count;
                }
            }
        }
    }
    std::printf("gallery: %d pictures in %s\n", count, qPrintable(out.absolutePath()));
    return 0;
}
