#pragma once

#include "app/platform/credential_store.h"
#include "app/platform/memory_credential_store.h"

namespace vorlen {

// Secrets in the system's keychain through QtKeychain (the Secret Service or KWallet here, the
// Credential Store on Windows), never in its plaintext fallback. When no secret service answers
// (a bare session, a build machine), secrets live in memory for the rest of the run instead,
// which one log line says; nothing is then written anywhere.
class KeychainCredentialStore final : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("vorlen"));

    QCoro::Task<std::optional<QString>> read(QString name) override;
    QCoro::Task<> write(QString name, QString value) override;
    QCoro::Task<> remove(QString name) override;

    // True once the keychain was found missing and secrets are kept in memory.
    bool inMemoryOnly() const { return _inMemoryOnly; }

private:
    void useMemory();

    QString _service;
    bool _inMemoryOnly = false;
    MemoryCredentialStore _memory;
};

}  // namespace vorlen
