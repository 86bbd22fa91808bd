#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>

namespace vorlen {

// A failure of the protected credential storage. Its text never holds the secret.
class CredentialStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The operating system's protected per-user storage of secrets: one text by name, readable only
// by the same user. Every operation may throw CredentialStoreError.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The text under `name`, nothing when none is stored.
    virtual QCoro::Task<std::optional<QString>> read(QString name) = 0;
    virtual QCoro::Task<> write(QString name, QString value) = 0;
    // Removing a name that holds nothing succeeds.
    virtual QCoro::Task<> remove(QString name) = 0;
};

}  // namespace vorlen
