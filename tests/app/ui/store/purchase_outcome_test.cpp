/*
 * Checks how the screens that sell report a change that failed without an answer. The first test
 * runs five flows through a proxy in front of the in-process game server, in French and in Arabic,
 * and refuses connections just before each press, so the request cannot reach the server. The
 * second uses recorded replies to leave a purchase unknown while the wallet cannot be read, then
 * opens each selling screen and drives its retry. Both rely on the StoreUiTest fixture for
 * sign-in, clicks, waits on the real event loop and virtual time.
 */
#include <vector>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/store/missions_screen.h"
#include "app/ui/store/play_limit_offer.h"
#include "app/ui/store/store_rows.h"
#include "app/ui/store/store_screen.h"
#include "app/ui/store/vip_screen.h"
#include "tests/app/ui/store/store_fixture.h"

namespace vorlen {
namespace {

using test::runSync;

// How the screens that sell tell a purchase, a subscription, a claim or an offer that failed
// without an answer: one whose request never left, and one whose outcome stays unknown.
class PurchaseOutcomeTest : public test::StoreUiTest {
protected:
    // Puts back the language that useLanguage(false) selects, which the loops also use for Arabic,
    // so a test ending in French leaves no French behind for the next one.
    ~PurchaseOutcomeTest() override { useLanguage(false); }

    // Closes the way to the server and waits until the client holds no connection to it.
    void refuseConnections() {
        // Waiting for zero connections matters: a connection still open from the screen's loading
        // could otherwise carry the next request to the server.
        proxy->refuseConnections();
        ASSERT_TRUE(waitFor([&] { return proxy->connections() == 0; }));
    }

    // Holds the tasks returned by showPlayLimitOffer for the fixture's lifetime instead of
    // dropping them as each flow returns.
    std::vector<QCoro::Task<bool>> offers;  // shown, until they close
};

// The port of the server is closed, so nothing can have changed there: each flow says its own
// refused text, in the language in use, and reads nothing back.
TEST_F(PurchaseOutcomeTest, ARequestThatNeverLeftSaysTheFlowsRefusedTextWithoutReadingBack) {
    // name only labels the trace, phone picks the seeded player to sign in, and french and arabic
    // are the exact texts expected for the two languages.
    struct Flow {
        const char* name;
        const char* phone;
        // Opens the flow on the session and presses its action; gives whether it has ended.
        std::function<std::function<bool()>()> press;
        const char* french;
        const char* arabic;
    };
    // Builds the press of the play-limit offer: with trial true the free trial is left unused and
    // claimed; with false it counts as used and a day pass is bought with the 500 diamonds added
    // here.
    const auto offer = [this](bool trial) {
        return [this, trial]() -> std::function<bool()> {
            server::Account& account = *server->accounts().byId(QStringLiteral("u7"));
            account.trialUsed = !trial;
            account.addDiamonds(500);
            // The session reads the allowance again so the offer opens on the account as just
            // changed on the server.
            runSync(session->refreshPlayLimit());
            offers.push_back(showPlayLimitOffer(navigator(), *session, [] {}));
            settle();
            auto* shown = qobject_cast<PlayLimitOffer*>(navigator().top());
            // The offer's own reads must finish while connections still pass; only then is the
            // port closed.
            EXPECT_TRUE(waitFor([&] { return !shown->loading(); }));
            refuseConnections();
            click(trial ? shown->claimButton() : shown->buyButton());
            return [shown] { return !shown->busy(); };
        };
    };
    const Flow flows[] = {
        {"store", "+22220000001",
         [this]() -> std::function<bool()> {
             auto* screen = openLoaded(new StoreScreen(frame.scope(), *session));
             refuseConnections();
             click(screen->ticketRows().front()->buyButton());
             return [screen] { return !screen->busyId(); };
         },
         "Achat impossible", "تعذّر الشراء"},
        {"VIP", "+22220000001",
         [this]() -> std::function<bool()> {
             auto* screen = openLoaded(new VipScreen(frame.scope(), *session));
             refuseConnections();
             click(screen->planRows().front()->button());
             return [screen] { return !screen->busyId(); };
         },
         "Abonnement impossible", "تعذّر الاشتراك"},
        {"missions", "+22220000001",
         [this]() -> std::function<bool()> {
             auto* screen = openLoaded(new MissionsScreen(frame.scope(), *session));
             refuseConnections();
             click(screen->tile("daily_play")->claimButton());
             return [screen] { return screen->claiming().isEmpty(); };
         },
         "Récupération impossible", "تعذّر القبض"},
        {"day pass", "+22220000007", offer(false), "Activation impossible — réessayez",
         "تعذّر التفعيل — حاول ثانيةً"},
        {"free day", "+22220000007", offer(true), "Récupération impossible — réessayez",
         "تعذّر الاستلام — حاول ثانيةً"},
    };
    // Ten runs in all, five flows times two languages; each run signs in afresh, which starts a
    // new server and proxy, so the closed port of one run never reaches the next.
    for (const Flow& flow : flows) {
        for (const bool french : {true, false}) {
            SCOPED_TRACE(std::string(flow.name) + (french ? " fr" : " ar"));
            useLanguage(french);
            signInThroughProxy(QString::fromLatin1(flow.phone));
            const std::function<bool()> ended = flow.press();
            ASSERT_TRUE(waitFor(ended));
            EXPECT_EQ(takeMessage(), QString::fromUtf8(french ? flow.french : flow.arabic));
            // A refused connection proves nothing changed, so the session neither marks the
            // outcome unknown nor starts reading back.
            EXPECT_FALSE(session->changeUnknown());
            EXPECT_FALSE(session->checkingChange());
            // Zero forwarded POSTs shows that the request never reached the server.
            EXPECT_EQ(proxy->forwarded("POST"), 0);
            // Closes the screen or offer on top so the next run starts from the root.
            navigator().pop();
            settle();
        }
    }
}

// A purchase made elsewhere whose outcome stays unknown: every screen that sells says that the
// balance could not be checked and offers to read it again, shows a spinner while that read
// runs, and its prices once it has succeeded.
TEST_F(PurchaseOutcomeTest, EveryScreenThatSellsOffersToCheckTheBalanceAgain) {
    // Recorded replies need no port and can give a wallet read that fails with 503, which the game
    // server never gives.
    useScripted();
    scriptReadBack();
    // One ticket, one VIP plan and one claimable mission, so each of the three screens has a
    // control to sell or claim once its prices are back.
    backend.on("GET", "/store/tickets", test::ok(R"({"tickets": [{"id": "d", "price": 5,
                                                                  "hours": 24}]})"));
    backend.on("GET", "/store/gift-bundles", test::ok("{}"));
    backend.on("GET", "/store/diamond-packs", test::ok("{}"));
    backend.on("GET", "/store/vip", test::ok(R"({"plans": [{"id": "m", "price": 900,
                                                           "days": 30}]})"));
    backend.on("GET", "/me/missions", test::ok(R"({"missions": [{"id": "daily_gift",
        "period": "daily", "target": 1, "progress": 1, "xp": 50, "diamonds": 10,
        "claimable": true, "claimed": false}]})"));
    // buy is looked up only when called, after the retry, so it finds the row or tile that is in
    // place at that time.
    struct Opened {
        StateView* body;
        std::function<QAbstractButton*()> buy;
    };
    const struct {
        const char* name;
        std::function<Opened()> open;
    } screens[] = {
        {"store",
         [this]() -> Opened {
             auto* screen = open(new StoreScreen(frame.scope(), *session));
             return {screen->body(),
                     [screen] { return screen->ticketRows().front()->buyButton(); }};
         }},
        {"VIP",
         [this]() -> Opened {
             auto* screen = open(new VipScreen(frame.scope(), *session));
             return {screen->body(), [screen] { return screen->planRows().front()->button(); }};
         }},
        {"missions",
         [this]() -> Opened {
             auto* screen = open(new MissionsScreen(frame.scope(), *session));
             return {screen->body(),
                     [screen] { return screen->tile("daily_gift")->claimButton(); }};
         }},
    };
    for (const auto& each : screens) {
        for (const bool french : {true, false}) {
            SCOPED_TRACE(std::string(each.name) + (french ? " fr" : " ar"));
            useLanguage(french);
            // Runs again on each pass; this sets the wallet back to 503 after the previous pass
            // left it answering 280.
            loseAPurchaseAndTheWallet();
            const Opened screen = each.open();
            // Opening reads again, in vain.
            ASSERT_TRUE(waitFor([&] { return !session->checkingChange(); }));
            settle();
            // ASSERT rather than EXPECT: the checks below only make sense while the outcome is
            // still unknown.
            ASSERT_TRUE(session->changeUnknown());
            EXPECT_EQ(screen.body->state(), StateView::State::Error);
            EXPECT_EQ(screen.body->message(),
                      french ? "L'achat n'a pas pu être confirmé — votre solde n'a pas pu être "
                               "vérifié"
                             : "تعذّر تأكيد الشراء — وتعذّر التحقّق من رصيدك");
            ASSERT_TRUE(screen.body->retryButton()->isVisible());
            EXPECT_EQ(screen.body->retryButton()->text(), french ? "Réessayer" : "إعادة");

            // The wallet now answers, but only after 300 ms of virtual time, so the spinner can be
            // seen before the answer lands.
            backend.on("GET", "/me/wallet", test::later(test::ok(R"({"diamonds": 280})"), 300));
            // Counting before the click lets the wait below require exactly one new wallet read.
            const qsizetype reads = requestsTo("/me/wallet");
            click(screen.body->retryButton());
            EXPECT_EQ(screen.body->state(), StateView::State::Loading);
            ASSERT_TRUE(waitFor([&] { return requestsTo("/me/wallet") == reads + 1; }));
            // Releases the delayed wallet answer; until then the read stays pending and the
            // outcome stays unknown.
            advance(300);
            ASSERT_TRUE(waitFor([&] { return !session->changeUnknown(); }));
            ASSERT_TRUE(waitFor([&] { return screen.body->state() == StateView::State::Content; }));
            // Once the balance is known again the screen sells once more, so its control is back
            // on.
            EXPECT_TRUE(screen.buy()->isEnabled());
            navigator().pop();
            settle();
        }
    }
}

}  // namespace
}  // namespace vorlen
