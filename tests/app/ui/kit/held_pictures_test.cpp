#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

#include "app/net/http_managers.h"
#include "app/ui/kit/network_images.h"
#include "tests/support/endless_header_server.h"
#include "tests/support/until.h"

namespace vorlen {
namespace {

using test::EndlessHeaderServer;

// A picture server that never ends a reply's header block holds Qt's HTTP thread of the manager
// reading it: later pictures must not wait behind it, and the loader must go without waiting for
// that thread.
TEST(HeldPictureServerTest, APictureWithoutEndToItsHeadersHoldsNoOtherPictureNorTheExit) {
    EndlessHeaderServer server(EndlessHeaderServer::Endless::HeaderLines);
    const QString origin = server.config().httpBase().toString(QUrl::RemovePath);
    const int waitingBefore = HttpManagers::retiredWaiting();
    auto images = std::make_unique<NetworkImages>();
    QObject owner;

    bool heldDone = false;
    images->fetch(QUrl(origin + QStringLiteral("/endless.png")), &owner,
                  [&](const QImage&) { heldDone = true; });
    ASSERT_TRUE(test::until([&] { return HttpManagers::retiredWaiting() > waitingBefore; }));

    bool laterDone = false;
    images->fetch(QUrl(origin + QStringLiteral("/later.png")), &owner,
                  [&](const QImage&) { laterDone = true; });
    EXPECT_TRUE(test::until([&] { return laterDone; }));
    EXPECT_FALSE(heldDone);

    QElapsedTimer clock;
    clock.start();
    images.reset();
    EXPECT_LT(clock.elapsed(), 2000);
    server.stop();
}

}  // namespace
}  // namespace vorlen
