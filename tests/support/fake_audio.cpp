/*
 * Creates fake audio players that log each call to their own string list, kept in FakeAudio::logs
 * in creation order. The owner counts live players in `alive`, points `last` at the newest, and
 * scripts failures through createsBeforeFailure, failPlay and failLowLatency.
 */
#include "tests/support/fake_audio.h"

namespace vorlen::test {

struct FakeAudio::Player final : AudioPlayer {
    // The log is shared with `logs`, so it stays readable after the player is destroyed.
    Player(FakeAudio& owner, std::shared_ptr<QStringList> log) : _owner(owner), _log(log) {
        ++_owner.alive;
    }
    ~Player() override {
        --_owner.alive;
        // Only the newest player clears `last`, so destroying an older one leaves the newest in
        // place.
        if (_owner.last == this) _owner.last = nullptr;
    }

    void setReleaseMode(ReleaseMode mode) override {
        *_log << (mode == ReleaseMode::Keep ? "keep" : "release");
    }
    void setPlayerMode(PlayerMode mode) override {
        // When set, this refuses every mode, not only LowLatency; any other accepted mode logs
        // nothing.
        if (_owner.failLowLatency) throw AudioError("mode refused");
        if (mode == PlayerMode::LowLatency) *_log << "lowLatency";
    }
    void stop() override { *_log << "stop"; }
    void play(const QString& asset) override {
        if (_owner.failPlay) throw AudioError("cannot play");
        *_log << "play:" + asset;
    }

    FakeAudio& _owner;
    std::shared_ptr<QStringList> _log;
};

std::unique_ptr<AudioPlayer> FakeAudio::createPlayer() {
    // With 0 every create fails. A positive count lets that many creates succeed first: at 2, two
    // succeed and the third throws. A negative count never fails.
    if (createsBeforeFailure == 0) throw AudioError("no device");
    if (createsBeforeFailure > 0) --createsBeforeFailure;
    // A failed create adds no log, so the index in `logs` is the player's order among successful
    // creates.
    logs.push_back(std::make_shared<QStringList>());
    auto player = std::make_unique<Player>(*this, logs.back());
    last = player.get();
    return player;
}

}  // namespace vorlen::test
