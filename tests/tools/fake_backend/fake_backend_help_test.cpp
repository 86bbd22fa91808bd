/*
 * Runs the fake_backend program beside the test binary with --help, waiting up to 30 s. It checks
 * for a zero exit and for output naming --port, the seeded password and eight seeded phone numbers
 * whose last digit runs from 1 to 8.
 */
#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace vorlen {
namespace {

TEST(FakeBackendProgram, HelpNamesTheSeededAccountsAndTheirPassword) {
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/fake_backend", {"--help"});
    ASSERT_TRUE(process.waitForFinished(30'000));
    EXPECT_EQ(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(help.contains(QStringLiteral("--port")));
    EXPECT_TRUE(help.contains(QStringLiteral("vorlen123")));
    for (int i = 1; i <= 8; ++i) {
        const QString phone = QStringLiteral("+2222000000%1").arg(i);
        EXPECT_TRUE(help.contains(phone)) << phone.toStdString();
    }
}

}  // namespace
}  // namespace vorlen
