#pragma once

#include "app/platform/credential_store.h"
#include "app/platform/memory_credential_store.h"

#include <functional>

namespace vorlen {

// Secrets in the system's keychain through QtKeychain (the Secret Service or KWallet here, the
// Credential Store on Windows), never in its plaintext fallback. When no secret service answers
// (a bare session, a build machine), secrets live in memory for the rest of the run instead,
// which one log line says; nothing is then written anywhere. Whether a service is there at all is
// asked cheaply before the first job (`probe`, the bus check by default).
class KeychainCredentialStore final : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("vorlen"),
                                     std::function<bool()> probe = {});

    QCoro::Task<std::optional<QString>> read(QString name) override;
    QCoro::Task<> write(QString name, QString value) override;
    QCoro::Task<> remove(QString name) override;

    // True once the keychain was found missing and secrets are kept in memory.
    bool inMemoryOnly() const { return _inMemoryOnly; }

private:
    bool keychainUsable();
    void useMemory();

    QString _service;
    std::function<bool()> _probe;
    bool _probed = false;
    bool _inMemoryOnly = false;
    MemoryCredentialStore _memory;
};

}  // namespace vorlen
