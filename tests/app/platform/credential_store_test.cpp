#include <gtest/gtest.h>

#include "app/platform/keychain_credential_store.h"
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

}  // namespace
}  // namespace vorlen
