#include "app/platform/start_ahead.h"

#include <QCoreApplication>

#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef VORLEN_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <QDBusConnection>
#endif

namespace vorlen::StartAhead {

namespace {

struct Ahead {
    std::mutex mutex;
    std::condition_variable woken;
    bool application = false;
    std::thread thread;
};

Ahead* ahead = nullptr;

void run(Ahead& state) {
#ifdef VORLEN_FONTCONFIG
    // Fontconfig keeps one configuration for the process: whoever asks for it while this
    // thread reads it reads it too, and one of the two is kept.
    FcInit();
#endif
    std::unique_lock lock(state.mutex);
    state.woken.wait(lock, [&state] { return state.application; });
    lock.unlock();
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    (void)QDBusConnection::sessionBus().isConnected();
#endif
}

}  // namespace

void begin() {
    if (ahead) return;
    ahead = new Ahead;
    ahead->thread = std::thread(run, std::ref(*ahead));
}

void withApplication() {
    begin();
    {
        const std::lock_guard lock(ahead->mutex);
        if (ahead->application) return;
        ahead->application = true;
    }
    ahead->woken.notify_one();
    // The bus connection is Qt's: the thread has ended before the application object goes.
    qAddPostRoutine([] {
        ahead->thread.join();
        delete ahead;
        ahead = nullptr;
    });
}

}  // namespace vorlen::StartAhead
