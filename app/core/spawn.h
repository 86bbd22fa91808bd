#pragma once

#include <QCoro/QCoroTask>

namespace vorlen {

// Starts a task without waiting for it. Whatever it throws is caught and logged, so a
// fire-and-forget flow can never take the application down.
void spawn(QCoro::Task<> task, const char* what = "task");

}  // namespace vorlen
