/*
 * Drives the notifications screen, against both a real game-server fixture and a scripted backend.
 * Tapping an unread tile marks it read on screen at once, but opens its target only after the
 * server confirms the mark. Mark-all hides its button and zeroes the unread count before the
 * answer arrives. Failed or unreadable loads and pulls give the error view, each tile takes its
 * look from its kind, and a very long list builds only the tiles shown. The template
 * NotificationsTest adds open() to any fixture base and collects every opened notification in
 * opened. A separate test pins the rule order of timeAgo.
 */
#include "app/ui/community/notifications_screen.h"
#include "app/ui/community/notification_tile.h"
#include "app/ui/community/time_ago.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/state_view.h"
#include "tests/app/ui/community/server_fixture.h"

namespace vorlen::test {
namespace {

// Linear search by notification id; returns null when no tile is built for that id.
NotificationTile* tileOf(NotificationsScreen* screen, const QString& id) {
    for (NotificationTile* tile : screen->tiles())
        if (tile->notification().id == id) return tile;
    return nullptr;
}

// Opens the screen, loaded, and keeps every notification it opens.
template <typename Base>
class NotificationsTest : public Base {
protected:
    // this-> is required because Base is a dependent base class, so its members are not found by
    // unqualified lookup.
    NotificationsScreen* open() {
        auto* screen = this->show(new NotificationsScreen(
            this->frame.scope(), [this](const AppNotification& n) { opened << n; }));
        this->waitUntil([&] { return !screen->loading(); });
        return screen;
    }

    QList<AppNotification> opened;
};

class NotificationsServerTest : public NotificationsTest<ServerCommunityTest> {
protected:
    // Every test in this fixture starts signed in as u1 against the server fixture.
    NotificationsServerTest() { signInAs(QStringLiteral("u1")); }
};

TEST_F(NotificationsServerTest, TappingMarksReadThenOpensItsTargetAndMarkAllClearsTheBadge) {
    useLanguage(true);
    NotificationsScreen* screen = open();
    ASSERT_EQ(screen->items()->size(), 2);
    // The controller's unread count matches the two unread items loaded for u1.
    EXPECT_EQ(controller->unread(), 2);
    EXPECT_TRUE(screen->markAllButton()->isVisibleTo(screen));
    const AppNotification request = screen->items()->first();
    ASSERT_EQ(request.kind, NotificationKind::friendRequest);
    // The minute rule floors the age, so any age from 600 to 659 seconds prints 10 min.
    EXPECT_EQ(tileOf(screen, request.id)->findChild<PlainLabel*>("notification.age")->text(),
              QStringLiteral("il y a 10 min"));

    QTest::mouseClick(tileOf(screen, request.id), Qt::LeftButton);
    settle();
    EXPECT_TRUE(tileOf(screen, request.id)->notification().read);  // at once, on screen
    // The target opens only after the mark-read request is answered.
    EXPECT_TRUE(opened.isEmpty());                                 // only once the server answered
    waitUntil([&] { return !opened.isEmpty(); });
    EXPECT_EQ(opened.first().dataValue(QStringLiteral("playerId")), QStringLiteral("u8"));
    // The opened copy is the notification as it was tapped, still unread, even though the tile now
    // shows it read.
    EXPECT_FALSE(opened.first().read);  // as tapped
    EXPECT_EQ(controller->unread(), 1);

    // A read one opens at once, with no request.
    QTest::mouseClick(tileOf(screen, request.id), Qt::LeftButton);
    waitUntil([&] { return opened.size() == 2; });
    EXPECT_EQ(opened.size(), 2);

    click("notifications.markAll");
    // Both the button and the badge change optimistically; the wait below then checks that the
    // server fixture holds every notification as read.
    EXPECT_FALSE(screen->markAllButton()->isVisibleTo(screen));  // before the server answers
    EXPECT_EQ(controller->unread(), 0);
    waitUntil([&] {
        const auto& all = server.accounts().byId("u1")->notifications;
        return std::all_of(all.begin(), all.end(), [](const auto& n) { return n.read; });
    });
}

class NotificationsScriptedTest : public NotificationsTest<CommunityTest> {
protected:
    // Two unread items: n1 is an invite whose title carries markup, and n2 has a kind the client
    // does not know, which must map to NotificationKind::unknown.
    static constexpr const char* kPage =
        R"({"items": [{"id": "n1", "kind": "invite", "title": "<b>Table</b>", "body": "b",
                       "data": {"code": "K7"}, "read": false},
                      {"id": "n2", "kind": "mystery", "title": "?", "read": false}],
            "unread": 2})";
};

TEST_F(NotificationsScriptedTest, WithoutASessionNothingIsAskedAndTheArabicTextShows) {
    useLanguage(true);
    NotificationsScreen* screen = open();
    EXPECT_EQ(screen->body()->state(), StateView::State::Empty);
    EXPECT_EQ(screen->body()->message(),
              QStringLiteral("لا إشعارات بعد.\nالدعواتُ وطلباتُ الصداقة تصلك هنا."));
    EXPECT_FALSE(screen->markAllButton()->isVisibleTo(screen));
    // No session means the backend received no request at all.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(NotificationsScriptedTest, FailuresShowTheErrorViewNeverAnEndlessSpinner) {
    signInScripted();
    struct Case {
        ScriptedReply reply;
        QString error;
    };
    // A 500 reply shows the server's error field as the message, while a page whose items is a
    // number rather than an array falls back to the connection text.
    const Case cases[] = {
        {ScriptedReply::json(500, R"({"error": "notif_down"})"), QStringLiteral("notif_down")},
        // A reply that cannot be read: the connection text, with retry.
        {ok("{\"items\": 7}"), QStringLiteral("تعذّر الاتصال بالخادم")},
    };
    for (const Case& c : cases) {
        backend.on("GET", "/me/notifications", c.reply);
        NotificationsScreen* screen = open();
        EXPECT_EQ(screen->body()->state(), StateView::State::Error);
        EXPECT_EQ(screen->body()->message(), c.error);
        // The good page is scripted before the retry, so the retry must reach Content.
        backend.on("GET", "/me/notifications", ok(kPage));
        QTest::mouseClick(screen->body()->retryButton(), Qt::LeftButton);
        waitUntil([&] { return screen->body()->state() == StateView::State::Content; });
        // Each load asks for at most 50 items.
        EXPECT_EQ(requestsTo("GET", "/me/notifications").last().rawQuery, "limit=50");

        // A pull that fails while tiles show gives the error view again.
        backend.on("GET", "/me/notifications", c.reply);
        screen->list()->requestRefresh();
        waitUntil([&] { return screen->body()->state() == StateView::State::Error; });
        // The screen is closed so the next case opens a new one instead of finding this one.
        navigator().popUntilFirst();
        settle();
    }
}

TEST_F(NotificationsScriptedTest, UnreadTapWaitsForTheMarkAndTilesShowTheirKind) {
    signInScripted();
    backend.on("GET", "/me/notifications", ok(kPage));
    // The mark reply is held back by 500 ms, which opens a window to check that nothing has opened
    // before advance releases it.
    backend.on("POST", "/me/notifications/read", later(ok(R"({"unread": 1})"), 500));
    NotificationsScreen* screen = open();
    NotificationTile* invite = tileOf(screen, "n1");
    EXPECT_EQ(invite->findChild<Paragraph*>("notification.title")->text(),
              QStringLiteral("<b>Table</b>"));
    const VorlenTheme& theme = VorlenTheme::of(screen);
    EXPECT_EQ(notificationLook(NotificationKind::invite, theme).icon, Icon::tableRestaurant);
    EXPECT_EQ(notificationLook(NotificationKind::unknown, theme).icon, Icon::notifications);
    EXPECT_EQ(notificationLook(NotificationKind::unknown, theme).color, theme.textMuted);
    EXPECT_EQ(tileOf(screen, "n2")->notification().kind, NotificationKind::unknown);

    // The unread border is the kind's colour at 55 %; read, the outline.
    auto borderOf = [&](NotificationTile* tile) {
        const QImage picture = tile->grab().toImage();
        // grab() returns device pixels, so the top-centre point is scaled by the image's device
        // pixel ratio before it is sampled.
        return picture.pixelColor(QPoint(tile->width() / 2, 0) * int(picture.devicePixelRatio()));
    };
    const QColor unreadBorder = borderOf(invite);
    EXPECT_GT(unreadBorder.red(), unreadBorder.blue() + 20) << unreadBorder.name().toStdString();

    QTest::mouseClick(invite, Qt::LeftButton);
    settle();
    waitUntil([&] { return !requestsTo("POST", "/me/notifications/read").isEmpty(); });
    // A single mark sends only the tapped id.
    EXPECT_EQ(requestsTo("POST", "/me/notifications/read").first().body, R"({"id":"n1"})");
    EXPECT_TRUE(opened.isEmpty());
    advance(500);
    waitUntil([&] { return !opened.isEmpty(); });
    EXPECT_EQ(opened.first().dataValue(QStringLiteral("code")), QStringLiteral("K7"));
    EXPECT_EQ(controller->unread(), 1);
    // Once n1 is read its border switches away from the unread colour.
    EXPECT_NE(borderOf(invite), unreadBorder);

    // Mark all sends an empty object.
    click("notifications.markAll");
    advance(500);
    waitUntil([&] { return requestsTo("POST", "/me/notifications/read").size() == 2; });
    // Mark-all is the second POST to the same path, with an empty object as its body.
    EXPECT_EQ(requestsTo("POST", "/me/notifications/read").last().body, "{}");
}

TEST(TimeAgoTest, ChoosesTheFirstRuleThatApplies) {
    useLanguage(true);
    const QDateTime now(QDate(2025, 3, 14), QTime(12, 0));
    struct Case {
        qint64 secondsAgo;
        const char* french;
        const char16_t* arabic;
    };
    // Each case sits on a rule's edge: -30 is in the future and still counts as just now; 59 and
    // 60 cross into minutes; 3599 gives 59 min; 23 h 59 min stays in hours; 6 days plus 86399 s
    // stays in days; exactly 7 days prints the moment's date as year/month/day without padding.
    const Case cases[] = {
        {-30, "À l'instant", u"الآن"},
        {59, "À l'instant", u"الآن"},
        {60, "il y a 1 min", u"منذ 1 دقيقة"},
        {3599, "il y a 59 min", u"منذ 59 دقيقة"},
        {23 * 3600 + 59 * 60, "il y a 23 h", u"منذ 23 ساعة"},
        {6 * 86400 + 86399, "il y a 6 j", u"منذ 6 يوم"},
        {7 * 86400, "2025/3/7", u"2025/3/7"},
    };
    for (const Case& c : cases) {
        // Subtracting secondsAgo places a negative case in the future of now.
        const QDateTime time = now.addSecs(-c.secondsAgo);
        useLanguage(true);
        EXPECT_EQ(timeAgo(time, now), QString::fromUtf8(c.french)) << c.secondsAgo;
        useLanguage(false);
        EXPECT_EQ(timeAgo(time, now), QString::fromUtf16(c.arabic)) << c.secondsAgo;
    }
}

TEST_F(NotificationsScriptedTest, AListOfAnyLengthMakesOnlyTheTilesShown) {
    signInScripted();
    // The trailing comma is copied with each of the 2000 items, then the last one is chopped off
    // so the JSON array stays valid.
    QByteArray items = R"({"id": "n", "kind": "system", "title": "t"},)";
    items = items.repeated(2000);
    items.chop(1);
    backend.on("GET", "/me/notifications", ok(R"({"unread": 0, "items": [)" + items + "]}"));
    NotificationsScreen* screen = open();
    EXPECT_GE(screen->tiles().size(), 2);
    // At least two tiles are built but no more than two batches, however many items arrive.
    EXPECT_LE(screen->tiles().size(), 2 * ListView::kBatch);
}

}  // namespace
}  // namespace vorlen::test
