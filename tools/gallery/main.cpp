// gallery [out-dir] [--only <entry>] [--palette <n>]: renders every gallery entry to
// <out-dir>/<entry>/<entry>_<lang>_<size>_<palette>.png (default out-dir: ./gallery).
#include <QApplication>
#include <QCursor>
#include <QDir>

#include <cstdio>

#include "app/core/virtual_scheduler.h"
#include "app/l10n/app_localizations.h"
#include "app/platform/package_info.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/app_style.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/motion.h"
#include "app/ui/kit/standalone_shell.h"
#include "tools/gallery/gallery.h"

namespace {

using namespace vorlen;

struct Size {
    const char* name;
    QSize size;
};
const Size kSizes[] = {{"phone", {400, 820}}, {"tablet", {820, 1000}}, {"desktop", {1280, 800}}};

QString slug(const QString& name) {
    return name.toLower().replace(' ', '_');
}

void render(const gallery::Entry& entry, bool french, const Size& size, const VorlenTheme& theme,
            const QDir& out) {
    useLanguage(french);

    VirtualScheduler clock;
    ScopedScheduler installed(clock);
    StandaloneShell shell;
    shell.themes.setTheme(theme);
    shell.settings.setLocale(french ? QStringLiteral("fr") : QStringLiteral("ar"));
    {
        AppFrame frame(shell.themes, shell.settings);
        frame.scope().package = &PackageInfo::thisBuild();
        frame.resize(size.size);
        frame.show();
        entry.stage(frame);
        clock.advance(0);
        QCoreApplication::processEvents();
        const QString file =
            QStringLiteral("%1_%2_%3_%4.png")
                .arg(entry.name, french ? "fr" : "ar", size.name, slug(theme.name));
        out.mkpath(entry.name);
        if (!frame.grab().save(out.filePath(entry.name + '/' + file))) {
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

    QStringList args = app.arguments().mid(1);
    QString only;
    int palette = -1;
    QString outDir = QStringLiteral("gallery");
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--only" && i + 1 < args.size()) {
            only = args[++i];
        } else if (args[i] == "--palette" && i + 1 < args.size()) {
            palette = args[++i].toInt();
        } else {
            outDir = args[i];
        }
    }
    const QDir out(outDir);
    out.mkpath(QStringLiteral("."));
    int count = 0;
    for (const gallery::Entry& entry : gallery::entries()) {
        if (!only.isEmpty() && entry.name != only) continue;
        for (bool french : {false, true}) {
            for (const Size& size : kSizes) {
                for (int p = 0; p < int(VorlenTheme::all().size()); ++p) {
                    if (palette >= 0 && p != palette) continue;
                    render(entry, french, size, VorlenTheme::all()[p], out);
                    ++count;
                }
            }
        }
    }
    std::printf("gallery: %d pictures in %s\n", count, qPrintable(out.absolutePath()));
    return 0;
}
