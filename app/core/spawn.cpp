#include "app/core/spawn.h"

#include <QDebug>

#include <exception>

namespace vorlen {
namespace {

QCoro::Task<> guarded(QString label, QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qWarning().noquote() << label << ":" << error.what();
    } catch (...) {
        qWarning().noquote() << label << ": unknown error";
    }
}

}  // namespace

void spawn(QString label, QCoro::Task<> task) {
    // The returned task is dropped on purpose: a running QCoro task then finishes on its own.
    guarded(std::move(label), std::move(task));
}

}  // namespace vorlen
