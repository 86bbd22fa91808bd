#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "app/core/qsettings_preferences.h"
#include "app/net/account/account_records.h"
#include "app/session/session_store.h"
#include "tests/support/fake_backend.h"
#include "tests/support/late_server.h"

namespace vorlen {
namespace {

// What this build's sanitizers and Qt say when an ending goes wrong.
constexpr const char* kFaultMarks[] = {"AddressSanitizer", "LeakSanitizer",
                                       "runtime error:", "QThread: Destroyed while thread",
                                       "terminate called"};

bool isPicture(const test::RecordedRequest& request) {
    return request.path.startsWith("/banners/") || request.path.startsWith("/avatars/");
}

// A session as an older version stored it, the token beside the account in the preferences:
// the program starts signed in without a keychain and moves the token out of the file.
void storeSession(const QString& configHome, const QString& token) {
    QSettingsPreferences preferences(configHome + QStringLiteral("/Vorlen/Vorlen/preferences.ini"));
    const AccountPlayer player{.id = QStringLiteral("u1"),
                               .tag = QStringLiteral("AHM001"),
                               .phone = QStringLiteral("+22220000001"),
                               .displayName = QStringLiteral("Ahmed")};
    preferences.setText(SessionStore::playerKey, QString::fromUtf8(toJsonBytes(player.toJson())));
    preferences.setText(SessionStore::tokenKey, token);
}

// The whole program, asked by the system to end while it waits for its server (a guest's first
// request, or a signed-in home's pictures): it closes its window and ends as a closed window
// does, within seconds, with a clean status and nothing reported by this build's sanitizers.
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
        qint64 afterMs;  // after the first request held reached the server
        bool signedIn;   // else a guest, whose every request is held
    } cases[] = {
        {"SIGTERM as it starts", SIGTERM, 0, false},
        {"SIGINT once shown", SIGINT, 3000, false},
        {"SIGHUP once shown", SIGHUP, 3000, false},
        {"SIGTERM signed in, while its pictures load", SIGTERM, 0, true},
        {"SIGTERM signed in, once shown with its pictures held", SIGTERM, 3000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeBackend backend;
        test::LateServer server{backend};
        server.lateMs = 600000;  // held answers come ten minutes late
        if (c.signedIn) server.isLate = isPicture;

        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.insert(QString::fromLatin1(folder), home.path());
        environment.insert(QStringLiteral("VORLEN_API_BASE"), backend.origin());
        if (c.signedIn) storeSession(home.path(), server.accounts.tokenFor(QStringLiteral("u1")));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VORLEN_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(10000));

        const auto heldOne = [&] {
            for (const test::RecordedRequest& request : backend.requests())
                if (server.isLate(request)) return true;
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor(heldOne, 60000)) << "the program never asked for what is held";
        if (c.signedIn) {
            const auto& asked = backend.requests();
            EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const auto& request) {
                return request.header("authorization").startsWith("Bearer ");
            })) << "the program did not start signed in";
        }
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
    // The last fake back end's held answers leave their timers to a deferred deletion, which this
    // application must run before it goes, or the leak checker may find them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace vorlen
