#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/core/off_thread.h"

namespace vorlen {
namespace {

TEST(WorkPool, WorkOffTheUiThreadNeverHoldsUpALargeFill) {
    // Every thread of our pool is taken by work that waits to be let go.
    QSemaphore letGo;
    const int busy = QThread::idealThreadCount() + 1;
    QObject context;
    for (int i = 0; i < busy; ++i)
        runOffThread(
            &context, [&letGo] { return letGo.acquire(), 0; }, [](int) {});
    // Were that work on the pool Qt splits a large fill across, the fill would wait for it: the
    // watchdog lets the work go after five seconds, and the fill must not have needed it.
    std::mutex mutex;
    std::condition_variable filled;
    bool done = false;
    std::atomic<bool> watchdogFired = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!filled.wait_for(lock, std::chrono::seconds(5), [&] { return done; }))
            watchdogFired = true;
        letGo.release(busy);
    });
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient light(QPointF(960, 540), 900);
        light.setColorAt(0, QColor(40, 90, 60));
        light.setColorAt(1, QColor(10, 30, 20));
        painter.fillRect(image.rect(), light);
    }
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    filled.notify_one();
    watchdog.join();
    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(image.pixelColor(960, 540), QColor(40, 90, 60));
    workPool().waitForDone();
}

}  // namespace
}  // namespace vorlen
