/*
 * Benchmarks the decoding of reply bodies. JSON bodies with Arabic, French and emoji text are
 * built once per benchmark, parsed by replyObject, and then turned into records by
 * decodeLeaderboard or decodeConversation. A parse-only run of the same leaderboard isolates what
 * record decoding costs, and a wide flat object checks that parse time grows with the number of
 * keys.
 */
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "app/net/reply_body.h"
#include "app/net/social/message_records.h"
#include "app/net/social/player_records.h"

namespace {

using namespace vorlen;

// Builds {"entries":[...]} with `entries` records, each with its own id, rating, wins and
// progress.
QByteArray leaderboardBody(int entries) {
    QByteArray body = R"({"entries":[)";
    for (int i = 0; i < entries; ++i) {
        // Putting a comma before every entry but the first keeps the array valid JSON.
        if (i > 0) body += ',';
        // Every %1 takes i. For i = 2: playerId p2, rating 2498, matches 600, wins 299, progress
        // 0.501.
        body += QStringLiteral(R"({"playerId":"p%1","displayName":"لاعب رقم %1 Joueur",)"
                               R"("avatarUrl":"/avatars/p%1.png","rating":%2,"matches":%3,)"
                               R"("wins":%4,"rank":{"tier":"skilled","title":"محترف",)"
                               R"("emoji":"⭐","placed":true,"remaining":0,"progress":%5,)"
                               R"("nextAt":1600,"nextTitle":"Pro"}})")
                    .arg(i)
                    .arg(2500 - i)
                    .arg(600)
                    .arg(300 - i / 2)
                    .arg(0.5 + i / 2000.0)
                    .toUtf8();
    }
    body += "]}";
    return body;
}

QByteArray conversationBody(int messages) {
    QByteArray body = R"({"items":[)";
    for (int i = 0; i < messages; ++i) {
        if (i > 0) body += ',';
        // Messages alternate between p1 to p2 and p2 to p1; the minutes cycle from 00 to 59,
        // zero-padded to two digits.
        body += QStringLiteral(R"({"id":"m%1","from":"p%2","to":"p%3",)"
                               R"("text":"رسالة رقم %1 — un message de longueur moyenne 😀",)"
                               R"("createdAt":"2026-12-14T09:%4:00Z"})")
                    .arg(i)
                    .arg(i % 2 + 1)
                    .arg(2 - i % 2)
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .toUtf8();
    }
    body += "]}";
    return body;
}

// The body as the transport reads it, then the list as the screen receives it.
template <typename Decode>
void decodeReplies(benchmark::State& state, const QByteArray& body, Decode decode) {
    for (auto _ : state) {
        // The parse is inside the loop, so each iteration times both the parsing and the record
        // decoding.
        const Json reply = replyObject(body, "application/json; charset=utf-8");
        auto records = decode(reply);
        benchmark::DoNotOptimize(records);
    }
    // Items count whole replies, not the records inside them.
    state.SetItemsProcessed(state.iterations());  // replies
    state.SetBytesProcessed(state.iterations() * body.size());
}

void BM_DecodeLeaderboard(benchmark::State& state) {
    // state.range(0) is the Arg given at registration: 500 entries here.
    decodeReplies(state, leaderboardBody(static_cast<int>(state.range(0))), decodeLeaderboard);
}
BENCHMARK(BM_DecodeLeaderboard)->Arg(500);

void BM_DecodeConversation(benchmark::State& state) {
    decodeReplies(state, conversationBody(static_cast<int>(state.range(0))), decodeConversation);
}
BENCHMARK(BM_DecodeConversation)->Arg(200);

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
    // Builds {"0":0,"1":1,...} with range(0) keys.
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
// The two sizes are ten times apart, so linear growth shows as about ten times the time.
BENCHMARK(BM_ParseWideObject)->Arg(6'000)->Arg(60'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
