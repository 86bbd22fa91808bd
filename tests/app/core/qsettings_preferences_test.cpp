#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

#include "app/core/qsettings_preferences.h"

namespace vorlen {
namespace {

// While it lives, no regular file can grow, as on a full disk: the file-size limit is 0 and the
// signal it raises is ignored, so a write fails instead of ending the process.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &_previous);
        const rlimit none{0, _previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
        _handler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _handler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit _previous{};
    void (*_handler)(int) = nullptr;
};

QByteArray fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(QSettingsPreferences, KeepsTextsAndFlagsAcrossInstances) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    {
        QSettingsPreferences store(path);
        store.open();
        store.setText("player_name", "Aïcha, بنت \"x\" @Var");
        store.setFlag("sound_on", false);
        store.setText("vorlen_theme", "Marble");
        store.remove("vorlen_theme");
    }
    QSettingsPreferences store(path);
    store.open();
    EXPECT_EQ(store.text("player_name"), "Aïcha, بنت \"x\" @Var");
    EXPECT_EQ(store.flag("sound_on"), false);
    EXPECT_EQ(store.text("vorlen_theme"), std::nullopt);
    EXPECT_EQ(store.flag("guest_mode"), std::nullopt);
    // A text where a flag is expected is a failure, not a silent false.
    EXPECT_THROW(store.flag("player_name"), PreferencesError);
}

TEST(QSettingsPreferences, AFailedWriteFailsOnlyThatWrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    // A folder where the file should be: nothing can be written there, for now.
    ASSERT_TRUE(QDir().mkdir(path));
    QSettingsPreferences store(path);
    EXPECT_THROW(
        {
            store.open();
            store.setText("locale", "fr");
        },
        PreferencesError);

    ASSERT_TRUE(QDir().rmdir(path));
    EXPECT_NO_THROW(store.setText("vorlen_theme", "Marble"));
    EXPECT_EQ(store.text("vorlen_theme"), "Marble");
    QSettingsPreferences reread(path);
    EXPECT_EQ(reread.text("vorlen_theme"), "Marble");
}

// QSettings keeps a failed save's changes and tries them again whenever the file is opened; a
// full disk must cost the saves, never the reading of what is already stored.
TEST(QSettingsPreferences, AFailedSaveNeverBlocksReading) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    {
        QSettingsPreferences first(path);
        first.setText("locale", "fr");
        first.setText("vorlen.auth.player", "{\"id\":\"p1\"}");
    }
    QSettingsPreferences store(path);
    store.open();
    {
        const FullDisk full;
        EXPECT_THROW(store.setText("vorlen_theme", "Marble"), PreferencesError);
        EXPECT_EQ(store.text("locale"), "fr");
        EXPECT_EQ(store.text("vorlen.auth.player"), "{\"id\":\"p1\"}");
        EXPECT_THROW(store.setFlag("sound_on", false), PreferencesError);
        EXPECT_EQ(store.text("locale"), "fr");
    }
    // With room again, the next save writes what waited too.
    EXPECT_NO_THROW(store.setText("vorlen_theme", "Night"));
    const QByteArray written = fileText(path);
    EXPECT_TRUE(written.contains("vorlen_theme=Night")) << written.toStdString();
    EXPECT_TRUE(written.contains("sound_on=false")) << written.toStdString();
    EXPECT_TRUE(written.contains("locale=fr")) << written.toStdString();
}

// A save killed halfway leaves its lock file; opening removes it when no live save holds it,
// so that the first save of the next run does not wait for it to age.
TEST(QSettingsPreferences, OpeningRemovesALockLeftByAKilledSave) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    const QString lockPath = path + ".lock";
    // The empty lock file a killed save leaves, made just now or a while ago.
    for (const int ageSeconds : {0, 5}) {
        SCOPED_TRACE(ageSeconds);
        {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime);
        }
        QSettingsPreferences store(path);
        store.open();
        EXPECT_FALSE(QFileInfo::exists(lockPath));
        EXPECT_NO_THROW(store.setText("locale", "fr"));
    }

    // A save in progress keeps its lock.
    QLockFile live(lockPath);
    ASSERT_TRUE(live.tryLock(0));
    QSettingsPreferences store(path);
    store.open();
    EXPECT_TRUE(QFileInfo::exists(lockPath));
}

// A fresh lock written by a save on another machine (a shared home folder): nothing here can
// tell whether that save is alive, and QSettings waits half a minute for the lock to age.
void lockFromAnotherMachine(const QString& lockPath) {
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("4242\nvorlen\nanother-machine\n0123456789abcdef\nfedcba9876543210\n");
}

// The store reads at once and takes every change; what changed is written as soon as the lock
// is gone, or when the store is destroyed, and nothing of it is lost.
TEST(QSettingsPreferences, AFreshLockFromAnotherMachineHoldsNothingUp) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    const QString lockPath = path + ".lock";
    for (const bool destroyedWhileLocked : {false, true}) {
        SCOPED_TRACE(destroyedWhileLocked);
        QSettingsPreferences(path).setText("player_name", "Aïcha");
        lockFromAnotherMachine(lockPath);
        QElapsedTimer clock;
        clock.start();
        {
            QSettingsPreferences store(path);
            EXPECT_EQ(store.text("player_name"), "Aïcha");
            store.setText("locale", destroyedWhileLocked ? "ar" : "fr");
            store.setFlag("sound_on", destroyedWhileLocked);
            store.remove("player_name");
            store.setText("vorlen_theme", "Marble");
            EXPECT_LT(clock.elapsed(), 5000);
            // Changes read back from the store while they wait.
            EXPECT_EQ(store.text("locale"), destroyedWhileLocked ? "ar" : "fr");
            EXPECT_EQ(store.flag("sound_on"), destroyedWhileLocked);
            EXPECT_EQ(store.text("player_name"), std::nullopt);
            EXPECT_TRUE(store.savePending());
            if (!destroyedWhileLocked) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !store.savePending(); }, 10000));
            }
        }
        EXPECT_LT(clock.elapsed(), 5000);
        QSettingsPreferences reread(path);
        EXPECT_EQ(reread.text("locale"), destroyedWhileLocked ? "ar" : "fr");
        EXPECT_EQ(reread.flag("sound_on"), destroyedWhileLocked);
        EXPECT_EQ(reread.text("player_name"), std::nullopt);
        EXPECT_EQ(reread.text("vorlen_theme"), "Marble");
        EXPECT_FALSE(QFileInfo::exists(lockPath));
    }
}

// Only a regular file is read: a FIFO would block the start until something wrote into it.
TEST(QSettingsPreferences, APathThatIsNoRegularFileIsNotOpened) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QSettingsPreferences store(path);
    EXPECT_THROW(store.open(), PreferencesError);
    EXPECT_THROW(store.text("locale"), PreferencesError);
}

// A file beyond any the program writes would hold the start up while it is read whole: it is
// kept under another name and the store starts empty. A file within the bounds is read as it is.
TEST(QSettingsPreferences, AFileTooLargeToReadIsSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        QByteArray text;
        bool setAside;
    };
    const QByteArray value(QSettingsPreferences::kMaxFileBytes, 'v');
    // A file of `lines` lines, each ended by `end`.
    const auto lines = [](qsizetype count, const QByteArray& end) {
        QByteArray text = "[General]" + end + "locale=fr" + end;
        for (qsizetype i = 2; i < count; ++i) text += "k" + QByteArray::number(i) + "=" + end;
        return text;
    };
    const qsizetype most = QSettingsPreferences::kMaxFileLines;
    const Case cases[] = {
        {"a value beyond the byte bound", "[General]\nlocale=fr\nbig=" + value + "\n", true},
        {"more lines than the line bound", lines(most + 1, "\n"), true},
        {"more lines ended by CR LF", lines(most + 1, "\r\n"), true},
        {"more lines ended by a lone CR", lines(most + 1, "\r"), true},
        {"lines of every ending beyond the bound",
         lines(most / 3, "\r") + lines(most / 3, "\r\n") + lines(most - 2 * (most / 3) + 1, "\n"),
         true},
        {"a file within the bounds", "[General]\nlocale=fr\nbig=" + value.left(1000) + "\n", false},
        {"as many lines as the bound, ended by CR LF", lines(most, "\r\n"), false},
        {"as many lines as the bound, ended by a lone CR", lines(most, "\r"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("preferences.ini");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();

        QSettingsPreferences store(path);
        store.open();
        const QStringList names = QDir(dir.path()).entryList(QDir::Files);
        if (c.setAside) {
            EXPECT_EQ(store.text("locale"), std::nullopt);
            ASSERT_FALSE(store.setAsidePath().isEmpty());
            EXPECT_EQ(fileText(store.setAsidePath()), c.text);
            EXPECT_EQ(names, QStringList{QFileInfo(store.setAsidePath()).fileName()});
            // The store writes a file of its own from then on.
            store.setText("locale", "ar");
            EXPECT_EQ(QSettingsPreferences(path).text("locale"), "ar");
        } else {
            EXPECT_EQ(store.text("locale"), "fr");
            EXPECT_TRUE(store.setAsidePath().isEmpty());
            EXPECT_EQ(names, QStringList{"preferences.ini"});
            EXPECT_EQ(fileText(path), c.text);
        }
    }
}

}  // namespace
}  // namespace vorlen
