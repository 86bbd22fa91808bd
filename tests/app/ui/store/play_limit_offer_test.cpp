#include "app/ui/store/play_limit_offer.h"

#include <QWebSocket>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/progress.h"
#include "app/ui/routes.h"
#include "app/ui/store/store_screen.h"
#include "tests/app/ui/store/store_fixture.h"
#include "tests/support/ink_contrast.h"
#include "tests/support/resetting_proxy.h"

namespace vorlen {
namespace {

using test::runSync;

class PlayLimitOfferTest : public test::StoreUiTest {
protected:
    PlayLimitOfferTest() { useLanguage(true); }

    // Opens the offer as the root does; the store callback opens the real store.
    QCoro::Task<bool> showOffer() {
        auto task = showPlayLimitOffer(navigator(), *session, [this] {
            ++storeOpened;
            navigator().push(makeStoreScreen(frame.scope(), *session));
        });
        settle();
        return task;
    }

    PlayLimitOffer* offer() { return qobject_cast<PlayLimitOffer*>(navigator().top()); }

    // Signs in through the resetting proxy as the player whose games of the day are used, with
    // diamonds for a pass.
    server::Account& signInWithGamesUsed() {
        signInThroughProxy(QStringLiteral("+22220000007"));
        server::Account& account = *server->accounts().byId(QStringLiteral("u7"));
        account.addDiamonds(500);
        return account;
    }

    // Opens the offer once the allowance is read with no pass and the free day used or not.
    QCoro::Task<bool> offerTo(server::Account& account, bool trialUsed) {
        account.trialUsed = trialUsed;
        account.passUntilMs = 0;
        proxy->passReads();
        runSync(session->refreshPlayLimit());
        EXPECT_FALSE(session->playLimit()->canPlay);
        auto shown = showOffer();
        EXPECT_TRUE(waitFor([&] { return !offer()->loading(); }));
        return shown;
    }

    bool result(QCoro::Task<bool>& task) {
        EXPECT_TRUE(waitFor([&] { return task.isReady(); }));
        return runSync(std::move(task));
    }

    // Starts one online match through the table socket, as the game does.
    void playOneMatch(const QString& accountId) {
        QWebSocket socket;
        QString url = server->origin() + QStringLiteral("/ws?token=") + session->session()->token;
        socket.open(QUrl(url.replace(QStringLiteral("http://"), QStringLiteral("ws://"))));
        ASSERT_TRUE(waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        socket.sendTextMessage(QStringLiteral(R"({"type": "quick"})"));
        const server::Account& account = *server->accounts().byId(accountId);
        const int before = account.playsUsed;
        ASSERT_TRUE(waitFor([&] {
            advance(serverOptions().table.quickFillMs);
            return account.playsUsed > before;
        }));
        socket.close();
    }

    // How far from the button's centre its busy spinner inks: half its side. The ink is what
    // differs from the fill, near the centre.
    static double spinnerReach(QWidget* button) {
        const QImage look = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPointF centre = QRectF(look.rect()).center();
        const QColor fill(look.pixel(6, look.height() / 2));
        double reach = 0;
        for (int y = 0; y < look.height(); ++y) {
            for (int x = 0; x < look.width(); ++x) {
                const QPointF middle(x + 0.5, y + 0.5);
                const double distance =
                    std::hypot(middle.x() - centre.x(), middle.y() - centre.y());
                if (distance < 16 && test::colourDistance(QColor(look.pixel(x, y)), fill) > 120)
                    reach = std::max(reach, distance);
            }
        }
        return reach;
    }

    int storeOpened = 0;
};

TEST_F(PlayLimitOfferTest, TheLastGameOfTheDayBringsTheFreeDay) {
    signInToServer(QStringLiteral("+22220000005"));
    server->accounts().byId(QStringLiteral("u5"))->playLimit = 1;
    playOneMatch(QStringLiteral("u5"));
    runSync(session->refreshPlayLimit());
    ASSERT_TRUE(session->playLimit().has_value());
    ASSERT_FALSE(session->playLimit()->canPlay);

    auto shown = showOffer();
    ASSERT_NE(offer(), nullptr);
    ASSERT_TRUE(waitFor([&] { return !offer()->loading(); }));
    EXPECT_TRUE(offer()->freeDay());
    EXPECT_EQ(offer()->title()->text(), "Cadeau de notre part : une journée entière");
    EXPECT_TRUE(offer()->claimButton()->isVisible());
    EXPECT_FALSE(offer()->buyButton()->isVisible());
    click(offer()->claimButton());
    EXPECT_TRUE(offer()->busy());
    EXPECT_FALSE(offer()->laterButton()->isEnabled());
    EXPECT_NEAR(spinnerReach(offer()->claimButton()), 8, 0.75);  // a spinner 16 across
    EXPECT_TRUE(result(shown));
    EXPECT_TRUE(session->playLimit()->canPlay);
    EXPECT_EQ(storeOpened, 0);
}

TEST_F(PlayLimitOfferTest, APassTooDearClosesTheOfferAndOpensTheStore) {
    signInToServer(QStringLiteral("+22220000007"));  // today's games used, no diamonds
    server->accounts().byId(QStringLiteral("u7"))->trialUsed = true;
    runSync(session->refreshPlayLimit());
    auto shown = showOffer();
    ASSERT_TRUE(waitFor([&] { return !offer()->loading(); }));
    EXPECT_EQ(offer()->title()->text(), "Débloquez une journée entière");
    EXPECT_TRUE(offer()->text()->text().startsWith("Vos cinq parties du jour sont épuisées. "));
    ASSERT_TRUE(offer()->buyButton()->isVisible());
    EXPECT_EQ(offer()->buyButton()->text(), "Activer");
    EXPECT_EQ(offer()->buyButton()->diamondPrice(), 120);
    click(offer()->buyButton());
    EXPECT_FALSE(result(shown));
    EXPECT_EQ(storeOpened, 1);
    EXPECT_NE(qobject_cast<StoreScreen*>(navigator().top()), nullptr);
    EXPECT_FALSE(messenger().showing());
}

TEST_F(PlayLimitOfferTest, OffersTheFirstDayPassOnceTheListIsIn) {
    backend.on("GET", "/me/play-limit", test::ok(R"({"canPlay": false})"));
    backend.on("GET", "/me/vip", test::ok("{}"));  // read back after a lost answer
    useScripted();
    backend.on("GET", "/store/tickets",
               test::later(test::ok(R"({"tickets": [{"id": "w", "price": 600, "hours": 168},
                                                     {"id": "d1", "price": 120, "hours": 24},
                                                     {"id": "d2", "price": 90, "hours": 24}]})"),
                           300));
    auto shown = showOffer();
    // While the list loads: the no-pass text and a spinner in place of the button.
    EXPECT_TRUE(offer()->loading());
    EXPECT_TRUE(offer()->spinner()->isVisible());
    EXPECT_EQ(offer()->text()->text(),
              "Vos parties du jour sont épuisées — elles reviennent demain.");
    ASSERT_TRUE(waitFor([&] { return requestsTo("/store/tickets") == 1; }));
    advance(300);
    ASSERT_TRUE(waitFor([&] { return !offer()->loading(); }));
    EXPECT_FALSE(offer()->spinner()->isVisible());
    ASSERT_TRUE(offer()->dayTicket().has_value());
    EXPECT_EQ(offer()->dayTicket()->id, "d1");

    backend.on("POST", "/me/tickets/buy", test::ScriptedReply::json(500, "{}"));
    click(offer()->buyButton());
    ASSERT_TRUE(waitFor([&] { return !offer()->busy(); }));
    EXPECT_EQ(takeMessage(), "Activation impossible — réessayez");
    // An answer that cannot be read may hide a pass bought: the allowance is read back first.
    const auto limits = requestsTo("/me/play-limit");
    backend.on("POST", "/me/tickets/buy", test::ok("[]"));
    click(offer()->buyButton());
    ASSERT_TRUE(waitFor([&] { return !offer()->busy(); }));
    EXPECT_EQ(takeMessage(), "L'achat n'a pas pu être confirmé — votre solde est à jour");
    EXPECT_GT(requestsTo("/me/play-limit"), limits);
    click(offer()->laterButton());
    EXPECT_FALSE(result(shown));
}

TEST_F(PlayLimitOfferTest, AFreeDayAlreadyTakenShowsWhatIsLeft) {
    backend.on("GET", "/me/play-limit", test::ok(R"({"canPlay": false, "trialAvailable": true})"));
    useScripted();
    backend.on("GET", "/store/tickets", test::ok("{}"));
    auto shown = showOffer();
    ASSERT_TRUE(waitFor([&] { return !offer()->loading(); }));
    ASSERT_TRUE(offer()->claimButton()->isVisible());
    backend.on("POST", "/me/tickets/trial", test::ScriptedReply::json(409, "{}"));
    backend.on("GET", "/me/play-limit", test::ok(R"({"canPlay": false, "trialAvailable": false})"));
    click(offer()->claimButton());
    ASSERT_TRUE(waitFor([&] { return !session->playLimit()->trialAvailable; }));
    settle();
    ASSERT_NE(offer(), nullptr);
    EXPECT_FALSE(offer()->claimButton()->isVisible());
    EXPECT_FALSE(offer()->buyButton()->isVisible());
    EXPECT_EQ(offer()->title()->text(), "Débloquez une journée entière");
    EXPECT_FALSE(messenger().showing());
    // A tap beside the dialog counts as "later".
    navigator().maybePop();
    EXPECT_FALSE(result(shown));
}

// A free day or a pass whose answer is lost was granted all the same: once the allowance read
// back lets the user play, the offer closes as unlocked and sells nothing.
TEST_F(PlayLimitOfferTest, AnUnlockWhoseAnswerIsLostClosesTheOfferOnceTheAllowanceSaysSo) {
    server::Account& account = signInWithGamesUsed();
    const struct {
        const char* name;
        bool trialUsed;
        const char* unconfirmed;
    } cases[] = {
        {"free day", false, "L'activation n'a pas pu être confirmée — votre accès est à jour"},
        {"day pass", true, "L'achat n'a pas pu être confirmé — votre solde est à jour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int posts = proxy->forwarded("POST");
        auto shown = offerTo(account, c.trialUsed);
        click(c.trialUsed ? offer()->buyButton() : offer()->claimButton());
        EXPECT_TRUE(result(shown));
        EXPECT_EQ(proxy->forwarded("POST"), posts + 1);
        EXPECT_TRUE(session->playLimit()->canPlay);
        EXPECT_EQ(storeOpened, 0);
        EXPECT_EQ(takeMessage(), QString::fromUtf8(c.unconfirmed));
    }
    EXPECT_EQ(account.diamonds(), 500 - 120);
}

// The answer is lost and the allowance cannot be read either: the offer neither closes as
// unlocked nor offers the same thing again until a read after the change gets through.
TEST_F(PlayLimitOfferTest, AnUnlockOfUnknownOutcomeWaitsForTheAllowanceReadAfterIt) {
    server::Account& account = signInWithGamesUsed();
    const struct {
        const char* name;
        bool trialUsed;
        const char* unchecked;
        const char* checked;
    } cases[] = {
        {"free day", false,
         "L'activation n'a pas pu être confirmée — votre accès n'a pas pu être vérifié",
         "L'activation n'a pas pu être confirmée — votre accès est à jour"},
        {"day pass", true, "L'achat n'a pas pu être confirmé — votre solde n'a pas pu être vérifié",
         "L'achat n'a pas pu être confirmé — votre solde est à jour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int posts = proxy->forwarded("POST");
        auto shown = offerTo(account, c.trialUsed);
        GoldButton* button = c.trialUsed ? offer()->buyButton() : offer()->claimButton();

        proxy->passReads(false);
        click(button);
        ASSERT_TRUE(waitFor([&] { return messenger().showing(); }));
        EXPECT_EQ(takeMessage(), QString::fromUtf8(c.unchecked));
        EXPECT_FALSE(shown.isReady());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(session->playLimit()->canPlay);  // as held, not taken for the answer
        click(button);
        runSync(c.trialUsed ? offer()->buy() : offer()->claimTrial());
        EXPECT_EQ(proxy->forwarded("POST"), posts + 1);

        proxy->passReads();
        advance(ChangeOutcome::kRetryWaitsMs[0]);
        EXPECT_TRUE(result(shown));
        EXPECT_EQ(takeMessage(), QString::fromUtf8(c.checked));
        EXPECT_TRUE(session->playLimit()->canPlay);
        EXPECT_EQ(proxy->forwarded("POST"), posts + 1);
        EXPECT_EQ(storeOpened, 0);
    }
    EXPECT_EQ(account.diamonds(), 500 - 120);
}

// Once its own reads are spent, an unlock of unknown outcome offers to read the allowance again:
// the offer says it could not be checked, and the retry, with the server back, settles it.
TEST_F(PlayLimitOfferTest, OnceItsOwnReadsAreSpentAnUnknownUnlockOffersARetry) {
    server::Account& account = signInWithGamesUsed();
    auto shown = offerTo(account, false);
    EXPECT_FALSE(offer()->retryButton()->isVisible());
    pressUnknownUntilTheReadsAreSpent(offer()->claimButton());
    ASSERT_TRUE(session->changeUnknown());
    EXPECT_EQ(offer()->text()->text(),
              "L'activation n'a pas pu être confirmée — votre accès n'a pas pu être vérifié");
    ASSERT_TRUE(offer()->retryButton()->isVisible());
    EXPECT_EQ(offer()->retryButton()->text(), "Réessayer");
    EXPECT_FALSE(offer()->claimButton()->isEnabled());
    EXPECT_FALSE(offer()->claimButton()->busy());

    proxy->passReads();
    click(offer()->retryButton());
    EXPECT_TRUE(result(shown));
    EXPECT_EQ(takeMessage(), "L'activation n'a pas pu être confirmée — votre accès est à jour");
    EXPECT_TRUE(session->playLimit()->canPlay);
    EXPECT_EQ(proxy->forwarded("POST"), 1);
}

}  // namespace
}  // namespace vorlen
