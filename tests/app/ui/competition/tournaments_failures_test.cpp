// What the tournaments screen does with answers it cannot use, against a scripted back end.
#include <algorithm>
#include <string>

#include "app/net/api_client.h"
#include "app/ui/competition/tournaments_screen.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/state_view.h"
#include "tests/app/ui/competition/competition_fixture.h"

namespace vorlen::test {
namespace {

constexpr const char* kOpen = R"({"phase": "registering", "entryFee": 50, "size": 8,
    "pool": 0, "registered": false, "endsInSeconds": 5, "players": [], "events": []})";

// A reply the screen cannot use and the text it shows for it.
struct FailureCase {
    const char* name;
    ScriptedReply reply;
    QString text;
};

class TournamentsFailureTest : public CompetitionTest {
protected:
    void open() {
        if (!session)
            signIn(backend.config(), QStringLiteral("tok"), QStringLiteral("u1"),
                   QStringLiteral("Ali"));
        screen = new TournamentsScreen(frame.scope(), std::chrono::milliseconds(3000));
        navigator().setRoot(screen);
        settle();
    }
    bool loaded() { return screen->body()->state() == StateView::State::Content; }
    qsizetype count(const QByteArray& method, const QByteArray& path) {
        return std::count_if(
            backend.requests().begin(), backend.requests().end(),
            [&](const RecordedRequest& r) { return r.method == method && r.path == path; });
    }

    FakeBackend backend;
    TournamentsScreen* screen = nullptr;
};

TEST_F(TournamentsFailureTest, AFirstLoadThatFailsShowsItsTextAndRetries) {
    const FailureCase cases[] = {
        {"unreadable answer", ok(R"({"phase": 12})"), "Connexion au serveur impossible"},
        {"no answer", ScriptedReply::drop(), "Connexion au serveur impossible"},
        {"code word", ScriptedReply::json(409, R"({"error": "trn_closed"})"),
         "Un tournoi est en cours — les inscriptions rouvrent à sa fin."},
        {"unknown word", ScriptedReply::json(500, R"({"error": "<b>boom</b>"})"), "<b>boom</b>"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/me/tournament", c.reply);
        open();
        ASSERT_TRUE(until([&] { return screen->body()->state() == StateView::State::Error; }));
        EXPECT_EQ(screen->body()->message(), c.text);
        backend.on("GET", "/me/tournament", ok(kOpen));
        click(screen->body()->retryButton());
        ASSERT_TRUE(until([&] { return loaded(); }));
    }
}

TEST_F(TournamentsFailureTest, ASilentPollReplacesTheErrorViewAndTheCountdownStopsAtZero) {
    backend.on("GET", "/me/tournament", ScriptedReply::drop());
    open();
    ASSERT_TRUE(until([&] { return screen->body()->state() == StateView::State::Error; }));
    ASSERT_TRUE(allWorkLanded());
    backend.on("GET", "/me/tournament", ok(kOpen));
    advance(3000);
    ASSERT_TRUE(until([&] { return loaded(); }));
    // Later polls fail silently and leave the countdown alone. Each poll fails (the transport
    // tries it twice) before the clock moves on: a poll still on its way would meet the next
    // script, or leave a connection the server has closed for the next poll to fail on.
    backend.on("GET", "/me/tournament", ScriptedReply::drop());
    QStringList read;
    for (int i = 0; i < 7; ++i) {
        read << QString::number(screen->countdown().value_or(-1));
        ASSERT_TRUE(allWorkLanded());
        advance(1000);
    }
    ASSERT_TRUE(allWorkLanded());
    EXPECT_EQ(read, (QStringList{"5", "4", "3", "2", "1", "0", "0"}));
    // At 0 nothing is left to count: no timer wakes the window every second.
    EXPECT_FALSE(screen->counting());
    backend.on("GET", "/me/tournament", ok(kOpen));
    advance(3000);
    ASSERT_TRUE(until([&] { return screen->countdown() == 5; }));
    EXPECT_TRUE(screen->counting());
}

TEST_F(TournamentsFailureTest, EveryFailedActionClearsBusyAndSaysWhy) {
    backend.on("GET", "/me/tournament", ok(kOpen));
    open();
    ASSERT_TRUE(until([&] { return loaded(); }));
    // An action whose answer is lost or unreadable may have been applied: the tournament is
    // read again before the buttons come back, and the message says so.
    const char* unconfirmed = "L'action n'a pas pu être confirmée — le tournoi est à jour";
    const FailureCase cases[] = {
        {"unreadable answer", ok(R"({"players": 3})"), unconfirmed},
        {"no answer", ScriptedReply::drop(), unconfirmed},
        {"cup full", ScriptedReply::json(409, R"({"error": "trn_full"})"),
         "Complet — un prochain tournoi ouvrira bientôt."},
    };
    // The fee may have been taken: the balance is read again, once, whatever the answer.
    backend.on("GET", "/me/stats", ok(R"({"rating": 1200})"));
    qint64 balance = 335;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        messenger().hideCurrent();
        balance -= 50;
        const std::string wallet = R"({"diamonds": )" + std::to_string(balance) + "}";
        backend.on("GET", "/me/wallet", ok(wallet.c_str()));
        const auto walletReads = count("GET", "/me/wallet");
        backend.on("POST", "/me/tournament/register", later(c.reply, 500));
        const auto sent = backend.requests().size();
        const auto posts = count("POST", "/me/tournament/register");
        const auto loads = count("GET", "/me/tournament");
        settle();
        auto* join = shown("cup.register");
        ASSERT_NE(join, nullptr);
        click(join);
        EXPECT_TRUE(screen->busy());
        ASSERT_TRUE(until([&] { return backend.requests().size() > sent; }));
        // Every action button is disabled while the action runs.
        for (auto* button : screen->findChildren<QAbstractButton*>(QStringLiteral("event.create")))
            if (button->isVisible()) {
                EXPECT_FALSE(button->isEnabled());
            }
        // The answer waits for the clock; what else was on its way lands first.
        ASSERT_TRUE(allWorkLanded());
        advance(500);
        ASSERT_TRUE(until([&] { return !screen->busy(); }));
        EXPECT_EQ(messenger().currentText(), c.text);
        EXPECT_EQ(count("POST", "/me/tournament/register"), posts + 1);
        if (c.text == unconfirmed) {
            EXPECT_GT(count("GET", "/me/tournament"), loads);
        }
        EXPECT_FALSE(screen->shownState()->registered);
        ASSERT_TRUE(until([&] { return session->diamonds() == balance; }));
        ASSERT_TRUE(allWorkLanded());
        EXPECT_EQ(count("GET", "/me/wallet"), walletReads + 1);
    }
}

// A fee whose answer was lost and whose tournament cannot be read either: the balance is read
// with the tournament, once a read gets through.
TEST_F(TournamentsFailureTest, AnUnknownFeeIsReadOnceTheTournamentIs) {
    backend.on("GET", "/me/tournament", ok(kOpen));
    open();
    ASSERT_TRUE(until([&] { return loaded(); }));
    backend.on("GET", "/me/stats", ok(R"({"rating": 1200})"));
    backend.on("GET", "/me/wallet", ok(R"({"diamonds": 285})"));
    backend.on("POST", "/me/tournament/register", ScriptedReply::drop());
    backend.on("GET", "/me/tournament", ScriptedReply::drop());
    const auto walletReads = count("GET", "/me/wallet");
    click(shown("cup.register"));
    ASSERT_TRUE(until([&] {
        return messenger().currentText() ==
               QStringLiteral(
                   "L'action n'a pas pu être confirmée — le tournoi n'a pas pu être "
                   "vérifié");
    }));
    ASSERT_TRUE(allWorkLanded());
    EXPECT_TRUE(screen->busy());
    EXPECT_EQ(count("GET", "/me/wallet"), walletReads);

    backend.on("GET", "/me/tournament", ok(kOpen));
    advance(3000);
    ASSERT_TRUE(until([&] { return !screen->busy(); }));
    ASSERT_TRUE(until([&] { return session->diamonds() == 285; }));
    ASSERT_TRUE(allWorkLanded());
    EXPECT_EQ(count("GET", "/me/wallet"), walletReads + 1);
}

TEST_F(TournamentsFailureTest, SignedOutShowsItsTextAndSendsNothing) {
    screen = new TournamentsScreen(frame.scope(), std::chrono::milliseconds(3000));
    navigator().setRoot(screen);
    settle();
    advance(10000);
    settle();
    EXPECT_EQ(screen->body()->state(), StateView::State::Empty);
    EXPECT_EQ(screen->body()->message(),
              QStringLiteral("Connectez-vous pour participer aux tournois"));
    EXPECT_TRUE(backend.requests().isEmpty());
}

}  // namespace
}  // namespace vorlen::test
