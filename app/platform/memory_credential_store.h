#pragma once

#include <QMap>
#include <QStringList>

#include "app/platform/credential_store.h"

namespace vorlen {

// Secrets held in memory for the life of the object: the keychain's stand-in when no secret
// service answers, and the fake of the tests, which can be told to fail.
class MemoryCredentialStore final : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString name) override;
    QCoro::Task<> write(QString name, QString value) override;
    QCoro::Task<> remove(QString name) override;

    QMap<QString, QString> values;
    QStringList operations;  // "read:<name>", "write:<name>", "remove:<name>", in order
    bool failReads = false;
    bool failWrites = false;
    bool failRemovals = false;
};

}  // namespace vorlen
