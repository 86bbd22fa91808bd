#pragma once

#include <QAction>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include "app/platform/credential_store.h"

namespace vorlen::test {

// A step that waits until the test opens it: a slow loader, a keychain that answers late.
class Gate {
public:
    void open() { _action.trigger(); }
    QCoro::Task<> wait() { co_await qCoro(&_action, &QAction::triggered); }

private:
    QAction _action;
};

// A keychain whose reads (and writes, with `gatedWrites`) answer only once `gate` opens (never,
// if it stays shut); it keeps its secrets in `inner`.
class GatedCredentialStore final : public CredentialStore {
public:
    explicit GatedCredentialStore(CredentialStore& inner) : _inner(inner) {}

    QCoro::Task<std::optional<QString>> read(QString name) override {
        co_await gate.wait();
        co_return co_await _inner.read(std::move(name));
    }
    QCoro::Task<> write(QString name, QString value) override {
        if (gatedWrites) co_await gate.wait();
        co_await _inner.write(std::move(name), std::move(value));
    }
    QCoro::Task<> remove(QString name) override { return _inner.remove(std::move(name)); }

    Gate gate;
    bool gatedWrites = false;

private:
    CredentialStore& _inner;
};

}  // namespace vorlen::test
