#include "app/platform/keychain_credential_store.h"

#include <QLoggingCategory>
#include <QTimer>

#include <qt6keychain/keychain.h>
#include <QCoro/QCoroSignal>

#include <memory>
#include <utility>

#include "app/core/release_later.h"
#include "app/platform/keychain_service_probe.h"

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcCredentials, "vorlen.credentials")

enum class Outcome { done, notFound, unavailable };

// Runs one job to its end. Failures that mean "there is no keychain to talk to" are told apart
// from real refusals, which throw; the error text of the job is not passed on.
QCoro::Task<Outcome> run(QKeychain::Job* job, const char* what) {
    std::unique_ptr<QKeychain::Job, LaterDeleter> owner(job);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // Started from the event loop, so the finished signal cannot come before we listen.
    QTimer::singleShot(0, job, [job] { job->start(); });
    co_await qCoro(job, &QKeychain::Job::finished);
    switch (job->error()) {
        case QKeychain::NoError:
            co_return Outcome::done;
        case QKeychain::EntryNotFound:
            co_return Outcome::notFound;
        case QKeychain::NoBackendAvailable:
        case QKeychain::NotImplemented:
        case QKeychain::OtherError:  // what the library reports when no service is on the bus
            co_return Outcome::unavailable;
        default:
            throw CredentialStoreError(what);
    }
}

}  // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service, std::function<bool()> probe)
    : _service(std::move(service)), _probe(probe ? std::move(probe) : keychainServiceReachable) {}

bool KeychainCredentialStore::keychainUsable() {
    // Asked once, before the first job: the library itself would take seconds to find out.
    if (!std::exchange(_probed, true) && !_probe()) useMemory();
    return !_inMemoryOnly;
}

void KeychainCredentialStore::useMemory() {
    if (_inMemoryOnly) return;
    _inMemoryOnly = true;
    qCWarning(lcCredentials) << "no secret service answers: the session token is kept in memory"
                                " for this run only";
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString name) {
    if (keychainUsable()) {
        auto* job = new QKeychain::ReadPasswordJob(_service);
        job->setKey(name);
        const Outcome outcome = co_await run(job, "the keychain refused to read the entry");
        if (outcome == Outcome::done) co_return job->textData();
        if (outcome == Outcome::notFound) co_return std::nullopt;
        useMemory();
    }
    co_return co_await _memory.read(std::move(name));
}

QCoro::Task<> KeychainCredentialStore::write(QString name, QString value) {
    if (keychainUsable()) {
        auto* job = new QKeychain::WritePasswordJob(_service);
        job->setKey(name);
        job->setTextData(value);
        if (co_await run(job, "the keychain refused to store the entry") == Outcome::done) {
            co_return;
        }
        useMemory();
    }
    co_await _memory.write(std::move(name), std::move(value));
}

QCoro::Task<> KeychainCredentialStore::remove(QString name) {
    if (keychainUsable()) {
        auto* job = new QKeychain::DeletePasswordJob(_service);
        job->setKey(name);
        if (co_await run(job, "the keychain refused to remove the entry") != Outcome::unavailable) {
            co_return;
        }
        useMemory();
    }
    co_await _memory.remove(std::move(name));
}

}  // namespace vorlen
