/*
 * Checks that ApplicationArguments keeps Qt's own command-line options away from QApplication.
 * Given -stylesheet with a real red style sheet file, and -reverse, the application must see only
 * the program name, no style sheet and a left-to-right layout.
 */
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/platform/application_arguments.h"

namespace vorlen {
namespace {

// Qt's own options on the command line change nothing: the application object never sees them.
TEST(ApplicationArguments, QtsOwnOptionsAreNotRead) {
    QTemporaryDir folder;
    const QString sheet = folder.filePath(QStringLiteral("x.qss"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QWidget { background: red; }");
    file.close();
    std::string name = "vorlen";
    std::string style = "-stylesheet";
    std::string path = sheet.toStdString();
    std::string reverse = "-reverse";
    // argv ends in nullptr as main's does; the count of 4 leaves that entry out.
    char* argv[] = {name.data(), style.data(), path.data(), reverse.data(), nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ApplicationArguments arguments(4, argv);
    {
        // Had the options reached QApplication, it would have loaded the sheet file and reversed
        // the layout direction.
        QApplication app(arguments.count(), arguments.values());
        EXPECT_EQ(QCoreApplication::arguments(), QStringList{QStringLiteral("vorlen")});
        EXPECT_TRUE(app.styleSheet().isEmpty());
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }
}

}  // namespace
}  // namespace vorlen
