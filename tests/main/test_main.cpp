#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "app/core/orderly_exit.h"
#include "app/l10n/app_localizations.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The language is the application's (texts, default locale, layout direction). Every test gets
// it as the program started and leaves nothing of a switch behind for the next one.
class LanguageReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        vorlen::AppText::setCurrent(vorlen::lookupAppLocalizations(_texts));
        QLocale::setDefault(_locale);
        QGuiApplication::setLayoutDirection(_direction);
    }

private:
    const QLocale _texts{vorlen::AppText::current().isFrench() ? QLocale::French : QLocale::Arabic};
    const QLocale _locale;
    const Qt::LayoutDirection _direction = QGuiApplication::layoutDirection();
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LanguageReset);
    const int result = RUN_ALL_TESTS();
    vorlen::finishWorkBeforeExit();
    app.reset();
#if defined(__SANITIZE_ADDRESS__)
    // Threads still run once the application has gone: Qt's own (system proxy and host
    // lookups, D-Bus) and, after a few tests, a network manager's HTTP thread. Qt's static
    // teardown once freed memory such a thread still read, and the sanitizer's report from that
    // thread then deadlocked with the leak check at exit until the time-out. Leaks are checked
    // here, while the process is whole, and it ends without the static teardown.
    __lsan_do_leak_check();
    std::fflush(nullptr);
    std::_Exit(result);
#else
    return result;
#endif
}
