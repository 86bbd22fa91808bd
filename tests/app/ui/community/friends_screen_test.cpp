/*
 * Exercises FriendsScreen, the list of incoming requests, friends and outgoing requests, together
 * with its add-by-code and blocked-players sheets. FriendsServerTest runs against the seeded
 * server signed in as u1; FriendsScriptedTest uses scripted replies for signed-out, empty,
 * unreadable, failing and very long lists. Rows are located by player id with rowOf, and rowOrder
 * sorts them by on-screen position to check the sections. Actions are clicked and then waited out
 * through busy() and the body state, because a successful action reloads the list. Results are
 * read from rows, toasts, the server's account data and the recorded requests.
 */
#include "app/ui/community/friends_screen.h"

#include <QApplication>
#include <QScrollBar>

#include "app/ui/community/add_by_tag_sheet.h"
#include "app/ui/community/blocked_sheet.h"
#include "app/ui/community/dm_screen.h"
#include "app/ui/community/friend_row.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/players/player_avatar.h"
#include "tests/app/ui/community/server_fixture.h"
#include "tests/support/ink_contrast.h"

namespace vorlen::test {
namespace {

// Returns the first row with that id, or null when none has it, as after a request is refused or
// cancelled.
FriendRow* rowOf(FriendsScreen* screen, const QString& id) {
    for (FriendRow* row : screen->rows())
        if (row->player().id == id) return row;
    return nullptr;
}

// The ids of the rows from the top, with the kind of each.
QStringList rowOrder(FriendsScreen* screen) {
    QList<FriendRow*> rows = screen->rows();
    std::sort(rows.begin(), rows.end(), [](FriendRow* a, FriendRow* b) { return a->y() < b->y(); });
    QStringList ids;
    for (FriendRow* row : rows) {
        const char* kind = row->kind() == FriendRow::Kind::Incoming ? "in"
                           : row->kind() == FriendRow::Kind::Friend ? "friend"
                                                                    : "out";
        ids << row->player().id + QLatin1Char(':') + QLatin1String(kind);
    }
    return ids;
}

class FriendsServerTest : public ServerCommunityTest {
protected:
    FriendsServerTest() { signInAs(QStringLiteral("u1")); }

    // Returns once the first load has ended in Content, Empty or Error.
    FriendsScreen* open() {
        auto* screen = show(new FriendsScreen(frame.scope()));
        waitUntil([&] { return screen->body()->state() != StateView::State::Loading; });
        return screen;
    }

    // Clicks and waits for the action to end.
    // The screen shows its state on a queued pass: once the action is answered, that pass runs
    // (re-enabling the rows and showing the reload) before the reload is waited for.
    void act(FriendsScreen* screen, QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        waitUntil([&] { return !screen->busy(); });
        settle();
        // Without the settle before it, the reload might not have started yet, and this check
        // would pass on the old list.
        waitUntil([&] { return screen->body()->state() != StateView::State::Loading; });
        settle();
    }
};

TEST_F(FriendsServerTest, SectionsInOrderWithOnlineMarksBadgesAndFrames) {
    // u2 is marked online on the server before the screen loads, so its row shows the online line
    // and dot.
    goOnline(QStringLiteral("u2"));
    for (const bool french : {true, false}) {
        useLanguage(french);
        FriendsScreen* screen = open();
        ASSERT_EQ(screen->body()->state(), StateView::State::Content);
        // Seeded order: incoming u8 first, then the friends, then outgoing u6.
        EXPECT_EQ(rowOrder(screen),
                  QStringList({"u8:in", "u2:friend", "u3:friend", "u4:friend", "u6:out"}));
        // Online line of friends only; the unread count over the message button.
        auto onlineOf = [&](const char* id) {
            auto* label = rowOf(screen, QString::fromLatin1(id))
                              ->findChild<PlainLabel*>(QStringLiteral("friendRow.online"));
            return label ? label->text() : QStringLiteral("none");
        };
        EXPECT_EQ(onlineOf("u2"), french ? QStringLiteral("En ligne") : QStringLiteral("متصل"));
        EXPECT_EQ(onlineOf("u3"),
                  french ? QStringLiteral("Hors ligne") : QStringLiteral("غير متصل"));
        EXPECT_EQ(onlineOf("u8"), QStringLiteral("none"));
        auto* unread = rowOf(screen, "u2")->findChild<UnreadPill*>();
        ASSERT_NE(unread, nullptr);
        // The unread count is exposed as the pill's accessible name, 2 for u2.
        EXPECT_EQ(unread->accessibleName(), QStringLiteral("2"));
        {
            // The badge is painted 4 px in from the button's top-left corner.
            QWidget* button = rowOf(screen, "u2")->messageButton();
            const QImage shot = button->grab().toImage();
            const QColor danger = VorlenTheme::of(screen).danger;
            // The first two points fall outside the inset badge and the third inside it, so an
            // offset badge fails one of the three.
            EXPECT_NE(shot.pixelColor(2, 12), danger);
            EXPECT_NE(shot.pixelColor(12, 2), danger);
            EXPECT_EQ(shot.pixelColor(6, 13), danger);
        }
        EXPECT_EQ(rowOf(screen, "u3")->findChild<UnreadPill*>(), nullptr);
        // The VIP's 56 frame; a 40 avatar otherwise.
        EXPECT_EQ(rowOf(screen, "u4")->findChild<FriendAvatar*>()->width(), 56);
        EXPECT_EQ(rowOf(screen, "u3")->findChild<FriendAvatar*>()->width(), 40);
        // Each kind of row has its own buttons.
        FriendRow* incoming = rowOf(screen, "u8");
        FriendRow* outgoing = rowOf(screen, "u6");
        // Incoming rows offer accept and refuse but no message; outgoing rows offer only cancel.
        EXPECT_NE(incoming->acceptButton(), nullptr);
        EXPECT_EQ(incoming->messageButton(), nullptr);
        EXPECT_EQ(outgoing->acceptButton(), nullptr);
        EXPECT_EQ(outgoing->messageButton(), nullptr);
        EXPECT_EQ(outgoing->removeButton()->accessibleName(),
                  french ? QStringLiteral("Annuler la demande") : QStringLiteral("اسحب الطلب"));
        EXPECT_EQ(incoming->removeButton()->glyph(), Icon::cancel);
        // Section counts read left to right.
        const auto counts =
            screen->list()->findChildren<PlainLabel*>(QStringLiteral("list.header.count"));
        ASSERT_EQ(counts.size(), 3);
        // 0x2066 is the Unicode left-to-right isolate, which keeps the number's direction inside
        // Arabic text.
        for (PlainLabel* count : counts) EXPECT_TRUE(count->text().startsWith(QChar(0x2066)));
        // ...and are painted small in the muted colour, not in gold: the strongest ink of the
        // first count is nearer the one than the other.
        {
            const VorlenTheme& theme = VorlenTheme::of(screen);
            const QImage shot = screen->grab().toImage();
            // The strongest ink is taken from the screen's own render, cut to the first count's
            // rectangle in screen coordinates.
            const QColor ink = strongestInk(
                shot.copy(QRect(counts[0]->mapTo(screen, QPoint()), counts[0]->size())));
            EXPECT_LT(colourDistance(ink, theme.textMuted), colourDistance(ink, theme.gold))
                << ink.name().toStdString();
            EXPECT_EQ(counts[0]->font().pixelSize(), 12);
            const auto* title = counts[0]->parentWidget()->findChild<ElidedLabel*>(
                QStringLiteral("list.header.title"));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->font().pixelSize(), 13);
        }

        // The online dot is painted in the success colour at the avatar's corner.
        auto* avatar = rowOf(screen, "u2")->findChild<FriendAvatar*>();
        const QImage picture = avatar->grab().toImage();
        // Samples 6 px in from the avatar's bottom-right corner, scaled to physical pixels.
        const QPoint dot(int((avatar->width() - 6) * picture.devicePixelRatio()),
                         int((avatar->height() - 6) * picture.devicePixelRatio()));
        EXPECT_EQ(picture.pixelColor(dot), VorlenTheme::of(screen).success);
        // Back to the root so the next language opens a new screen.
        navigator().popUntilFirst();
        settle();
    }
}

TEST_F(FriendsServerTest, AcceptingDisablesEveryRelationButtonUntilItEndsThenReloads) {
    FriendsScreen* screen = open();
    // While the accept is pending, every accept and remove button is disabled and message buttons
    // stay usable.
    QTest::mouseClick(rowOf(screen, "u8")->acceptButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(screen->busy());
    for (FriendRow* row : screen->rows()) {
        EXPECT_FALSE(row->removeButton()->isEnabled());
        if (row->acceptButton()) {
            EXPECT_FALSE(row->acceptButton()->isEnabled());
        }
        if (row->messageButton()) {
            EXPECT_TRUE(row->messageButton()->isEnabled());
        }
    }
    // rowOf is checked before use because the reload rebuilds the rows. The wait ends when the
    // screen is idle and u8 is a friend.
    waitUntil([&] {
        return !screen->busy() && rowOf(screen, "u8") &&
               rowOf(screen, "u8")->kind() == FriendRow::Kind::Friend;
    });
    // No language is chosen here, and the expected toast is the Arabic one.
    EXPECT_EQ(messenger().currentText(), QStringLiteral("صرتما صديقين"));
    EXPECT_TRUE(rowOf(screen, "u3")->removeButton()->isEnabled());
}

// A row's action taken with the mouse leaves the list where it was and no ring anywhere, on the
// back arrow least of all.
TEST_F(FriendsServerTest, ARowActionLeavesTheListStillAndNoRing) {
    // The window must be truly active for a focus ring to be possible, or the ring checks would
    // prove nothing.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    FriendsScreen* screen = open();
    QAbstractButton* back = screen->findChild<SimpleTopBar*>()->backButton();
    // The scroll position is recorded before the click and must be the same after the reload.
    const int at = screen->list()->verticalScrollBar()->value();
    QTest::mouseClick(rowOf(screen, "u8")->acceptButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(screen->busy());
    EXPECT_FALSE(test::focusRingShown());
    waitUntil([&] { return !screen->busy(); });
    settle();
    waitUntil([&] { return screen->body()->state() != StateView::State::Loading; });
    settle();
    EXPECT_NE(QApplication::focusWidget(), back);
    EXPECT_FALSE(test::focusRingShown());
    EXPECT_EQ(screen->list()->verticalScrollBar()->value(), at);
}

TEST_F(FriendsServerTest, RefusingAndCancellingAskNothingRemovingAFriendAsksFirst) {
    useLanguage(true);
    FriendsScreen* screen = open();
    // Refusing u8 and cancelling u6 need no dialog: act clicks, waits for the reload, and each row
    // is gone.
    act(screen, rowOf(screen, "u8")->removeButton());
    EXPECT_EQ(messenger().currentText(), QStringLiteral("Demande refusée"));
    EXPECT_EQ(rowOf(screen, "u8"), nullptr);
    act(screen, rowOf(screen, "u6")->removeButton());
    EXPECT_EQ(messenger().currentText(), QStringLiteral("Demande annulée"));
    EXPECT_EQ(rowOf(screen, "u6"), nullptr);

    // Removing a friend: "Retour" and a tap beside keep it.
    QTest::mouseClick(rowOf(screen, "u3")->removeButton(), Qt::LeftButton);
    settle();
    auto* message = find<Paragraph>("dialog.message");
    ASSERT_NE(message, nullptr);
    // The dialog message names the friend, in Arabic here.
    EXPECT_TRUE(message->text().contains(QStringLiteral("سيدي محمد")));
    expectDangerTextConfirm();
    click("dialog.cancel");
    QTest::mouseClick(rowOf(screen, "u3")->removeButton(), Qt::LeftButton);
    settle();
    // Tapping outside closes the dialog like cancel; the server still lists u3 as u1's friend.
    tapBeside();
    EXPECT_NE(server.accounts().byId("u1")->friends.indexOf("u3"), -1);
    QTest::mouseClick(rowOf(screen, "u3")->removeButton(), Qt::LeftButton);
    settle();
    // The confirm button is passed to act so that the reload that follows is waited out.
    act(screen, find<QAbstractButton>("dialog.confirm"));
    EXPECT_EQ(messenger().currentText(), QStringLiteral("Ami retiré"));
    EXPECT_EQ(rowOf(screen, "u3"), nullptr);
    EXPECT_EQ(server.accounts().byId("u1")->friends.indexOf("u3"), -1);
}

TEST_F(FriendsServerTest, AddByCodeShowsTheErrorUnderTheFieldThenSendsAndSaysSoAfterClosing) {
    useLanguage(true);
    FriendsScreen* screen = open();
    click("friends.add");
    auto* sheet = find<AddByTagSheet>("addByTagSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->codeField()->editor()->hasFocus());
    // The ninth character typed is dropped.
    QTest::keyClicks(sheet->codeField()->editor(), QStringLiteral("ZZZ999XYZ"));
    EXPECT_EQ(sheet->codeField()->text(), QStringLiteral("ZZZ999XY"));  // no ninth character
    // An unknown code shows its error under the field, and the sheet stays open.
    sheet->codeField()->setText(QStringLiteral("ZZZ999"));
    QTest::keyClick(sheet->codeField()->editor(), Qt::Key_Return);
    waitUntil([&] { return !sheet->busy(); });
    EXPECT_EQ(sheet->codeField()->error(),
              QStringLiteral("Aucun joueur avec ce code. Vérifiez-le."));

    // u8 asked first: friends at once.
    sheet->codeField()->setText(QStringLiteral("ELH008"));
    QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
    waitUntil([&] { return find("addByTagSheet") == nullptr; });
    EXPECT_EQ(messenger().currentText(), QStringLiteral("Vous êtes désormais amis"));
    waitUntil([&] {
        return rowOf(screen, "u8") && rowOf(screen, "u8")->kind() == FriendRow::Kind::Friend;
    });
    // The toast is still showing at 3999 ms and gone at 4001 ms.
    advance(3999);
    EXPECT_TRUE(messenger().showing());  // 4 s, not the toast's 2
    advance(2);
    EXPECT_FALSE(messenger().showing());

    click("friends.add");
    sheet = find<AddByTagSheet>("addByTagSheet");
    // KHA005 belongs to u5, with no pending request, so an outgoing row appears.
    QTest::keyClicks(sheet->codeField()->editor(), QStringLiteral("KHA005"));
    QTest::keyClick(sheet->codeField()->editor(), Qt::Key_Return);
    waitUntil([&] { return rowOf(screen, "u5") != nullptr; });
    EXPECT_EQ(messenger().currentText(), QStringLiteral("Demande envoyée"));
    EXPECT_EQ(rowOf(screen, "u5")->kind(), FriendRow::Kind::Outgoing);
}

TEST_F(FriendsServerTest, BlockedSheetLiftsABlockInPlaceAndTheListReloadsOnClose) {
    useLanguage(true);
    FriendsScreen* screen = open();
    click("friends.blocked");
    auto* sheet = find<BlockedSheet>("blockedSheet");
    ASSERT_NE(sheet, nullptr);
    waitUntil([&] { return sheet->players().has_value(); });
    // The seeded data gives u1 one blocked player, u7.
    ASSERT_EQ(sheet->players()->size(), 1);
    EXPECT_EQ(find<ElidedLabel>("blocked.name")->text(), QStringLiteral("زينب"));
    // The sheet grew to show the row it loaded.
    const QWidget* line = find("blocked.u7");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(sheet->rect().contains(QRect(line->mapTo(sheet, QPoint()), line->size())));
    click("blocked.unblock");
    // Unblocking empties the list in the open sheet and shows its message; the server's block list
    // is empty too.
    waitUntil([&] { return sheet->players()->isEmpty(); });
    EXPECT_EQ(sheet->message(), QStringLiteral("Personne n'est bloqué."));
    EXPECT_TRUE(server.accounts().byId("u1")->blocked.isEmpty());
    tapBeside();
    // Tapping outside closes the sheet, and the screen is reloading right away.
    EXPECT_EQ(screen->body()->state(), StateView::State::Loading);  // reloads however it closed
}

// Over the scripted back end: the cases a real server does not give on demand.
class FriendsScriptedTest : public CommunityTest {
protected:
    // f1 has a blank name and an empty tag; i1 has markup as its name and a tag; there are no
    // outgoing requests.
    static constexpr const char* kLists =
        R"({"friends": [{"id": "f1", "displayName": "   ", "tag": "", "online": true}],
            "incoming": [{"id": "i1", "displayName": "<b>x</b>", "tag": "ABC123"}],
            "outgoing": []})";

    FriendsScreen* open() {
        auto* screen = show(new FriendsScreen(frame.scope()));
        waitUntil([&] { return screen->body()->state() != StateView::State::Loading; });
        return screen;
    }
};

TEST_F(FriendsScriptedTest, SignedOutShowsTheNoteAndAsksNothing) {
    useLanguage(true);
    // No signInScripted, so the user is signed out: no add button, the note without retry, and no
    // request at all.
    FriendsScreen* screen = open();
    EXPECT_FALSE(screen->addButton()->isVisibleTo(screen));
    EXPECT_EQ(screen->body()->message(), QStringLiteral("Connectez-vous pour voir vos amis."));
    EXPECT_EQ(screen->body()->retryButton()->isVisibleTo(screen), false);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(FriendsScriptedTest, EmptyListsShowTheArabicNoteInFrenchAndFailuresOfferRetry) {
    useLanguage(true);
    signInScripted();
    backend.on("GET", "/me/friends", ok(R"({"friends": [], "incoming": [], "outgoing": []})"));
    FriendsScreen* screen = open();
    EXPECT_EQ(screen->body()->state(), StateView::State::Empty);
    // Empty lists show the Arabic note even though French is chosen.
    EXPECT_EQ(screen->body()->message(),
              QStringLiteral("لا أصدقاء بعد.\nاطلب رمز صاحبك (٦ خانات) وأضفه."));

    // A reply that cannot be read fails the load like any other error: retry, no spinner.
    backend.on("GET", "/me/friends", ok(R"({"friends": 5})"));
    screen->reload();
    waitUntil([&] { return screen->body()->state() == StateView::State::Error; });
    EXPECT_EQ(screen->body()->message(), QStringLiteral("Impossible de charger les amis."));
    backend.on("GET", "/me/friends", ok(kLists));
    // Retry loads again, now with kLists, and the screen reaches Content.
    QTest::mouseClick(screen->body()->retryButton(), Qt::LeftButton);
    waitUntil([&] { return screen->body()->state() == StateView::State::Content; });
}

TEST_F(FriendsScriptedTest, NamesArePlainWithTheirFallbackAndActionErrorsAreMappedOrRaw) {
    useLanguage(true);
    signInScripted();
    backend.on("GET", "/me/friends", ok(kLists));
    FriendsScreen* screen = open();
    FriendRow* blank = rowOf(screen, "f1");
    // The blank name falls back to "Joueur", whose first letter is the avatar fallback; the empty
    // tag makes no tag widget.
    EXPECT_EQ(blank->findChild<ElidedLabel*>("friendRow.name")->text(), QStringLiteral("Joueur"));
    EXPECT_EQ(blank->findChild<PlayerAvatarWidget*>()->spec().fallback, QStringLiteral("J"));
    EXPECT_EQ(blank->findChild<QWidget*>("friendRow.tag"), nullptr);
    FriendRow* html = rowOf(screen, "i1");
    // Markup is shown as literal text.
    EXPECT_EQ(html->findChild<ElidedLabel*>("friendRow.name")->text(), QStringLiteral("<b>x</b>"));
    EXPECT_NE(html->findChild<QWidget*>("friendRow.tag"), nullptr);

    // The load count before the errors, to prove that failed actions do not reload.
    const qsizetype loads = requestsTo("GET", "/me/friends").size();
    struct Case {
        ScriptedReply reply;
        QString toast;
    };
    // A known error code maps to its text, and an unknown one, "x_y", is shown as it came.
    const Case cases[] = {
        {ScriptedReply::json(404, R"({"error": "friend_noRequest"})"),
         QStringLiteral("Aucune demande de ce joueur n'attend votre réponse.")},
        {ScriptedReply::json(400, R"({"error": "x_y"})"), QStringLiteral("x_y")},
    };
    for (const Case& c : cases) {
        // Clears the previous toast so currentText reflects this case only.
        messenger().hideCurrent();
        backend.on("POST", "/me/friends/accept", c.reply);
        QTest::mouseClick(rowOf(screen, "i1")->acceptButton(), Qt::LeftButton);
        waitUntil([&] { return !screen->busy(); });
        EXPECT_EQ(messenger().currentText(), c.toast);
        // After a failure the accept button is enabled again for another try.
        EXPECT_TRUE(rowOf(screen, "i1")->acceptButton()->isEnabled());
    }
    EXPECT_EQ(requestsTo("GET", "/me/friends").size(), loads);  // no reload after an error
    EXPECT_EQ(requestsTo("POST", "/me/friends/accept").last().body, R"({"playerId":"i1"})");
}

TEST_F(FriendsScriptedTest, CodeGoesOutExactlyAsTypedAndBlockedFailuresHaveTheirTexts) {
    useLanguage(true);
    signInScripted();
    backend.on("GET", "/me/friends", ok(kLists));
    backend.on("POST", "/me/friends/request", ok("{}"));
    open();
    click("friends.add");
    auto* sheet = find<AddByTagSheet>("addByTagSheet");
    // The code, with its leading space, # and lowercase letters, is sent unchanged.
    QTest::keyClicks(sheet->codeField()->editor(), QStringLiteral(" #ab12c"));
    QTest::keyClick(sheet->codeField()->editor(), Qt::Key_Return);
    // The second Enter arrives while the sheet is busy and adds no request.
    QTest::keyClick(sheet->codeField()->editor(), Qt::Key_Return);  // busy: one request
    waitUntil([&] { return find("addByTagSheet") == nullptr; });
    ASSERT_EQ(requestsTo("POST", "/me/friends/request").size(), 1);
    EXPECT_EQ(requestsTo("POST", "/me/friends/request").first().body, R"({"tag":" #ab12c"})");
    // The empty reply carries no status, so the plain "sent" toast is shown.
    EXPECT_EQ(messenger().currentText(), QStringLiteral("Demande envoyée"));  // no status

    // A failing blocks load shows the sheet's error message in place of a list.
    backend.on("GET", "/me/blocks", ScriptedReply::json(500, R"({"error": "down"})"));
    click("friends.blocked");
    auto* blocked = find<BlockedSheet>("blockedSheet");
    waitUntil([&] { return !blocked->message().isEmpty(); });
    EXPECT_EQ(blocked->message(), QStringLiteral("Impossible de charger la liste."));
    tapBeside();

    // The empty name shows "Joueur", and a 404 block_notFound on unblock maps to its text while
    // the row stays.
    backend.on("GET", "/me/blocks", ok(R"({"players": [{"id": "b1", "displayName": ""}]})"));
    backend.on("POST", "/me/blocks/remove",
               ScriptedReply::json(404, R"({"error": "block_notFound"})"));
    click("friends.blocked");
    blocked = find<BlockedSheet>("blockedSheet");
    waitUntil([&] { return blocked->players().has_value(); });
    EXPECT_EQ(find<ElidedLabel>("blocked.name")->text(), QStringLiteral("Joueur"));
    click("blocked.unblock");
    // Waits until the earlier "Demande envoyée" toast has been replaced.
    waitUntil([&] { return messenger().currentText() != QStringLiteral("Demande envoyée"); });
    EXPECT_EQ(messenger().currentText(), QStringLiteral("Joueur introuvable."));
    EXPECT_EQ(blocked->players()->size(), 1);
}

// Two thousand friends: the screen makes the headers and rows it shows, and more as it is
// scrolled, never one widget per entry at once.
TEST_F(FriendsScriptedTest, AListOfAnyLengthMakesOnlyTheRowsShown) {
    signInScripted();
    // 2000 copies of the same friend entry joined by commas; chop() drops the trailing comma.
    QByteArray friends = R"({"id": "f"},)";
    friends = friends.repeated(2000);
    friends.chop(1);
    backend.on("GET", "/me/friends",
               ok(R"({"incoming": [{"id": "i1"}], "friends": [)" + friends + "]}"));
    FriendsScreen* screen = open();
    const qsizetype shown = screen->rows().size();
    EXPECT_GE(shown, 2);
    // At most two batches of rows are made at the start.
    EXPECT_LE(shown, 2 * ListView::kBatch);
    // There are 2 headers, 1 incoming row and 2000 friends, 2003 items in all, minus the 2 headers
    // and the rows made. For example, 30 rows shown leave 2003 - 32 = 1971 to make.
    EXPECT_EQ(screen->list()->itemsToMake(), 2 + 1 + 2000 - 2 - shown);
    // Both headers' counts are the lists' own, made or not.
    QStringList counts;
    for (auto* label : screen->list()->findChildren<QLabel*>("list.header.count"))
        counts << label->text().mid(1, label->text().size() - 2);
    EXPECT_EQ(counts, (QStringList{"1", "2000"}));
    // Scrolling to the bottom makes more rows, but at most one more batch.
    screen->list()->verticalScrollBar()->setValue(screen->list()->verticalScrollBar()->maximum());
    settle();
    EXPECT_GT(screen->rows().size(), shown);
    EXPECT_LE(screen->rows().size(), shown + ListView::kBatch);
}

}  // namespace
}  // namespace vorlen::test
