/*
 * Drives DmScreen, the direct-message conversation, through two fixtures: DmServerTest runs it
 * against an in-process server with seeded accounts, signed in as u1, and DmScriptedTest runs it
 * against a scripted backend whose replies each test sets per method and path. Each test opens a
 * screen and waits for its first load to end. It then types, clicks menu entries or advances the
 * fake clock by the poll period so the screen fetches again. Assertions read the screen's
 * messages, body state, bubble geometry and painted pixels, the requests the backend received, the
 * messenger's toast, and counters of text measuring and shaping.
 */
#include <QScrollBar>

#include "app/ui/community/bubble_list.h"
#include "app/ui/community/dm_screen.h"
#include "app/ui/community/friend_row.h"
#include "app/ui/community/friends_screen.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/popup_menu.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/kit/text_measures.h"
#include "tests/app/ui/community/server_fixture.h"
#include "tests/support/field_look.h"
#include "tests/support/long_texts.h"
#include "tests/support/signed_in_api.h"
#include "tests/support/work_landed.h"

namespace vorlen::test {
namespace {

// Poll period in milliseconds handed to every DmScreen. Advancing the clock by exactly this much
// triggers one fetch, as the kPoll - 1 then 1 steps in the send test show.
constexpr qint64 kPoll = 3000;

// Builds the friend descriptor DmScreen is given. Only id, name and online are set, and online
// defaults to false, which is why the scripted screens show the offline line.
FriendPlayer friendNamed(const QString& id, const QString& name, bool online = false) {
    FriendPlayer player;
    player.id = id;
    player.displayName = name;
    player.online = online;
    return player;
}

// Types into the conversation's field and presses Enter.
void sendText(DmScreen* screen, const QString& text) {
    screen->input()->setText(text);
    QTest::keyClick(screen->input()->editor(), Qt::Key_Return);
}

// Server fixture signed in as u1 before each test. In the seeded data u1 has a three-message
// conversation with u2 and none with u3.
class DmServerTest : public ServerCommunityTest {
protected:
    DmServerTest() { signInAs(QStringLiteral("u1")); }

    // The conversation of `me` with `other`, in `host` (this window unless given; a host's
    // scope speaks for `me`).
    DmScreen* openDm(const QString& me, const QString& other, AppFrame* host = nullptr) {
        // The looked-up account is dereferenced without a check, so other must be a seeded account
        // id; its display name becomes the header name.
        const server::Account* account = server.accounts().byId(other);
        auto* screen = new DmScreen(host ? host->scope() : frame.scope(), me,
                                    friendNamed(other, account->displayName), kPoll);
        // In a second window the screen is pushed on that window's navigator and the route is kept
        // in routes; otherwise show() places it in this window.
        if (host) {
            routes.push_back(host->navigator().push(screen));
        } else {
            show(screen);
        }
        // Returns only after the first load has ended, so callers can read messages() and body()
        // at once.
        waitUntil([&] { return !screen->loading(); });
        return screen;
    }
};

TEST_F(DmServerTest, OpensFromTheFriendsListWithOwnBubblesLeftInBothLanguages) {
    // Runs the whole flow once per language. Each pass ends by popping back to the root, so the
    // next pass starts again from a fresh friends list.
    for (const bool french : {true, false}) {
        useLanguage(french);
        auto* friends = show(new FriendsScreen(frame.scope()));
        // Friend rows arrive asynchronously; searching before any exist would leave u2 null and
        // fail the assert.
        waitUntil([&] { return !friends->rows().isEmpty(); });
        FriendRow* u2 = nullptr;
        for (FriendRow* row : friends->rows())
            if (row->player().id == QStringLiteral("u2")) u2 = row;
        ASSERT_NE(u2, nullptr);
        QTest::mouseClick(u2->messageButton(), Qt::LeftButton);
        settle();
        // The message button pushes the conversation. qobject_cast yields null if the top is some
        // other screen, and the ASSERT stops the pass there.
        auto* screen = qobject_cast<DmScreen*>(navigator().top());
        ASSERT_NE(screen, nullptr);
        // It opens with the keyboard in the message field.
        EXPECT_EQ(screen->window()->focusWidget(), screen->input()->editor());
        waitUntil([&] { return !screen->loading(); });
        ASSERT_EQ(screen->messages().size(), 3);
        EXPECT_EQ(screen->messages().first().text, QStringLiteral("Salam, une partie ce soir ?"));
        EXPECT_EQ(screen->messages().last().text, QStringLiteral("Parfait 👍"));
        BubbleList* bubbles = screen->bubbles();
        EXPECT_EQ(screen->body()->state(), StateView::State::Content);
        // The friend's on the right, the user's own on the left, whatever the language.
        EXPECT_FALSE(bubbles->isOwn(0));
        EXPECT_TRUE(bubbles->isOwn(1));
        EXPECT_EQ(bubbles->bubbleRect(1).left(), BubbleList::kPadding);
        EXPECT_EQ(bubbles->bubbleRect(0).right() + 1, bubbles->width() - BubbleList::kPadding);
        // kMaxShare caps a bubble's width as a fraction of the list's width.
        EXPECT_LE(bubbles->bubbleRect(0).width(), bubbles->width() * BubbleList::kMaxShare);
        // The own bubble is painted in gold at 18 % over the page.
        const QImage picture = bubbles->grab().toImage();
        const QRect own = bubbles->bubbleRect(1);
        // Samples 4 px inside the own bubble's left edge at mid-height, scaled by the device pixel
        // ratio because grab() returns physical pixels. The gold tint shows as red exceeding blue
        // by more than 10.
        const QColor fill = picture.pixelColor(QPoint(own.left() + 4, own.center().y()) *
                                               int(picture.devicePixelRatio()));
        EXPECT_GT(fill.red(), fill.blue() + 10) << fill.name().toStdString();
        // Reading the conversation cleared the badge: closing reloads the friends.
        navigator().pop();
        // The predicate stays false until a u2 row exists and has no UnreadPill child, so it waits
        // through the reload that closing starts.
        waitUntil([&] {
            for (FriendRow* row : friends->rows()) {
                if (row->player().id == QStringLiteral("u2")) {
                    return row->findChild<UnreadPill*>() == nullptr;
                }
            }
            return false;
        });
        navigator().popUntilFirst();
        settle();
    }
}

TEST_F(DmServerTest, AMessageSentReachesTheFriendsOpenConversationOnItsPoll) {
    // asU2 is declared before other, whose scope points at it, so it is destroyed after the window
    // that uses it.
    const SignedInApi asU2(serverConfig(), tokenOf(QStringLiteral("u2")));
    AppFrame other(themes, settings);
    other.scope().api = &asU2;
    other.resize(420, 860);
    // An empty root widget gives openDm's push a page to sit on in the second window.
    other.navigator().setRoot(new QWidget);
    other.show();
    DmScreen* mine = openDm(QStringLiteral("u1"), QStringLiteral("u2"));
    DmScreen* theirs = openDm(QStringLiteral("u2"), QStringLiteral("u1"), &other);
    ASSERT_EQ(theirs->messages().size(), 3);
    // The message field: a round filled box without a border line.
    const FieldLook look = fieldLook(mine->input());
    EXPECT_FALSE(hasBorderLine(mine->input())) << look.edge.name().toStdString();
    EXPECT_TRUE(near(look.fill, themes.theme().surface));
    EXPECT_FALSE(fillsNearCorner(mine->input(), themes.theme().surface));

    // The surrounding spaces are trimmed before sending, so both the local list and the friend
    // later get "à ce soir". The field is emptied only once the send succeeds.
    sendText(mine, QStringLiteral("  à ce soir  "));
    // sending() is already true right after Enter because the request is asynchronous; the wait
    // below covers the reply.
    EXPECT_TRUE(mine->sending());
    waitUntil([&] { return !mine->sending(); });
    EXPECT_EQ(mine->messages().size(), 4);
    EXPECT_EQ(mine->messages().last().text, QStringLiteral("à ce soir"));
    EXPECT_TRUE(mine->input()->text().isEmpty());

    // One millisecond short of the period, the friend's screen has not polled and still shows 3
    // messages. The extra millisecond starts the poll that brings the fourth.
    advance(kPoll - 1);
    settle();
    EXPECT_EQ(theirs->messages().size(), 3);
    advance(1);  // the poll
    waitUntil([&] { return theirs->messages().size() == 4; });
    EXPECT_EQ(theirs->messages().last().text, QStringLiteral("à ce soir"));
    // On u2's screen the new message comes from u1, so bubble 3 is not own.
    EXPECT_FALSE(theirs->bubbles()->isOwn(3));
    // Growth scrolls to the newest message.
    QScrollBar* bar = theirs->list()->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(DmServerTest, ReportAndBlockFromTheMenu) {
    useLanguage(true);
    // u3 has no conversation with u1, so the body shows the Empty state with its French prompt.
    DmScreen* screen = openDm(QStringLiteral("u1"), QStringLiteral("u3"));
    EXPECT_EQ(screen->body()->state(), StateView::State::Empty);
    EXPECT_EQ(screen->body()->message(), QStringLiteral("Aucun message — lancez la conversation."));
    QTest::mouseClick(screen->menuButton(), Qt::LeftButton);
    settle();
    // click() finds widgets by object name: the menu's report entry, then the send button of the
    // report dialog.
    click("popupMenu.report");
    click("reportDialog.send");
    waitUntil([&] { return messenger().showing(); });
    EXPECT_EQ(messenger().currentText(), QStringLiteral("Signalement envoyé — il sera examiné."));

    // Block: "Retour" keeps the screen; confirming closes it with true.
    Outcome<QVariant> closed;
    // Pushed directly rather than through openDm so that record() can capture the value the route
    // closes with into closed.
    auto* blocked = new DmScreen(frame.scope(), "u1", friendNamed("u3", "Sidi"), kPoll);
    auto watching = record(navigator().push(blocked), closed);
    waitUntil([&] { return !blocked->loading(); });
    QTest::mouseClick(blocked->menuButton(), Qt::LeftButton);
    settle();
    click("popupMenu.block");
    // The block dialog's title names the friend from the descriptor handed to the screen, "Sidi"
    // here.
    EXPECT_TRUE(find<Paragraph>("dialog.title")->text().contains(QStringLiteral("Sidi")));
    expectDangerTextConfirm();
    click("dialog.cancel");
    // Cancelling leaves the route open; the menu is opened again to confirm.
    EXPECT_FALSE(closed.done());
    QTest::mouseClick(blocked->menuButton(), Qt::LeftButton);
    settle();
    click("popupMenu.block");
    click("dialog.confirm");
    waitUntil([&] { return closed.done(); });
    // Confirming pops the screen with true, and the server now lists u3 among u1's blocks.
    EXPECT_EQ(*closed.value, QVariant(true));
    EXPECT_TRUE(server.accounts().byId("u1")->blocked.contains("u3"));
    // As the dialog said: no longer friends, on either side.
    EXPECT_FALSE(server.accounts().byId("u1")->friends.contains("u3"));
    EXPECT_FALSE(server.accounts().byId("u3")->friends.contains("u1"));
}

class DmScriptedTest : public CommunityTest {
protected:
    // Opens a screen with the friend id "a?b#c" and a blank name, over whatever reply the test has
    // set for kPath. The reply must be set before the call because the constructor starts the
    // first load.
    DmScreen* open(const QString& myId = QStringLiteral("me")) {
        auto* screen =
            show(new DmScreen(frame.scope(), myId,
                              friendNamed(QStringLiteral("a?b#c"), QStringLiteral("  ")), kPoll));
        waitUntil([&] { return !screen->loading(); });
        return screen;
    }
    // The expected request path, in which the id's ? and # are percent-encoded so they cannot
    // start a query or fragment.
    static constexpr const char* kPath = "/me/messages/with/a%3Fb%23c";
};

TEST_F(DmScriptedTest, FirstLoadErrorsOfferRetryAndALaterPollClearsThem) {
    struct Case {
        ScriptedReply reply;
        QString error;
    };
    useLanguage(true);
    // A 403 carrying a known error code maps to its French text. A 200 whose items is a number
    // instead of an array cannot be read and gets the generic connection text.
    const Case cases[] = {
        {ScriptedReply::json(403, R"({"error": "message_notFriend"})"),
         QStringLiteral("Les messages sont réservés aux amis — ajoutez-le d'abord.")},
        {ok(R"({"items": 3})"), QStringLiteral("Connexion au serveur impossible.")},
    };
    for (const Case& c : cases) {
        backend.on("GET", kPath, c.reply);
        DmScreen* screen = open();
        // The friend's id stays one path segment.
        EXPECT_EQ(backend.requests().last().path, kPath);
        // The first load asks for at most 50 messages.
        EXPECT_EQ(backend.requests().last().rawQuery, "limit=50");
        EXPECT_EQ(screen->body()->state(), StateView::State::Error);
        EXPECT_EQ(screen->body()->message(), c.error);
        // The next poll's good reply replaces the error with content without any retry press. The
        // markup in the text is kept as typed.
        backend.on("GET", kPath, ok(R"({"items": [{"from": "x", "text": "<i>salut</i>"}]})"));
        advance(kPoll);
        waitUntil([&] { return !screen->messages().isEmpty(); });
        EXPECT_EQ(screen->body()->state(), StateView::State::Content);
        EXPECT_EQ(screen->messages().first().text, QStringLiteral("<i>salut</i>"));
        // Popping to the root destroys this screen, so the next case opens a fresh one against its
        // own reply.
        navigator().popUntilFirst();
        settle();
    }
}

TEST_F(DmScriptedTest, PollsQuietlyScrollOnlyOnGrowthAndStopWithTheScreen) {
    QByteArray items = "[";
    for (int i = 0; i < 50; ++i) {
        items += (i ? "," : "") + QByteArray(R"({"from": "me", "text": "line )") +
                 QByteArray::number(i) + "\"}";
    }
    backend.on("GET", kPath, ScriptedReply::json(200, "{\"items\": " + items + "]}"));
    // The own id is empty here, so none of the "me" messages count as own.
    DmScreen* screen = open(QString());
    EXPECT_TRUE(screen->bubbles()->isOwn(0) == false);  // "me" is not the empty own id
    QScrollBar* bar = screen->list()->verticalScrollBar();
    // Fifty bubbles overflow the viewport, so the bar has a range, and opening scrolls to its
    // bottom.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(0);
    // As many messages as shown: no scrolling, even with a newer one; a failed poll says nothing.
    QByteArray newer = "{\"items\": " + items + "]}";
    // replace() edits newer in place. The newest text changes but the count stays 50, so the list
    // does not grow and the user's position at the top is kept.
    backend.on("GET", kPath, ScriptedReply::json(200, newer.replace("line 0", "newest")));
    advance(kPoll);
    waitUntil([&] { return screen->messages().last().text == QStringLiteral("newest"); });
    EXPECT_EQ(bar->value(), 0);
    backend.on("GET", kPath, ScriptedReply::json(500, R"({"error": "down"})"));
    // The failing poll is confirmed by the request count rising by one. The body keeps its Content
    // state and no toast appears.
    const qsizetype before = requestsTo("GET", kPath).size();
    advance(kPoll);
    waitUntil([&] { return requestsTo("GET", kPath).size() == before + 1; });
    EXPECT_EQ(screen->body()->state(), StateView::State::Content);
    EXPECT_FALSE(messenger().showing());

    // With the screen gone, four more periods bring no request: polling stops with the screen.
    navigator().popUntilFirst();
    settle();
    const qsizetype after = backend.requests().size();
    advance(4 * kPoll);
    settle();
    EXPECT_EQ(backend.requests().size(), after);
}

// Every poll measured every bubble again (2,000 messages stalled each one for most of a second).
// A server that ignores the limit gets the messages asked for shown; a poll with the same
// messages measures nothing, and a new message measures only itself.
TEST_F(DmScriptedTest, APollMeasuresOnlyTheMessagesItBringsNew) {
    // Builds count messages numbered from newest down, newest first. For example, (2001, 2000)
    // lists 2001 down to 2: one new message, with message 1 gone.
    const auto conversation = [](int newest, int count) {
        QByteArray items = "[";
        for (int i = newest; i > newest - count; --i) {
            items += (i == newest ? "" : ",") + QByteArray(R"({"from": "x", "text": "message )") +
                     QByteArray::number(i) + "\"}";
        }
        return ScriptedReply::json(200, "{\"items\": " + items + "]}");
    };
    backend.on("GET", kPath, conversation(2000, 2000));
    DmScreen* screen = open();
    // The server ignores the limit and sends 2000 messages; the screen keeps
    // kMostConversationMessages of them, and the last is message 2000, so the newest are the ones
    // kept.
    ASSERT_EQ(screen->messages().size(), kMostConversationMessages);
    EXPECT_EQ(screen->messages().last().text, QStringLiteral("message 2000"));
    const BubbleList* bubbles = screen->bubbles();
    // One poll, then a wait until the request is seen and all queued background work has landed,
    // so measures() is read only after the reply is fully handled.
    const auto pollLanded = [&] {
        const qsizetype asked = requestsTo("GET", kPath).size();
        advance(kPoll);
        waitUntil([&] { return requestsTo("GET", kPath).size() > asked; });
        ASSERT_TRUE(allWorkLanded());
        settle();
    };
    const qsizetype opened = bubbles->measures();
    // Opening measures at least one bubble per kept message.
    EXPECT_GE(opened, kMostConversationMessages);
    pollLanded();
    // A poll with identical messages measures nothing.
    EXPECT_EQ(bubbles->measures(), opened);

    backend.on("GET", kPath, conversation(2001, 2000));
    pollLanded();
    EXPECT_EQ(screen->messages().last().text, QStringLiteral("message 2001"));
    // Shifting the window by one message measures exactly one bubble, the new one.
    EXPECT_EQ(bubbles->measures(), opened + 1);
}

// Messages of thousands of letters, each its own, are each laid out once for every width the
// list takes, whatever their length: scrolling through and painting them lays out none again
// (opening such a conversation stalled the window for well over a second).
TEST_F(DmScriptedTest, LongMessagesAreLaidOutOncePerWidth) {
    QByteArray items = "[";
    // freshWords gives new text on each call, so no message can reuse another's layout.
    for (int i = 0; i < kMostConversationMessages; ++i) {
        items += (i ? "," : "") + QByteArray(R"({"from": "x", "text": ")") +
                 freshWords(4000).toUtf8() + "\"}";
    }
    backend.on("GET", kPath, ScriptedReply::json(200, "{\"items\": " + items + "]}"));
    // shaped() is a process-wide counter; the baseline taken before opening isolates this test's
    // shaping.
    const qint64 before = TextMeasures::shaped();
    DmScreen* screen = open();
    settle();
    ASSERT_EQ(screen->messages().size(), kMostConversationMessages);
    const qint64 opened = TextMeasures::shaped() - before;
    EXPECT_GE(opened, kMostConversationMessages);

    QScrollBar* bar = screen->list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Walks from the bottom to the top one page at a time, repainting the viewport synchronously
    // at each step so the bubbles passed over are painted.
    for (int value = bar->maximum(); value > 0; value -= bar->pageStep()) {
        bar->setValue(value);
        screen->list()->viewport()->repaint();
    }
    bar->setValue(0);
    // A last full render at the top; the total must still equal what opening cost.
    screen->grab();
    EXPECT_EQ(TextMeasures::shaped() - before, opened);
}

TEST_F(DmScriptedTest, SendingTrimsRefusesBlanksAndKeepsTheTextOnFailure) {
    useLanguage(true);
    backend.on("GET", kPath, ok(R"({"items": []})"));
    DmScreen* screen = open();
    // Three spaces trim to nothing, so no send request is made.
    sendText(screen, QStringLiteral("   "));
    settle();
    EXPECT_TRUE(requestsTo("POST", "/me/messages/send").isEmpty());
    // Typing kTextMax + 1 characters leaves kTextMax: the field caps the length.
    QTest::keyClicks(screen->input()->editor(), QString(DmScreen::kTextMax + 1, QLatin1Char('a')));
    EXPECT_EQ(screen->input()->text().size(), DmScreen::kTextMax);

    struct Case {
        ScriptedReply reply;
        QString toast;
    };
    // The 403 case shows a toast whose text is not checked. A 200 with an empty object counts as a
    // failed send and gets the connection text.
    const Case cases[] = {
        {ScriptedReply::json(403, R"({"error": "message_blocked"})"), QString()},
        {ok("{}"), QStringLiteral("Envoi impossible — vérifiez votre connexion.")},
    };
    for (const Case& c : cases) {
        backend.on("POST", "/me/messages/send", c.reply);
        sendText(screen, QStringLiteral("  salut  "));
        QTest::keyClick(screen->input()->editor(), Qt::Key_Return);  // sending: ignored
        waitUntil([&] { return !screen->sending(); });
        // On failure the field keeps the text exactly as typed, spaces included.
        EXPECT_EQ(screen->input()->text(), QStringLiteral("  salut  "));
        EXPECT_TRUE(messenger().showing());
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(messenger().currentText(), c.toast);
        }
    }
    // One POST per case: the second Enter pressed while sending added none.
    ASSERT_EQ(requestsTo("POST", "/me/messages/send").size(), 2);
    // The body carries the raw friend id and the trimmed text.
    EXPECT_EQ(requestsTo("POST", "/me/messages/send").first().body,
              R"({"to":"a?b#c","text":"salut"})");
    // The blank name falls back, and the state handed over stays.
    EXPECT_EQ(find<ElidedLabel>("dm.name")->text(), QStringLiteral("Joueur"));
    EXPECT_EQ(find<PlainLabel>("dm.online")->text(), QStringLiteral("Hors ligne"));
}

// A message whose answer was lost may have been stored: the conversation read again tells
// whether it arrived before the user sends it a second time.
TEST_F(DmScriptedTest, AMessageWhoseAnswerIsLostIsLookedForInTheConversation) {
    useLanguage(true);
    backend.on("GET", kPath, ok(R"({"items": []})"));
    DmScreen* screen = open();
    // drop() gives no answer at all, so the outcome of the send cannot be known from the POST.
    backend.on("POST", "/me/messages/send", ScriptedReply::drop());
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "lost");
        // In the stored pass, the conversation read after the lost answer holds the own "salut"
        // (from "me", the default own id of open()). In the lost pass it is empty.
        backend.on(
            "GET", kPath,
            ok(stored ? R"({"items": [{"from": "me", "text": "salut"}]})" : R"({"items": []})"));
        const auto polls = requestsTo("GET", kPath).size();
        sendText(screen, QStringLiteral("salut"));
        waitUntil([&] { return !screen->sending(); });
        // A GET beyond the polls already counted shows the screen read the conversation again
        // after the lost answer.
        EXPECT_GT(requestsTo("GET", kPath).size(), polls);
        // If the message is found, the field is cleared and no toast appears. If not, the text
        // stays for another try and a toast says so.
        EXPECT_EQ(screen->input()->text(), stored ? QString() : QStringLiteral("salut"));
        EXPECT_EQ(messenger().showing(), !stored);
        advance(10000);  // the toast goes
        settle();
    }
    // Each pass posted once; no send was repeated by itself.
    EXPECT_EQ(requestsTo("POST", "/me/messages/send").size(), 2);
}

}  // namespace
}  // namespace vorlen::test
