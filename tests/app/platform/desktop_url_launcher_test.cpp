/*
 * Tests DesktopUrlLauncher with a shell script written into a temporary folder as its opener
 * program. The script writes its first argument to a file named "given" and exits with a chosen
 * status. The tests then read that file to see what link reached the opener, and compare open()'s
 * answer with the exit status.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <utility>

#include "app/platform/desktop_url_launcher.h"
#include "tests/support/run_sync.h"

namespace vorlen {
namespace {

// An opener that records the link it was given and ends with `status`.
QString opener(const QTemporaryDir& folder, int status) {
    // The status is part of the file name, so each case gets its own script.
    const QString path = folder.filePath(QStringLiteral("opener-%1").arg(status));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                     .arg(folder.filePath(QStringLiteral("given")))
                     .arg(status)
                     .toUtf8());
    script.close();
    // The owner needs execute permission, or the launcher could not run the script.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(DesktopUrlLauncher, AnswersWhatTheOpenerManaged) {
    QTemporaryDir folder;
    const QUrl link(QStringLiteral("mailto:aide@vorlen.mr"));
    // Only exit status 0 counts as opened; 3 and 4 both give false.
    const std::pair<int, bool> cases[] = {{0, true}, {3, false}, {4, false}};
    for (const auto& [status, opened] : cases) {
        DesktopUrlLauncher launcher(opener(folder, status));
        EXPECT_EQ(test::runSync(launcher.open(link)), opened) << status;
        QFile given(folder.filePath(QStringLiteral("given")));
        ASSERT_TRUE(given.open(QIODevice::ReadOnly));
        EXPECT_EQ(given.readAll(), "mailto:aide@vorlen.mr");
    }
}

TEST(DesktopUrlLauncher, RefusedLinksNeverReachTheOpener) {
    QTemporaryDir folder;
    DesktopUrlLauncher launcher(opener(folder, 0));
    // A file: link is refused before any process runs, as the missing "given" file shows.
    EXPECT_FALSE(test::runSync(launcher.open(QUrl(QStringLiteral("file:///etc/passwd")))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("given"))));
}

}  // namespace
}  // namespace vorlen
