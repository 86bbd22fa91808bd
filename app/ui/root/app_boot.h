#pragma once

#include <QCoro/QCoroTask>

#include <functional>

#include "app/core/observable.h"

namespace vorlen {

class Sfx;

// The start-up steps of one window: the card-art preload the splash waits for, and the native
// steps (cloud services, sound) that each get 8 s before start-up goes on without them.
class AppBoot final : public Observable {
    Q_OBJECT
public:
    static constexpr qint64 kStepLimitMs = 8000;

    using Step = std::function<QCoro::Task<>()>;

    explicit AppBoot(QObject* parent = nullptr);

    // Runs `step`, waiting at most 8 s for it; a step that is late goes on in the background.
    // Writes one log line when the step is late or fails, and never fails itself.
    static QCoro::Task<> guarded(QString label, Step step);

    // Starts the card-art preload on the first call; notifies once it is done. Without a
    // `preload` there is nothing to load.
    void startArt(Step preload = {});
    bool artReady() const { return _artReady; }

    // The cloud-service step (empty on this platform) and the sound pool, neither awaited.
    void startNative(Sfx& sounds);

private:
    QCoro::Task<> loadArt(Step preload);

    bool _artStarted = false;
    bool _artReady = false;
};

}  // namespace vorlen
