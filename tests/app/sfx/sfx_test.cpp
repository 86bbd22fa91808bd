/*
 * Tests Sfx against FakeAudio, which keeps one string log per audio player it creates, so each
 * test reads what Sfx did as a list of calls per player. init must run to its end before any sound
 * is heard. It is expected to build a pool of four players set to keep and low latency, and short
 * sounds take turns round that pool. Long sounds get an extra player that is deleted once it
 * completes or fails to play. A failed init leaves sound off for the run.
 */
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "app/sfx/sfx.h"
#include "tests/support/fake_audio.h"
#include "tests/support/run_sync.h"

namespace vorlen {
namespace {

using test::FakeAudio;

class SfxTest : public ::testing::Test {
protected:
    // init is a coroutine task; runSync drives it to its end so the pool exists before the test
    // goes on.
    void makePool() { test::runSync(sfx.init()); }
    // Counts the entries of one player's log that contain "play:", one per sound started on it.
    int plays(int player) const { return int(audio.logs[player]->filter("play:").size()); }

    FakeAudio audio;
    Sfx sfx{audio};
};

TEST_F(SfxTest, PoolIsMadeOnceWithKeptSourcesInLowLatency) {
    makePool();
    makePool();
    // A second init makes no new players: four logs means the pool was built once.
    ASSERT_EQ(audio.logs.size(), 4u);
    EXPECT_TRUE(sfx.ready());
    EXPECT_EQ(*audio.logs[3], (QStringList{"keep", "lowLatency"}));
}

TEST_F(SfxTest, QuickSoundsGoRoundThePoolAndTheFifthCutsTheFirst) {
    makePool();
    // Five sounds on four players: sounds 0 to 3 go to players 0 to 3, and the fifth wraps to
    // player 0, which is stopped before it plays again.
    for (int i = 0; i < 5; ++i) sfx.play(GameSound::cardPlay);
    EXPECT_EQ(*audio.logs[0], (QStringList{"keep", "lowLatency", "stop", "play:sfx/card_play.mp3",
                                           "stop", "play:sfx/card_play.mp3"}));
    for (int player : {1, 2, 3}) EXPECT_EQ(plays(player), 1) << player;
    // The turn carries on after the wrap: this is sound 5, and 5 mod 4 = 1.
    sfx.play(GameSound::deal);
    EXPECT_EQ(audio.logs[1]->last(), "play:sfx/deal_card.wav");
}

TEST_F(SfxTest, LongSoundsGetTheirOwnPlayerUntilTheyEnd) {
    makePool();
    sfx.play(GameSound::cardPlay);
    sfx.play(GameSound::win);
    ASSERT_EQ(audio.logs.size(), 5u);
    // The fifth log is the long sound's own player, marked release rather than keep, with no stop
    // before its play.
    EXPECT_EQ(*audio.logs[4], (QStringList{"release", "play:sfx/game_win.mp3"}));
    sfx.play(GameSound::cardCollect);  // the pool goes on beside it
    EXPECT_EQ(audio.logs[1]->last(), "play:sfx/collect_trick.mp3");
    EXPECT_EQ(sfx.longPlayers(), 1);

    Q_EMIT audio.last->completed();
    // The long player is freed by deferred deletion, which waits for an event loop; none runs
    // here, so posting the pending deletes is what brings alive back to the four pooled players.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sfx.longPlayers(), 0);
    EXPECT_EQ(audio.alive, 4);
}

TEST_F(SfxTest, LongPlayerIsDisposedWhenItCannotPlay) {
    makePool();
    audio.failPlay = true;
    // fouja is a long sound: its player is made, its play fails, and it must still be deleted.
    sfx.play(GameSound::fouja);
    sfx.play(GameSound::cardPlay);  // a failing pooled play is ignored
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sfx.longPlayers(), 0);
    EXPECT_EQ(audio.alive, 4);
}

TEST_F(SfxTest, SilentBeforeThePoolAndWithSoundOff) {
    sfx.play(GameSound::cardPlay);
    sfx.play(GameSound::win);
    EXPECT_TRUE(audio.logs.empty());  // lost, not queued

    makePool();
    sfx.setEnabled(false);
    sfx.play(GameSound::cardPlay);
    sfx.play(GameSound::roundEnd);
    for (const auto& log : audio.logs) EXPECT_EQ(*log, (QStringList{"keep", "lowLatency"}));
    EXPECT_EQ(audio.logs.size(), 4u);
}

// A plain function used as a message handler cannot capture, so collected messages go into this
// global.
QStringList debugLines;
void collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (QByteArray(context.category) == "vorlen.sfx") debugLines << message;
}

TEST_F(SfxTest, FailedPoolSwitchesSoundOffForTheRun) {
    audio.createsBeforeFailure = 2;
    debugLines.clear();
    // The handler is installed only around init and the previous one restored right after, so the
    // list holds exactly what init logged.
    auto previous = qInstallMessageHandler(collect);
    makePool();
    qInstallMessageHandler(previous);

    EXPECT_FALSE(sfx.ready());
    EXPECT_FALSE(sfx.enabled());
    // The two players made before the failure stay in the pool.
    EXPECT_EQ(sfx.poolSize(), 2);
    EXPECT_EQ(debugLines, QStringList{"Sfx.init فشل، الصوت معطّل: no device"});

    sfx.setEnabled(true);  // the settings turning sound on again
    sfx.play(GameSound::cardPlay);
    sfx.play(GameSound::win);
    // Turning sound on again does not revive a failed pool: no long player is made and both logs
    // keep only their setup.
    EXPECT_EQ(audio.logs.size(), 2u);
    EXPECT_EQ(*audio.logs[0], (QStringList{"keep", "lowLatency"}));
}

TEST(GameSound, FifteenSoundsShareSevenFiles) {
    QSet<QString> files;
    int longSounds = 0;
    // Walks every value from 0 through giftArriveLegendary, so the enum is taken as numbered from
    // 0 with giftArriveLegendary last.
    for (int i = 0; i <= int(GameSound::giftArriveLegendary); ++i) {
        files << gameSoundAsset(GameSound(i));
        longSounds += isLongSound(GameSound(i));
    }
    EXPECT_EQ(files.size(), 7);
    EXPECT_EQ(longSounds, 4);
    EXPECT_EQ(gameSoundAsset(GameSound::giftArriveLegendary), "sfx/round_win.mp3");
    EXPECT_EQ(gameSoundAsset(GameSound::turnTick), "sfx/turn_tick.wav");
    EXPECT_EQ(gameSoundAsset(GameSound::shuffle), "sfx/shuffle.wav");
}

}  // namespace
}  // namespace vorlen
