// The local data read at start: the preferences file (any bytes) through the INI reading and
// every key the application reads, and the stored account text through the stored session.
// Only PreferencesError may come out of a read; a session is made or not, never a crash.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdint>

#include "app/core/memory_preferences.h"
#include "app/core/qsettings_preferences.h"
#include "app/platform/memory_credential_store.h"
#include "app/session/session_store.h"

namespace {

using namespace vorlen;

void readEveryKey(Preferences& preferences) {
    for (const char* key : {"player_name", "sound_on", "guest_mode", "locale", "vorlen_theme",
                            "vorlen.auth.token", "vorlen.auth.player"}) {
        const QString name = QString::fromLatin1(key);
        try {
            (void)preferences.text(name);
        } catch (const PreferencesError&) {
        }
        try {
            (void)preferences.flag(name);
        } catch (const PreferencesError&) {
        }
    }
}

// The stores answer at once, so the load ends before this returns.
void loadSession(Preferences& preferences) {
    MemoryCredentialStore credentials;
    credentials.values.insert(SessionStore::tokenKey, QStringLiteral("tok"));
    SessionStore store(credentials, preferences);
    [](SessionStore& s) -> QCoro::Task<> { (void)co_await s.load(); }(store);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "preferences_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    static int run = 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // A new file each time: QSettings keeps what it read of a path for the whole process.
    const QString path = dir.filePath(QStringLiteral("preferences-%1.ini").arg(++run));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(bytes);
    }
    {
        QSettingsPreferences preferences(path);
        try {
            preferences.open();
            readEveryKey(preferences);
        } catch (const PreferencesError&) {
        }
        loadSession(preferences);
    }
    QFile::remove(path);

    // The same bytes as the stored account itself.
    MemoryPreferences memory;
    memory.values.insert(SessionStore::playerKey, QString::fromUtf8(bytes));
    loadSession(memory);
    return 0;
}
