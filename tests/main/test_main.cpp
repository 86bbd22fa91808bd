#include <QApplication>
#include <QLocale>

#include <memory>

#include <gtest/gtest.h>

#include "app/core/orderly_exit.h"
#include "app/l10n/app_localizations.h"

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
    return result;
}
