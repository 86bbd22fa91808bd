#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "app/core/qsettings_preferences.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/main_window.h"

namespace vorlen {
namespace {

// Windows close in any order; a card painted after both are gone reaches neither window's
// pictures (they went with their window).
TEST(MainWindow, WindowsClosedOutOfOrderLeaveNoPicturesBehind) {
    auto first = std::make_unique<MainWindow>();
    auto second = std::make_unique<MainWindow>();
    first.reset();
    second.reset();
    // The windows' card-art loads were under way: each ends with its window.
    QCoreApplication::processEvents();

    QImage image(100, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CardFace(*cardFromCode("HA")).paint(painter, QRectF(0, 0, 100, 140));
    CardBack().paint(painter, QRectF(0, 0, 100, 140));
}

// A preferences file too large to read is moved aside as the window opens, and the window says
// so once: the next window finds no such file and says nothing of it.
TEST(MainWindow, SaysOnceThatPreferencesTooLargeToReadWereSetAside) {
    const QString told =
        QString::fromUtf8("كانت تفضيلاتك أكبر من أن تُقرأ: نُقلت جانبًا وطُبّقت الإعدادات الافتراضية.");
    QTemporaryDir home;
    const bool hadHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray previousHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile bloated(folder + "/preferences.ini");
    ASSERT_TRUE(bloated.open(QIODevice::WriteOnly));
    bloated.write("[General]\nbig=" + QByteArray(QSettingsPreferences::kMaxFileBytes, 'v'));
    bloated.close();

    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "the window that finds the file" : "the next window");
        MainWindow window;
        const auto* messenger = window.findChild<Messenger*>();
        ASSERT_NE(messenger, nullptr);
        EXPECT_EQ(messenger->currentText() == told, first);
        EXPECT_EQ(QDir(folder).entryList({"preferences.ini.set-aside-*"}).size(), 1);
    }
    if (hadHome) {
        qputenv("XDG_CONFIG_HOME", previousHome);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace vorlen
