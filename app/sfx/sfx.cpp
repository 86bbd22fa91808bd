/*
 * Maps each GameSound to an asset and plays it. Short sounds rotate through a fixed pool of
 * players made once by init. Each long sound gets a fresh player that removes itself when it emits
 * completed(). play does nothing until init has succeeded, and a failed init switches sound off.
 * Errors thrown as std::exception while playing are swallowed, so a sound that fails is simply not
 * heard.
 */
#include "app/sfx/sfx.h"

#include <QPointer>

#include <algorithm>

namespace vorlen {

Q_LOGGING_CATEGORY(lcSfx, "vorlen.sfx")

QString gameSoundAsset(GameSound sound) {
    switch (sound) {
        case GameSound::cardPlay:
        case GameSound::cardFlip:
        case GameSound::buttonClick:
        case GameSound::giftLaunch:
            return QStringLiteral("sfx/card_play.mp3");
        case GameSound::cardCollect:
        case GameSound::giftArrive:
        case GameSound::giftArriveEpic:
            return QStringLiteral("sfx/collect_trick.mp3");
        case GameSound::win:
        case GameSound::pointWin:
            return QStringLiteral("sfx/game_win.mp3");
        case GameSound::roundEnd:
        case GameSound::fouja:
        case GameSound::giftArriveLegendary:
            return QStringLiteral("sfx/round_win.mp3");
        case GameSound::shuffle:
            return QStringLiteral("sfx/shuffle.wav");
        case GameSound::deal:
            return QStringLiteral("sfx/deal_card.wav");
        case GameSound::turnTick:
            return QStringLiteral("sfx/turn_tick.wav");
    }
    // This is reached only for a value outside the listed cases; play treats the empty path as no
    // sound.
    return {};
}

bool isLongSound(GameSound sound) {
    return sound == GameSound::win || sound == GameSound::roundEnd || sound == GameSound::fouja ||
           sound == GameSound::giftArriveLegendary;
}

Sfx::Sfx(Audio& audio) : _audio(audio) {}

Sfx::~Sfx() = default;

QCoro::Task<> Sfx::init(int voices) {
    // A second call after a success adds no players.
    if (_ready) co_return;
    try {
        for (int i = 0; i < voices; ++i) {
            auto player = _audio.createPlayer();
            player->setReleaseMode(AudioPlayer::ReleaseMode::Keep);
            player->setPlayerMode(AudioPlayer::PlayerMode::LowLatency);
            _pool.push_back(std::move(player));
        }
        _ready = true;
    } catch (const std::exception& error) {
        // Sound is switched off and _ready stays false, so play returns at once.
        _enabled = false;
        qCDebug(lcSfx).noquote() << QStringLiteral("Sfx.init فشل، الصوت معطّل: ") +
                                        QString::fromUtf8(error.what());
    }
}

void Sfx::play(GameSound sound) {
    if (!_enabled || !_ready) return;
    const QString path = gameSoundAsset(sound);
    if (path.isEmpty()) return;
    if (isLongSound(sound)) {
        _playLong(path);
        return;
    }
    // With zero voices the pool is empty, and without this check the modulo below would divide by
    // zero.
    if (_pool.empty()) return;
    AudioPlayer& player = *_pool[_next];
    // This is round robin: with 3 voices _next goes 0, 1, 2, 0, so a fourth quick sound cuts off
    // the first.
    _next = (_next + 1) % int(_pool.size());
    try {
        player.stop();
        player.play(path);
    } catch (const std::exception&) {
        // A sound that cannot play is simply not heard.
    }
}

void Sfx::_playLong(const QString& path) {
    try {
        auto owned = _audio.createPlayer();
        AudioPlayer* player = owned.get();
        // The player goes into _long before it is connected, so dispose can always find it there.
        _long.push_back(std::move(owned));
        auto dispose = [this, player] {
            // Deleted later: the player may be inside its own signal.
            auto it = std::find_if(_long.begin(), _long.end(),
                                   [player](const auto& p) { return p.get() == player; });
            if (it == _long.end()) return;
            // release() keeps the unique_ptr from deleting the player at once; erase then drops
            // the empty pointer.
            it->release()->deleteLater();
            _long.erase(it);
        };
        try {
            player->setReleaseMode(AudioPlayer::ReleaseMode::Release);
            // The player is the connection's context, so the connection ends with it.
            QObject::connect(player, &AudioPlayer::completed, player, dispose);
            player->play(path);
        } catch (const std::exception&) {
            // A throw here means completed() may never come, so the player is disposed at once.
            dispose();
        }
    } catch (const std::exception&) {
        // No player could be made: the sound is not heard.
    }
}

}  // namespace vorlen
