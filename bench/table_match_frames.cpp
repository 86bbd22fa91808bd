// The offline match playing itself in a shown 1920 x 1080 window on a virtual clock: the frames
// a real window paints, with the main thread's CPU time for each rather than wall time. Prints
// the spread of paint CPU per frame, and the costliest steps of 16 ms (everything the main
// thread did in them: game, rebuilds and paints) with what their frames painted.
//
//   table_match_frames [virtual seconds] [keys]
//
// With "keys", a player moves through the hand with the arrow keys and plays with Enter, a key
// every 144 ms. The end prints what each card cache holds and how many pictures it made again
// after dropping them for room.
// Under callgrind, `--toggle-collect='vorlen::TableCanvas::paintEvent*'` counts the instructions
// of the paints alone; the frame log (VORLEN_FRAME_LOG, else a file of its own) names what each
// frame painted.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/core/virtual_scheduler.h"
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

qint64 threadCpuMicros() {
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return qint64(spent.tv_sec) * 1000000 + spent.tv_nsec / 1000;
}

// One line of the frame log: paint CPU, painted pixels and what moved.
struct Frame {
    qint64 cpuMicros = 0;
    qint64 pixels = 0;
    QString moving;
};

std::vector<Frame> readFrames(QFile& log) {
    std::vector<Frame> frames;
    for (QByteArray line = log.readLine(); !line.isEmpty(); line = log.readLine()) {
        const QStringList parts = QString::fromUtf8(line).trimmed().split(u' ');
        if (parts.size() < 4) continue;
        frames.push_back({parts[1].toLongLong(), parts[2].toLongLong(), parts.mid(3).join(u' ')});
    }
    return frames;
}

struct Step {
    qint64 atMs = 0;
    qint64 cpuMicros = 0;
    std::vector<Frame> frames;
};

bool showsRebuild(const Frame& frame) {
    return frame.moving.split(u' ').contains(QStringLiteral("rebuild"));
}

qint64 median(std::vector<qint64> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ms(qint64 micros) {
    return double(micros) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    QString logPath = qEnvironmentVariable("VORLEN_FRAME_LOG");
    if (logPath.isEmpty()) logPath = dir.filePath(QStringLiteral("frames.log"));
    QFile::remove(logPath);
    qputenv("VORLEN_FRAME_LOG", logPath.toLocal8Bit());
    QApplication app(argc, argv);
    applyAppStyle();
    const qint64 seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 120;
    const bool keys = argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("keys");
    PictureCaches pictures;
    const PictureCaches::Use usePictures(&pictures);
    QCoro::waitFor(preloadCardArt(pictures.art));
    VirtualScheduler clock;
    const ScopedScheduler installed(clock);
    std::vector<Step> steps;
    std::vector<qint64> wholeRebuilds;
    qint64 tablePixels = 0;
    {
        StandaloneShell shell;
        AppFrame frame(shell.themes, shell.settings);
        frame.resize(1920, 1080);
        frame.navigator().setRoot(new GamePage(frame.scope(), shell.sfx));
        frame.show();
        QApplication::processEvents();
        // The table takes a portrait stage in the middle of a landscape window.
        if (const auto* table = frame.findChild<TableCanvas*>()) {
            tablePixels = qint64(table->width()) * table->height();
        }
        QFile log(logPath);
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
        auto* table = frame.findChild<TableCanvas*>();
        QImage whole(table ? table->size() : QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        for (qint64 t = 0; t < seconds * 1000; t += 16) {
            const qint64 before = threadCpuMicros();
            clock.advance(16);
            if (keys && table && t % 144 == 0) {
                // Right, Right, Left, Enter, over and over.
                static constexpr Qt::Key kKeys[] = {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left,
                                                    Qt::Key_Return};
                QKeyEvent press(QEvent::KeyPress, kKeys[(t / 144) % 4], Qt::NoModifier);
                QApplication::sendEvent(table, &press);
            }
            QApplication::processEvents();
            steps.push_back({clock.nowMs(), threadCpuMicros() - before, readFrames(log)});
            // What painting the whole table would have cost for the same rebuilt states, outside
            // the step's time.
            if (table &&
                std::any_of(steps.back().frames.begin(), steps.back().frames.end(), showsRebuild)) {
                const qint64 started = threadCpuMicros();
                QPainter painter(&whole);
                table->paintTable(painter);
                painter.end();
                wholeRebuilds.push_back(threadCpuMicros() - started);
            }
        }
    }
    const std::pair<const char*, const SpriteCache*> caches[] = {{"cards", &pictures.cards},
                                                                 {"turned", &pictures.turned},
                                                                 {"veils", &pictures.veils},
                                                                 {"pieces", &pictures.pieces},
                                                                 {"shadows", &pictures.shadows}};
    for (const auto& [name, cache] : caches) {
        std::printf("%s: %d pictures, %.1f of %.1f MB, made again after dropped: %d\n", name,
                    cache->size(), double(cache->bytes()) / PictureCaches::kMiB,
                    double(cache->budget()) / PictureCaches::kMiB, cache->madeAgain());
    }
    std::vector<qint64> paints;
    std::vector<qint64> wholes;   // frames that repainted the whole table
    std::vector<Frame> rebuilds;  // frames that showed a rebuild
    qint64 pixels = 0;
    qint64 cpu = 0;
    for (const auto& step : steps) {
        for (const auto& frame : step.frames) {
            paints.push_back(frame.cpuMicros);
            pixels += frame.pixels;
            cpu += frame.cpuMicros;
            if (frame.pixels >= tablePixels) wholes.push_back(frame.cpuMicros);
            if (showsRebuild(frame)) rebuilds.push_back(frame);
        }
    }
    std::printf("%zu frames in %lld virtual seconds\n", paints.size(),
                static_cast<long long>(seconds));
    if (paints.empty()) return 1;
    std::sort(paints.begin(), paints.end());
    const auto at = [&](double share) {
        return ms(paints[size_t(share * double(paints.size() - 1))]);
    };
    std::printf("paint CPU per frame: median %.2f ms, p95 %.2f ms, p99 %.2f ms, worst %.2f ms\n",
                at(0.5), at(0.95), at(0.99), at(1.0));
    std::printf("all frames: %.1f Mpx painted, %.0f ms paint CPU\n", double(pixels) / 1e6, ms(cpu));
    if (!wholes.empty()) {
        std::sort(wholes.begin(), wholes.end());
        std::printf("whole-table frames: %zu, median %.2f ms\n", wholes.size(),
                    ms(wholes[wholes.size() / 2]));
    }
    if (!rebuilds.empty()) {
        std::vector<qint64> cpus;
        std::vector<qint64> areas;
        for (const auto& frame : rebuilds) {
            cpus.push_back(frame.cpuMicros);
            areas.push_back(frame.pixels);
        }
        std::printf(
            "frames showing a rebuild: %zu, median %.2f ms, %lld px (table %lld px); the "
            "whole table painted in the same states: median %.2f ms\n",
            rebuilds.size(), ms(median(cpus)), static_cast<long long>(median(areas)),
            static_cast<long long>(tablePixels), ms(median(wholeRebuilds)));
    }
    std::sort(steps.begin(), steps.end(),
              [](const Step& a, const Step& b) { return a.cpuMicros > b.cpuMicros; });
    std::printf(
        "costliest 16 ms steps (virtual time, main-thread CPU; frames: CPU, pixels, "
        "moving):\n");
    for (size_t i = 0; i < std::min<size_t>(12, steps.size()); ++i) {
        const Step& step = steps[i];
        std::printf("  %7lld ms %7.2f ms CPU\n", static_cast<long long>(step.atMs),
                    ms(step.cpuMicros));
        for (const auto& frame : step.frames) {
            std::printf("      %7.2f ms %8lld px  %s\n", ms(frame.cpuMicros),
                        static_cast<long long>(frame.pixels), qPrintable(frame.moving));
        }
    }
    return 0;
}
