#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

#include "app/net/live/table_event.h"

namespace {

using namespace vorlen;

// The recorded end-of-match snapshot: four seats with ranks, a full trick, revealed hands,
// legal bids and insights, as the server writes it (compact).
QByteArray recordedSnapshot() {
    QFile file(VORLEN_TEST_DATA_DIR "/live/snapshot_done.json");
    if (!file.open(QIODevice::ReadOnly)) qFatal("recorded snapshot missing");
    return file.readAll().trimmed();
}

// The same snapshot at about 11 KB: written indented with non-ASCII escaped, and with signed
// picture addresses of about 1 KB, as a CDN hands them out.
QByteArray largeSnapshot() {
    const QByteArray compact = recordedSnapshot();
    Json frame = parseJson(std::string_view(compact.constData(), compact.size()));
    for (auto& player : frame["players"]) {
        player["avatar"] =
            player["avatar"].get<std::string>() +
            "&X-Signature-Algorithm=HMAC-SHA256&X-Signature=" + std::string(960, 'f');
    }
    const std::string text = frame.dump(4, ' ', true);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// From the text the channel delivers to the event the client emits.
void decodeFrame(benchmark::State& state, const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    for (auto _ : state) {
        const QByteArray utf8 = text.toUtf8();
        const Json object = parseJson(std::string_view(utf8.constData(), utf8.size()));
        TableEvent event = parseTableEvent(object);
        benchmark::DoNotOptimize(event);
    }
    state.SetItemsProcessed(state.iterations());  // frames
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["frame_bytes"] = static_cast<double>(bytes.size());
}

void BM_DecodeSnapshotCompact(benchmark::State& state) {
    decodeFrame(state, recordedSnapshot());
}
BENCHMARK(BM_DecodeSnapshotCompact);

void BM_DecodeSnapshot11KB(benchmark::State& state) {
    decodeFrame(state, largeSnapshot());
}
BENCHMARK(BM_DecodeSnapshot11KB);

}  // namespace

BENCHMARK_MAIN();
