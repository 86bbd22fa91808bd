/*
 * An in-memory CredentialStore keyed by name. Each call logs itself in operations before its fail
 * flag is checked, so a refused call still shows in the log. The refusal is thrown as
 * CredentialStoreError inside the coroutine and reaches the caller when it awaits.
 */
#include "app/platform/memory_credential_store.h"

namespace vorlen {
namespace {

void failIf(bool fail, const char* what) {
    if (fail) throw CredentialStoreError(what);
}

}  // namespace

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(QString name) {
    operations.append(QStringLiteral("read:") + name);
    failIf(failReads, "the credential store cannot be read");
    // A name never written, or already removed, reads as nothing.
    const auto found = values.constFind(name);
    if (found == values.cend()) co_return std::nullopt;
    co_return *found;
}

QCoro::Task<> MemoryCredentialStore::write(QString name, QString value) {
    operations.append(QStringLiteral("write:") + name);
    failIf(failWrites, "the credential store cannot be written");
    // A second write to the same name overwrites the first.
    values.insert(name, value);
    co_return;
}

QCoro::Task<> MemoryCredentialStore::remove(QString name) {
    operations.append(QStringLiteral("remove:") + name);
    failIf(failRemovals, "the credential store cannot remove an entry");
    // Removing a name that is absent changes nothing and does not fail.
    values.remove(name);
    co_return;
}

}  // namespace vorlen
