#include "tests/support/virtual_time.h"

#include <QCoreApplication>

namespace vorlen::test {

VirtualTimeTest::VirtualTimeTest() = default;
VirtualTimeTest::~VirtualTimeTest() = default;

void VirtualTimeTest::advance(qint64 ms) {
    clock.advance(ms);
    // Let queued Qt events (coalesced repaints, deferred deletes) settle as they would.
    QCoreApplication::processEvents();
}

}  // namespace vorlen::test
