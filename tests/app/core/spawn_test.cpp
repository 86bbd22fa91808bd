#include <gtest/gtest.h>

#include <stdexcept>

#include "app/core/spawn.h"

namespace vorlen {
namespace {

QStringList warnings;
void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) warnings << message;
}

TEST(Spawn, FailureOfADetachedFlowIsLoggedUnderItsLabel) {
    warnings.clear();
    auto previous = qInstallMessageHandler(collect);
    bool ran = false;
    spawn("refresh", [&]() -> QCoro::Task<> {
        ran = true;
        throw std::runtime_error("boom");
        co_return;
    }());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(ran);
    EXPECT_EQ(warnings, QStringList{"refresh : boom"});
}

}  // namespace
}  // namespace vorlen
