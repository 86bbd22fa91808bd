#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "app/net/reply_body.h"
#include "app/net/reply_decoding.h"

namespace {

using namespace vorlen;

// A leaderboard-like row, decoded the way every API record is.
struct Row {
    qsizetype position;
    QString playerId;
    QString name;
    QString avatarUrl;
    qint64 rating;
    qint64 wins;
    qint64 games;
    double winRate;
    bool vip;
};

Row decodeRow(const Json& e, qsizetype index) {
    return Row{index + 1,
               decode::text(e, "playerId"),
               decode::text(e, "name"),
               decode::text(e, "avatarUrl"),
               decode::number(e, "rating"),
               decode::number(e, "wins"),
               decode::number(e, "games"),
               decode::fraction(e, "winRate"),
               decode::flag(e, "vip")};
}

QByteArray leaderboardBody(int entries) {
    QByteArray body = R"({"entries":[)";
    for (int i = 0; i < entries; ++i) {
        if (i > 0) body += ',';
        body += QStringLiteral(R"({"playerId":"p%1","name":"لاعب رقم %1 Joueur","avatarUrl":)"
                               R"("/avatars/p%1.png","rating":%2,"wins":%3,"games":%4,)"
                               R"("winRate":%5,"vip":%6,"tag":"VRL-%1"})")
                    .arg(i)
                    .arg(2500 - i)
                    .arg(300 - i / 2)
                    .arg(600)
                    .arg(0.5 + i / 2000.0)
                    .arg(i % 7 == 0 ? "true" : "false")
                    .toUtf8();
    }
    body += "]}";
    return body;
}

void BM_DecodeLeaderboard(benchmark::State& state) {
    const QByteArray body = leaderboardBody(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Json reply = replyObject(body, "application/json; charset=utf-8");
        auto rows = decode::recordList(reply, "entries", decodeRow);
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations());  // replies
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_DecodeLeaderboard)->Arg(500);

// The parse alone, to see what the record decoding adds.
void BM_ParseLeaderboard(benchmark::State& state) {
    const QByteArray body = leaderboardBody(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(replyObject(body, "application/json"));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ParseLeaderboard)->Arg(500);

// A hostile reply: one object of many keys. Its time must grow about linearly with the keys.
void BM_ParseWideObject(benchmark::State& state) {
    QByteArray body = "{";
    for (qint64 i = 0; i < state.range(0); ++i) {
        if (i > 0) body += ',';
        body += '"' + QByteArray::number(i) + "\":" + QByteArray::number(i);
    }
    body += '}';
    for (auto _ : state) {
        benchmark::DoNotOptimize(replyObject(body, "application/json"));
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ParseWideObject)->Arg(6'000)->Arg(60'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
