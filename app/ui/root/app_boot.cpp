/*
 * Runs start-up steps under a time limit and tracks the card-art preload. guarded shares a
 * StepRace between an 8 s timer and the spawned step. Whichever of them calls settle first wakes
 * the waiting coroutine, and the later call is ignored. Failures of a step are logged, not
 * rethrown. loadArt sets artReady and notifies, even after a preload that threw a standard
 * exception, unless the AppBoot is gone by then.
 */
#include "app/ui/root/app_boot.h"

#include <QLoggingCategory>
#include <QPointer>

#include <QCoro/QCoroSignal>

#include <memory>

#include "app/core/scheduler.h"
#include "app/core/spawn.h"
#include "app/sfx/sfx.h"

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcBoot, "vorlen.boot")

// Whichever comes first of the step's end and its time limit settles the wait.
class StepRace final : public QObject {
    Q_OBJECT
public:
    bool settled = false;
    // Idempotent: done is emitted at most once, by whichever caller comes first.
    void settle() {
        if (settled) return;
        settled = true;
        Q_EMIT done();
    }
Q_SIGNALS:
    void done();
};

QCoro::Task<> runStep(QString label, AppBoot::Step step, std::shared_ptr<StepRace> race) {
    try {
        co_await step();
    } catch (const std::exception& error) {
        qCInfo(lcBoot).noquote()
            << QStringLiteral("تعذّرت تهيئة «%1»: %2").arg(label, QString::fromUtf8(error.what()));
    } catch (...) {
        qCInfo(lcBoot).noquote() << QStringLiteral("تعذّرت تهيئة «%1»: ?").arg(label);
    }
    // Settles on success and on failure alike, so a failing step ends the wait at once rather than
    // after the limit.
    race->settle();
}

}  // namespace

AppBoot::AppBoot(QObject* parent) : Observable(parent) {}

QCoro::Task<> AppBoot::guarded(QString label, Step step) {
    auto race = std::make_shared<StepRace>();
    // The timer holds its own share of the race, so the race stays valid when the timer fires
    // after guarded has returned.
    TimerHandle limit = Scheduler::instance().after(kStepLimitMs, [race, label] {
        if (race->settled) return;
        qCInfo(lcBoot).noquote() << QStringLiteral("تهيئة «%1» تجاوزت %2ث — مضينا بدونها")
                                        .arg(label)
                                        .arg(kStepLimitMs / 1000);
        race->settle();
    });
    // The step keeps running after the limit; its own coroutine holds the race alive.
    spawn(runStep(label, std::move(step), race), "boot step");
    // The race may already be settled, with done emitted before this await could see it; awaiting
    // done then would never resume.
    if (!race->settled) co_await qCoro(race.get(), &StepRace::done);
}

void AppBoot::startArt(Step preload) {
    // Only the first call starts a load; later calls are ignored, even with a different preload.
    if (_artStarted) return;
    _artStarted = true;
    spawn(loadArt(std::move(preload)), "card art");
}

QCoro::Task<> AppBoot::loadArt(Step preload) {
    // The preload may outlive this object, so the pointer is checked after the await before
    // touching members.
    QPointer<AppBoot> self(this);
    try {
        if (preload) co_await preload();
    } catch (const std::exception& error) {
        // Cards whose picture failed are drawn without it; the splash must not wait for ever.
        qCInfo(lcBoot).noquote()
            << QStringLiteral("تعذّر تحميل صور الأوراق: %1").arg(QString::fromUtf8(error.what()));
    }
    if (!self) co_return;
    _artReady = true;
    notify();
}

void AppBoot::startNative(Sfx& sounds) {
    // An empty step, which completes at once.
    spawn(guarded(QStringLiteral("Firebase"), []() -> QCoro::Task<> { co_return; }),
          "cloud services");
    // Captures sounds by reference, so the Sfx must outlive the step, which can keep running past
    // the limit.
    spawn(guarded(QStringLiteral("الصوت"), [&sounds] { return sounds.init(); }), "sound");
}

}  // namespace vorlen

#include "app_boot.moc"
