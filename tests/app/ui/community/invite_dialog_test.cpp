/*
 * Exercises the invite dialog: joining answers true, "later" answers false, and a tap beside the
 * dialog answers no value at all. A blank sender name is replaced by a localized "your friend"
 * title, and the avatar falls back to that phrase's first letter. A name holding markup is kept
 * literally in the title. The helper answerInvite routes an accepted invitation to an online game
 * page bound to the invitation's code and seat. The fixture's open must run before every click,
 * because it resets the recorded outcome and settles until the dialog exists.
 */
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/labels.h"
#include "app/ui/online/online_game_page.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/routes.h"
#include "tests/app/ui/community/community_fixture.h"

namespace vorlen::test {
namespace {

class InviteDialogTest : public CommunityTest {
protected:
    void open(const QString& name) {
        InviteEvent invite;
        invite.displayName = name;
        invite.code = QStringLiteral("K7Q2");
        invite.seat = 2;
        // Cleared first so that the answer from an earlier open cannot make outcome.done() true
        // for this one.
        outcome = {};
        // The task is kept in flow so it outlives open; the tests read the dialog's answer through
        // outcome.
        flow = record(showInviteDialog(navigator(), invite), outcome);
        settle();
        // A fatal assertion inside this helper returns only from open, so the calling test keeps
        // running after a failure here.
        ASSERT_NE(find("inviteDialog"), nullptr);
    }

    Outcome<std::optional<bool>> outcome;
    QCoro::Task<> flow;
};

TEST_F(InviteDialogTest, AnswersJoinLaterOrNothingAndNamesABlankSenderYourFriend) {
    // Both languages run through the same steps, each with a fresh dialog opened for a name of two
    // spaces, which must count as blank.
    for (const bool french : {true, false}) {
        useLanguage(french);
        open(QStringLiteral("  "));
        const QString title = find<Paragraph>("dialog.title")->text();
        EXPECT_TRUE(title.contains(french ? QStringLiteral("Votre ami") : QStringLiteral("صديقك")));
        EXPECT_TRUE(
            title.endsWith(french ? QStringLiteral(" vous invite") : QStringLiteral(" يدعوك")));
        // The avatar initial is the first letter of the substituted phrase, not of the blank name.
        EXPECT_EQ(find<PlayerAvatarWidget>("inviteDialog.avatar")->spec().fallback,
                  french ? QStringLiteral("V") : QStringLiteral("ص"));
        click("inviteDialog.join");
        ASSERT_TRUE(outcome.done());
        EXPECT_EQ(*outcome.value, std::optional<bool>(true));
    }
    open(QStringLiteral("<b>Sidi</b>"));
    EXPECT_TRUE(find<Paragraph>("dialog.title")->text().contains(QStringLiteral("<b>Sidi</b>")));
    click("inviteDialog.later");
    EXPECT_EQ(*outcome.value, std::optional<bool>(false));
    open(QStringLiteral("Sidi"));
    // Dismissing by tapping outside leaves the optional empty, which is distinct from "later".
    tapBeside();
    ASSERT_TRUE(outcome.done());
    EXPECT_EQ(*outcome.value, std::nullopt);
}

// What the root does with the answer: an accepted invitation opens the online page on the
// invitation's table and seat.
QCoro::Task<> answerInvite(const AppScope& scope, Navigator& navigator, InviteEvent invite,
                           AuthSession session) {
    const std::optional<bool> join = co_await showInviteDialog(navigator, invite);
    // Comparing with true turns away both false and an empty optional, so only an explicit join
    // goes on.
    if (join != true) co_return;
    TableJoin target{invite.code, invite.seat};
    QWidget* page = makeOnlineGamePage(scope, session, target);
    auto route = navigator.push(page);
    // Awaiting the route keeps the coroutine alive until the pushed page is popped.
    co_await std::move(route);
}

TEST_F(InviteDialogTest, AnAcceptedInvitationOpensTheOnlinePageOnItsTable) {
    InviteEvent invite;
    invite.displayName = QStringLiteral("Fatimetou");
    invite.code = QStringLiteral("K7Q2");
    invite.seat = 2;
    auto answering = answerInvite(frame.scope(), navigator(), invite,
                                  sessionOf(QStringLiteral("tok"), QStringLiteral("u1"), {}));
    settle();
    click("inviteDialog.join");
    QWidget* page = navigator().top();
    auto* online = qobject_cast<OnlineGamePage*>(page);
    ASSERT_TRUE(online);
    ASSERT_TRUE(online->openingJoin());
    EXPECT_EQ(online->openingJoin()->code, QStringLiteral("K7Q2"));
    EXPECT_EQ(online->openingJoin()->seat, 2);
    // The online page is popped so the route that answerInvite awaits can end before the fixture
    // is torn down.
    navigator().popUntilFirst();
    settle();
}

}  // namespace
}  // namespace vorlen::test
