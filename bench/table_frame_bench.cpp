// One frame of the card table at 1920 x 1080 from warm caches: the table, an eight-card hand,
// three opponents' fans of eight backs and four cards in the trick.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <QCoro/QCoroTask>

#include <cmath>

#include "app/core/virtual_scheduler.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/table/player_hand_fan.h"
#include "app/ui/table/table_surface.h"

using namespace vorlen;

namespace {

struct Frame {
    VirtualScheduler clock;  // the hand has finished its entry and lift
    ScopedScheduler installed{clock};
    QImage target{1920, 1080, QImage::Format_RGB32};
    TableSurface surface{TableConfig::normal()};
    PlayerHandFan fan;
    std::vector<Card> deck = buildDeck();

    Frame() {
        std::vector<Card> hand(deck.begin(), deck.begin() + 8);
        fan.setParams({hand, 140, 1920 - 52, true, {hand[1], hand[4]}, {}});
        clock.advance(PlayerHandFan::kEntryMs);
        fan.mouseMove(QPointF(fan.size().width() / 2, fan.size().height() - 40), false);
        clock.advance(PlayerHandFan::kLiftMs);
    }

    // The opponents' fans: eight backs turned about their bottom centre, the fan turned to face
    // the seat.
    void opponent(QPainter& p, QPointF centre, double turn) {
        const double width = 59.4;
        const QRectF card(-width / 2, -1.4 * width, width, 1.4 * width);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(centre);
            p.rotate(turn);
            p.rotate((i - 3.5) * 0.119 * 180 / 3.14159265);
            CardBack().paint(p, card);
            p.restore();
        }
    }

    void paint() {
        QPainter p(&target);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        surface.paint(p, QSizeF(target.size()));
        opponent(p, {960, 150}, 180);
        opponent(p, {1700, 540}, -90);
        opponent(p, {220, 540}, 90);
        const double trick = 128.8;
        const QPointF spots[] = {{960, 640}, {1080, 540}, {960, 440}, {840, 540}};
        for (int i = 0; i < 4; ++i) {
            const QRectF box(spots[i] - QPointF(trick / 2, 0.7 * trick),
                             QSizeF(trick, 1.4 * trick));
            CardFace(deck[10 + i]).paint(p, box);
        }
        p.translate((target.width() - fan.size().width()) / 2,
                    target.height() - 8 - fan.size().height());
        fan.paint(p);
    }
};

void BM_TableFrame(benchmark::State& state) {
    Frame frame;
    frame.paint();  // warms the table layers and card bitmaps
    for (auto _ : state) {
        frame.paint();
        benchmark::DoNotOptimize(frame.target.constBits());
    }
}
BENCHMARK(BM_TableFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same frame while the emblem fades: the table's layers are recomposed on every frame.
void BM_TableFrameDuringEmblemFade(benchmark::State& state) {
    Frame frame;
    frame.paint();
    int step = 0;
    for (auto _ : state) {
        frame.surface.setConfig(
            TableConfig::normal().withEmblemOpacity(0.34 + 0.66 * (step++ % 40) / 40.0));
        frame.paint();
        benchmark::DoNotOptimize(frame.target.constBits());
    }
}
BENCHMARK(BM_TableFrameDuringEmblemFade)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A deal at a width not seen yet: the faces of the 24 cards that may come to the trick made
// ahead on the work pool, each over the card's shadow at that width (all threads' time).
void BM_FacesAheadAtANewWidth(benchmark::State& state) {
    PictureCaches* pictures = PictureCaches::inUse();
    const std::vector<Card> deck = buildDeck();
    int width = 60;
    for (auto _ : state) {
        ++width;
        for (int i = 8; i < 32; ++i) CardFace(deck[size_t(i)]).prepareTurn(width, 1.0, 0);
        while (!pictures->turnsMaking.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
BENCHMARK(BM_FacesAheadAtANewWidth)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The run's pictures, in use for everything it draws.
    PictureCaches pictures;
    const PictureCaches::Use usePictures(&pictures);
    QCoro::waitFor(preloadCardArt(pictures.art));
    // `--frame-png=<file>` saves the benchmarked frame (painted twice, as a resting table is) to
    // look at.
    const QString pngFlag = QStringLiteral("--frame-png=");
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!arg.startsWith(pngFlag)) continue;
        Frame frame;
        frame.paint();
        frame.paint();
        frame.target.save(arg.mid(pngFlag.size()));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
