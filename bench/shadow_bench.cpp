// The cost of the painted shadows: the first paint of a shape (blur) and a repaint (cached).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "app/ui/kit/paint.h"

namespace {

using vorlen::paintShadow;
using vorlen::Shadow;

// The table stage's shadow at 1920 x 1080: 864 x 1080, blur 0.06 h.
const QRectF kStage(528, 0, 864, 1080);
const Shadow kStageShadow{QColor(3, 20, 14, 77), 0.06 * 1080, {0, 0.022 * 1080}, -0.012 * 1080};

void BM_StageShadowRepaint(benchmark::State& state) {
    QImage canvas(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    for (auto _ : state) paintShadow(painter, kStage, 0, kStageShadow);
}
BENCHMARK(BM_StageShadowRepaint)->Unit(benchmark::kMillisecond);

void BM_StageShadowFirstPaint(benchmark::State& state) {
    QImage canvas(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    int grow = 0;
    // A new size each time, so the cache never answers.
    for (auto _ : state)
        paintShadow(painter, kStage.adjusted(0, 0, ++grow % 400, 0), 0, kStageShadow);
}
BENCHMARK(BM_StageShadowFirstPaint)->Unit(benchmark::kMillisecond);

void BM_PanelShadowRepaint(benchmark::State& state) {
    QImage canvas(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    const Shadow shadow{QColor(0, 0, 0, 140), 18, {0, 8}, 0};
    for (auto _ : state) paintShadow(painter, QRectF(16, 16, 368, 120), 18, shadow);
}
BENCHMARK(BM_PanelShadowRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
