#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/platform/keychain_credential_store.h"
#include "app/platform/keychain_service_probe.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_sync.h"

namespace vorlen {
namespace {

using test::runSync;

TEST(MemoryCredentialStore, KeepsOneTextPerNameAndFailsOnDemand) {
    MemoryCredentialStore store;
    EXPECT_EQ(runSync(store.read("a")), std::nullopt);
    runSync(store.write("a", "secret"));
    EXPECT_EQ(runSync(store.read("a")), QStringLiteral("secret"));
    runSync(store.remove("a"));
    runSync(store.remove("a"));  // removing nothing is fine
    EXPECT_EQ(runSync(store.read("a")), std::nullopt);

    store.failReads = store.failWrites = store.failRemovals = true;
    EXPECT_THROW(runSync(store.read("a")), CredentialStoreError);
    EXPECT_THROW(runSync(store.write("a", "x")), CredentialStoreError);
    EXPECT_THROW(runSync(store.remove("a")), CredentialStoreError);
    EXPECT_TRUE(store.values.isEmpty());
}

// Build machines have no secret service: the store must then keep secrets for the run, say so
// once, and never write or log them. Where a keychain answers, the same round trip runs there.
TEST(KeychainCredentialStore, WithoutASecretServiceKeepsSecretsInMemoryAndSaysSoOnce) {
    const QString secret = QStringLiteral("tok-9f8e7d6c5b4a");
    test::LogCapture log;
    KeychainCredentialStore store(QStringLiteral("vorlen-test-suite"));
    runSync(store.write("vorlen.test.token", secret));
    EXPECT_EQ(runSync(store.read("vorlen.test.token")), secret);
    runSync(store.remove("vorlen.test.token"));
    EXPECT_EQ(runSync(store.read("vorlen.test.token")), std::nullopt);

    if (store.inMemoryOnly()) {
        ASSERT_EQ(log.lines().filter("vorlen.credentials").size(), 1)
            << log.lines().join(QChar(10)).toStdString();
        EXPECT_TRUE(log.lines().filter("in memory").size() == 1);
    }
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

TEST(KeychainCredentialStore, AsksWhetherAKeychainIsThereOnceBeforeAnyJob) {
    int probes = 0;
    KeychainCredentialStore store(QStringLiteral("vorlen-test-suite"), [&probes] {
        ++probes;
        return false;
    });
    EXPECT_EQ(runSync(store.read("vorlen.test.token")), std::nullopt);
    runSync(store.write("vorlen.test.token", "tok"));
    EXPECT_EQ(runSync(store.read("vorlen.test.token")), QStringLiteral("tok"));
    EXPECT_EQ(probes, 1);
    EXPECT_TRUE(store.inMemoryOnly());
}

// Sets an environment variable (or removes it, for a null value) for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : _name(name), _had(qEnvironmentVariableIsSet(name)), _old(qgetenv(name)) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~ScopedEnv() {
        if (_had) {
            qputenv(_name, _old);
        } else {
            qunsetenv(_name);
        }
    }

private:
    const char* _name;
    bool _had;
    QByteArray _old;
};

// Without a session bus there is no keychain; no bus is launched to find out.
TEST(KeychainServiceProbe, FindsNoKeychainWithoutABus) {
    QTemporaryDir runtime;
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    {
        const ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", QByteArray());
        EXPECT_FALSE(keychainServiceReachable()) << "no bus at all";
    }
    {
        const ScopedEnv gone("DBUS_SESSION_BUS_ADDRESS",
                             "unix:path=" + runtime.filePath("gone").toUtf8());
        EXPECT_FALSE(keychainServiceReachable()) << "a bus that is not there";
    }
}

}  // namespace
}  // namespace vorlen
