#include <QApplication>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Picture decodes run on the global pool; let them end while the application still exists.
    QThreadPool::globalInstance()->waitForDone();
    app.reset();
#if defined(__SANITIZE_ADDRESS__)
    // Qt's static teardown with idle worker threads once crashed a finished run under the
    // sanitizer and hung it until the time-out: leaks are checked here and the process ends
    // without that teardown.
    __lsan_do_leak_check();
    std::fflush(nullptr);
    std::_Exit(result);
#else
    return result;
#endif
}
