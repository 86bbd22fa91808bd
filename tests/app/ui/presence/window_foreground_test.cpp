/*
 * Tests that WindowForeground::drive ties the presence link to the main window's own visibility
 * rather than to focus: the link opens when the window is exposed and closes when it is minimized
 * or hidden. A second test checks that PresenceScope::maybeOf finds a link provided through
 * AppScope on any ancestor widget, and finds nothing outside that tree.
 */
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/net/live/presence_link.h"
#include "app/ui/kit/scope.h"
#include "app/ui/presence/window_foreground.h"
#include "tests/support/fake_table_channel.h"
#include "tests/support/virtual_time.h"

namespace vorlen::test {
namespace {

using WindowForegroundTest = VirtualTimeTest;

// Setting the token alone does not open the link; exposing the window does. Another window taking
// focus keeps it open, minimizing closes it, restoring reopens it and hiding closes it again. Two
// channel URLs means one channel per return to the foreground.
TEST_F(WindowForegroundTest, ThePresenceSocketFollowsTheMainWindowNotTheFocus) {
    FakeChannels channels;
    PresenceLink link(ApiConfig::fromOrigin("https://api.example.test/vorlen"), channels.factory());
    QWidget window;
    window.resize(1280, 800);
    WindowForeground::drive(&window, link);
    link.setToken("t");
    EXPECT_FALSE(link.isOpen());  // not shown yet
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(link.isOpen());

    QWidget other;  // another window takes the focus: still in the foreground
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(link.isOpen());

    window.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(link.isOpen());
    window.showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(link.isOpen());
    window.hide();
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(channels.urls().size(), 2);
    link.dispose();
    // Runs pending deferred deletions before the fixture's virtual time ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// provide registers the scope on host. maybeOf then reaches it from a grandchild two levels down,
// and gives null for a widget outside host's tree.
TEST_F(WindowForegroundTest, OnlinePagesFindTheLinkThroughTheScope) {
    PresenceLink link(ApiConfig::fromOrigin("https://api.example.test/vorlen"));
    const AppScope scope{.presence = &link};
    QWidget host;
    QWidget outside;
    auto* deep = new QWidget(new QWidget(&host));
    AppScope::provide(&host, &scope);
    EXPECT_EQ(PresenceScope::maybeOf(deep), &link);
    EXPECT_EQ(PresenceScope::maybeOf(&outside), nullptr);
}

}  // namespace
}  // namespace vorlen::test
