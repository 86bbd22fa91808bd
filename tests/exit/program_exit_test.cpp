#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/fake_backend.h"
#include "tests/support/late_server.h"

namespace vorlen {
namespace {

// What this build's sanitizers and Qt say when an ending goes wrong.
constexpr const char* kFaultMarks[] = {"AddressSanitizer", "LeakSanitizer",
                                       "runtime error:", "QThread: Destroyed while thread",
                                       "terminate called"};

// The whole program, asked by the system to end while it waits for its server: it closes its
// window and ends as a closed window does, within seconds, with a clean status and nothing
// reported by this build's sanitizers.
TEST(ProgramExit, EndsCleanlyWhenAskedToWhileItWaitsForItsServer) {
#ifndef VORLEN_API_BASE_FROM_ENVIRONMENT
    GTEST_SKIP() << "the program of this build cannot be pointed at a test server";
#endif
    int argc = 1;
    char name[] = "exit_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    const struct {
        const char* name;
        int signal;
        qint64 afterMs;  // after its first request reached the server
    } cases[] = {
        {"SIGTERM as it starts", SIGTERM, 0},
        {"SIGINT once shown", SIGINT, 3000},
        {"SIGHUP once shown", SIGHUP, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeBackend backend;
        test::LateServer server{backend};
        server.lateMs = 600000;  // every answer held for ten minutes

        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.insert(QString::fromLatin1(folder), home.path());
        environment.insert(QStringLiteral("VORLEN_API_BASE"), backend.origin());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VORLEN_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(10000));

        const bool reached = QTest::qWaitFor([&] { return !backend.requests().isEmpty(); }, 60000);
        EXPECT_TRUE(reached) << "the program never asked its server";
        QTest::qWait(int(c.afterMs));
        ::kill(static_cast<pid_t>(program.processId()), c.signal);
        const bool ended =
            QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000);
        if (!ended) program.kill();
        program.waitForFinished(5000);
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_TRUE(ended) << "still running 30 s after the request\n" << said.toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
        for (const char* mark : kFaultMarks)
            EXPECT_FALSE(said.contains(QLatin1String(mark))) << said.toStdString();
    }
}

}  // namespace
}  // namespace vorlen
