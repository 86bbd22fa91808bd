#include "app/core/spawn.h"

#include <QLoggingCategory>

#include <exception>

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcSpawn, "vorlen.spawn")

QCoro::Task<> guarded(QCoro::Task<> task, const char* what) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qCWarning(lcSpawn) << what << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcSpawn) << what << "failed with an unknown error";
    }
}

}  // namespace

void spawn(QCoro::Task<> task, const char* what) {
    // A dropped QCoro task keeps running and frees itself when done.
    guarded(std::move(task), what);
}

}  // namespace vorlen
