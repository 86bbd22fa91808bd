/*
 * Tests the store screen: its tabs, rows and tiers, its messages, and the state of its buy
 * controls before, during and after a purchase. Some tests sign in to the in-process game server
 * or go through a proxy that loses answers; others script the catalogue with recorded replies. The
 * fixture runs in French, and each purchase is waited out through busyId before its message is
 * taken and checked. The last part checks the row widgets and the tab strip directly, without a
 * screen, plus a catalogue long enough to be cut and built page by page.
 */
#include "app/ui/store/store_screen.h"

#include <QApplication>
#include <QStackedWidget>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/pill.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/store/store_common.h"
#include "app/ui/store/store_rows.h"
#include "app/ui/store/store_tabs.h"
#include "app/ui/store/vip_screen.h"
#include "tests/app/ui/store/store_fixture.h"

namespace vorlen {
namespace {

using test::runSync;

using Tab = StoreScreen::Tab;

// Every test here reads French texts, because the constructor selects French before any screen
// opens.
class StoreScreenTest : public test::StoreUiTest {
protected:
    StoreScreenTest() { useLanguage(true); }

    // Returns only after the body has left its spinner, so the rows and tabs read next are the
    // loaded ones.
    StoreScreen* openStore() { return openLoaded(new StoreScreen(frame.scope(), *session)); }

    // Finds the row by ticket id and gives nullptr when none matches; click then fails the test on
    // that null.
    TicketRow* ticket(StoreScreen* screen, const QString& id) {
        for (TicketRow* row : screen->ticketRows())
            if (row->ticket().id == id) return row;
        return nullptr;
    }

    // Searches the tiers of every gift card in turn and returns the first whose bundle id matches.
    TierButton* tier(StoreScreen* screen, const QString& id) {
        for (GiftGroupCard* card : screen->giftCards())
            for (TierButton* tier : card->tiers())
                if (tier->bundle().id == id) return tier;
        return nullptr;
    }

    // Waits for the purchase in flight to end.
    void settlePurchase(StoreScreen* screen) {
        // busyId is empty once no purchase is running, which is also when the buy controls come
        // back on.
        ASSERT_TRUE(waitFor([&] { return !screen->busyId(); }));
    }

    // Replaces all three catalogue replies at once; an empty object stands for nothing on sale in
    // that part.
    static void scriptCatalogue(test::RecordedReplies& backend, const char* tickets,
                                const char* bundles, const char* packs) {
        backend.on("GET", "/store/tickets", test::ok(tickets));
        backend.on("GET", "/store/gift-bundles", test::ok(bundles));
        backend.on("GET", "/store/diamond-packs", test::ok(packs));
    }
};

TEST_F(StoreScreenTest, BuysAPassAndABundleFromTheServerAndNamesThePriceWhenDiamondsAreShort) {
    // With 500 diamonds the day pass can be bought, but the week pass at 600 cannot, which the
    // last part of this test uses.
    signInToServer(QStringLiteral("+22220000001"));  // 500 diamonds, 3 roses
    StoreScreen* screen = openStore();
    ASSERT_EQ(screen->tabs(), (QList<Tab>{Tab::tickets, Tab::gifts, Tab::diamonds}));
    EXPECT_TRUE(screen->strip()->isVisible());
    EXPECT_EQ(screen->balance()->amount(), 500);
    EXPECT_FALSE(screen->passNotice()->isVisible());

    // While one purchase runs every buy control is off, and its own button turns.
    click(ticket(screen, "pass24h")->buyButton());
    // The running purchase is known by its ticket id, and every other buy control, on any tab, is
    // off until it ends.
    EXPECT_EQ(screen->busyId(), "pass24h");
    EXPECT_TRUE(ticket(screen, "pass24h")->buyButton()->busy());
    EXPECT_FALSE(ticket(screen, "pass7d")->buyButton()->isEnabled());
    EXPECT_FALSE(tier(screen, "rose10")->isEnabled());
    settlePurchase(screen);
    EXPECT_EQ(takeMessage(), "Jeu illimité — profitez-en !");
    // 500 - 380 = 120, the day pass's price on the seeded server.
    EXPECT_EQ(screen->balance()->amount(), 380);
    EXPECT_TRUE(screen->passNotice()->isVisible());  // the pass is active now
    EXPECT_TRUE(ticket(screen, "pass7d")->buyButton()->isEnabled());

    // Each change of tab is followed by syncNow before that page's controls are used.
    screen->selectTab(Tab::gifts);
    screen->syncNow();
    click(tier(screen, "rose10"));
    settlePurchase(screen);
    EXPECT_EQ(takeMessage(), "Vous avez reçu 10× Rose");
    // 380 - 340 = 40 for ten roses; the 3 roses held plus 10 make the 13 shown, set between
    // Unicode directional isolate marks.
    EXPECT_EQ(screen->balance()->amount(), 340);
    EXPECT_EQ(screen->giftCards().front()->ownedPill()->text(), "Vous en avez \u206613\u2069");

    // 600 diamonds for the week: too few; the packs come into view.
    screen->selectTab(Tab::tickets);
    screen->syncNow();
    click(ticket(screen, "pass7d")->buyButton());
    settlePurchase(screen);
    EXPECT_EQ(takeMessage(), "Diamants insuffisants — le pass coûte 600💎");
    // With diamonds short the screen moves to the diamond packs; the balance stays at 340 because
    // nothing was charged.
    EXPECT_EQ(screen->shownTab(), Tab::diamonds);
    EXPECT_EQ(screen->balance()->amount(), 340);
}

// A purchase made with the mouse puts no ring on the store's tabs: the focus stays with the
// button that bought.
TEST_F(StoreScreenTest, APurchaseLeavesNoRingOnTheTabs) {
    signInToServer(QStringLiteral("+22220000001"));
    StoreScreen* screen = openStore();
    // The window must be active for Qt to give focus to a widget, which the focus checks below
    // read.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    for (const Tab tab : {Tab::tickets, Tab::gifts}) {
        screen->selectTab(tab);
        screen->syncNow();
        QAbstractButton* buy =
            tab == Tab::tickets
                ? static_cast<QAbstractButton*>(ticket(screen, "pass24h")->buyButton())
                : tier(screen, "rose10");
        click(buy);
        ASSERT_TRUE(screen->busyId());
        // Checked while the purchase is still running, and again after it ends.
        EXPECT_FALSE(test::focusRingShown());
        EXPECT_FALSE(screen->strip()->isAncestorOf(QApplication::focusWidget()));
        settlePurchase(screen);
        settle();
        EXPECT_FALSE(test::focusRingShown());
        EXPECT_EQ(QApplication::focusWidget(), buy);
    }
}

TEST_F(StoreScreenTest, AWeekPassSuggestsVipWhoseScreenSubscribes) {
    // The extra 1000 diamonds bring the balance to 1800, enough for the week pass; refresh lets
    // the session see them before the store opens.
    signInToServer(QStringLiteral("+22220000008"));  // 800 diamonds, not a member
    server->accounts().byId(QStringLiteral("u8"))->addDiamonds(1000);
    runSync(session->refresh());
    StoreScreen* screen = openStore();
    click(ticket(screen, "pass7d")->buyButton());
    // Buying the week pass opens the VIP suggestion as a dialog on top of the store.
    ASSERT_TRUE(waitFor([&] { return navigator().topKind() == Navigator::Kind::Dialog; }));
    EXPECT_EQ(navigator().top()->objectName(), "VipUpsell");
    EXPECT_EQ(takeMessage(), "Jeu illimité — profitez-en !");
    // The buy controls stay off until the suggestion has closed.
    EXPECT_TRUE(screen->busyId().has_value());
    EXPECT_FALSE(ticket(screen, "pass24h")->buyButton()->isEnabled());

    // The discover button leads to the VIP screen; by the time it has loaded, the store's purchase
    // has ended.
    click(navigator().top()->findChild<QAbstractButton*>("discover"));
    ASSERT_TRUE(waitFor([&] { return qobject_cast<VipScreen*>(navigator().top()); }));
    auto* vip = qobject_cast<VipScreen*>(navigator().top());
    ASSERT_TRUE(waitFor([&] { return vip->body()->state() == StateView::State::Content; }));
    EXPECT_FALSE(screen->busyId().has_value());
    EXPECT_TRUE(vip->frameHero()->isVisible());
    EXPECT_EQ(vip->heading()->text(), "Choisissez votre formule");
    EXPECT_EQ(vip->diamondsPerk()->text(), "300 diamants chaque mois");

    // Subscribing changes the VIP screen in place: the member banner replaces the hero, and the
    // heading asks to extend.
    click(vip->planRows().front()->button());
    ASSERT_TRUE(waitFor([&] { return !vip->busyId(); }));
    EXPECT_EQ(takeMessage(), "Bienvenue dans le VIP !");
    ASSERT_TRUE(session->vipUntil().has_value());
    EXPECT_TRUE(vip->memberBanner()->isVisible());
    EXPECT_FALSE(vip->frameHero()->isVisible());
    EXPECT_EQ(vip->heading()->text(), "Prolongez votre abonnement");
}

TEST_F(StoreScreenTest, AGuestSeesTheCatalogueButCannotBuy) {
    // Signing in first and then out leaves the session a guest while the server still serves the
    // catalogue.
    signInToServer(QStringLiteral("+22220000001"));
    runSync(session->signOut());
    StoreScreen* screen = openStore();
    ASSERT_EQ(screen->tabs().size(), 3);
    EXPECT_EQ(screen->balance()->amount(), 0);
    for (TicketRow* row : screen->ticketRows()) EXPECT_FALSE(row->buyButton()->isEnabled());
    for (GiftGroupCard* card : screen->giftCards())
        for (TierButton* tier : card->tiers()) EXPECT_FALSE(tier->isEnabled());
    // A purchase started anyway never reports a success.
    runSync(screen->buyTicket(screen->ticketRows().front()->ticket()));
    settle();
    EXPECT_FALSE(messenger().showing());
}

TEST_F(StoreScreenTest, ShowsOnlyWhatIsOnSale) {
    useScripted();
    struct Case {
        const char* tickets;
        const char* bundles;
        const char* packs;
        QList<Tab> tabs;
        std::optional<Tab> shown;
    };
    // No tabs and no page when nothing is on sale; one tab alone hides the strip, as the check
    // below requires at least two; the selection stays on the tickets tab even when it is not
    // listed.
    const QList<Case> cases{
        {"{}", "{}", "{}", {}, std::nullopt},
        {"{}",
         "{}",
         R"({"packs": [{"price": 200, "base": 100, "total": 100}]})",
         {Tab::diamonds},
         Tab::diamonds},
        {R"({"tickets": [{"id": "d", "price": 5, "hours": 24}]})",
         R"({"bundles": [{"id": "b", "gift": "tea", "qty": 2, "price": 15, "fullPrice": 20}]})",
         "{}",
         {Tab::tickets, Tab::gifts},
         Tab::tickets},
    };
    for (const Case& c : cases) {
        scriptCatalogue(backend, c.tickets, c.bundles, c.packs);
        StoreScreen* screen = openStore();
        EXPECT_EQ(screen->tabs(), c.tabs);
        EXPECT_EQ(screen->shownTab(), c.shown);
        EXPECT_EQ(screen->selectedTab(), Tab::tickets);
        EXPECT_EQ(screen->strip()->isVisible(), c.tabs.size() >= 2);
        if (c.tabs.isEmpty()) {
            EXPECT_EQ(screen->body()->state(), StateView::State::Empty);
            EXPECT_EQ(screen->body()->message(), "Aucun article en boutique pour le moment.");
            EXPECT_FALSE(screen->body()->retryButton()->isVisible());
        }
        // Closing the store each time makes the next open load the catalogue scripted for that
        // case.
        navigator().pop();
        settle();
    }
}

TEST_F(StoreScreenTest, TicketNamesAreWholeAtPhoneWidth) {
    useScripted();
    scriptCatalogue(backend,
                    R"({"tickets": [{"id": "d", "price": 50, "hours": 24},
                                    {"id": "w", "price": 300, "hours": 168},
                                    {"id": "x", "price": 12000, "hours": 720}]})",
                    "{}", "{}");
    // A narrower, phone-sized window; the three passes have prices from 50 to 12000 and lengths
    // from 24 to 720 hours.
    frame.resize(360, 760);
    settle();
    StoreScreen* screen = openStore();
    ASSERT_EQ(screen->ticketRows().size(), 3);
    for (TicketRow* row : screen->ticketRows()) {
        SCOPED_TRACE(row->ticket().id.toStdString());
        // The row's right edge, mapped into the screen, must not pass the screen's width.
        EXPECT_LE(row->mapTo(screen, QPoint(row->width(), 0)).x(), screen->width());
        for (PlainLabel* label : row->findChildren<PlainLabel*>()) {
            if (!label->isVisible()) continue;
            // Every line of the text fits: nothing is cut at the end of the row.
            const QRect needed =
                QFontMetrics(label->font())
                    .boundingRect(label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap,
                                  label->text());
            EXPECT_LE(needed.width(), label->contentsRect().width()) << label->text().toStdString();
            EXPECT_LE(needed.height(), label->contentsRect().height())
                << label->text().toStdString();
        }
    }
}

TEST_F(StoreScreenTest, ALoadFailureOffersARetryAndKeepsTheBalance) {
    useScripted();
    scriptCatalogue(backend, "{}", "{}", "{}");
    // A count where a list is expected spoils the whole load, even though the other two replies
    // are valid.
    backend.on("GET", "/store/diamond-packs", test::ok(R"({"packs": 7})"));  // not a list
    StoreScreen* screen = openStore();
    EXPECT_EQ(screen->body()->state(), StateView::State::Error);
    EXPECT_EQ(screen->body()->message(), "Impossible de charger la boutique");
    // 300 is the wallet reply from useScripted, still shown next to the load error.
    EXPECT_EQ(screen->balance()->amount(), 300);
    EXPECT_TRUE(screen->balance()->isVisible());
    // With the packs reply fixed, the retry loads three empty parts, so the body ends empty
    // instead of in error.
    backend.on("GET", "/store/diamond-packs", test::ok("{}"));
    click(screen->body()->retryButton());
    ASSERT_TRUE(waitFor([&] { return screen->body()->state() == StateView::State::Empty; }));
}

TEST_F(StoreScreenTest, FailedPurchasesSayWhyAndFreeTheButtons) {
    useScripted();
    scriptCatalogue(backend, R"({"tickets": [{"id": "d", "price": 5, "hours": 24}]})",
                    R"({"bundles": [{"id": "b", "gift": "tea", "qty": 2, "price": 15,
                                     "fullPrice": 20}]})",
                    "{}");
    StoreScreen* screen = openStore();
    struct Case {
        test::ScriptedReply reply;
        const char* message;
    };
    // A 402 with store_insufficient names the price of this ticket, 5; any other failure, such as
    // a 500, gives the general text.
    const QList<Case> cases{
        {test::ScriptedReply::json(402, R"({"error": "store_insufficient"})"),
         "Diamants insuffisants — le pass coûte 5💎"},
        {test::ScriptedReply::json(500, R"({"error": "boom"})"), "Achat impossible"},
    };
    for (const Case& c : cases) {
        backend.on("POST", "/me/tickets/buy", c.reply);
        click(screen->ticketRows().front()->buyButton());
        settlePurchase(screen);
        EXPECT_EQ(takeMessage(), c.message);
        // The button comes back on after each failure, so the next case can press it again.
        EXPECT_TRUE(screen->ticketRows().front()->buyButton()->isEnabled());
    }
    // No packs on sale: after a 402 the passes stay in view.
    EXPECT_EQ(screen->shownTab(), Tab::tickets);

    backend.on("POST", "/me/gift-bundles/buy",
               test::ScriptedReply::json(402, R"({"error": "store_insufficient"})"));
    click(screen->giftCards().front()->tiers().front());
    settlePurchase(screen);
    // For a bundle the message says "pack" and names the bundle's price, 15.
    EXPECT_EQ(takeMessage(), "Diamants insuffisants — le pack coûte 15💎");
}

// A purchase whose answer is lost or cannot be read may have gone through: the balance is read
// back from the server before the buttons come back, and the message says so.
TEST_F(StoreScreenTest, APurchaseOfUnknownOutcomeShowsTheServersBalanceAndSaysItIsUnconfirmed) {
    useScripted();
    scriptCatalogue(backend, R"({"tickets": [{"id": "d", "price": 5, "hours": 24}]})",
                    R"({"bundles": [{"id": "b", "gift": "rose", "qty": 20, "price": 80,
                                     "fullPrice": 100}]})",
                    "{}");
    scriptReadBack();
    StoreScreen* screen = openStore();
    // Each case must end with this text, which says the balance shown has been read back.
    const QString unconfirmed = "L'achat n'a pas pu être confirmé — votre solde est à jour";
    const struct {
        const char* name;
        QByteArray path;
        test::ScriptedReply reply;
    } cases[] = {
        {"ticket, no answer", "/me/tickets/buy", test::ScriptedReply::drop()},
        {"ticket, no pass end", "/me/tickets/buy", test::ok(R"({"wallet": {}})")},
        {"bundle, no answer", "/me/gift-bundles/buy", test::ScriptedReply::drop()},
        {"bundle, unreadable success", "/me/gift-bundles/buy", test::ok("not json")},
    };
    // Each case raises the wallet reply by one, from 161 to 164, so a balance left over from an
    // earlier case cannot pass the check.
    int diamonds = 160;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++diamonds;
        backend.on(
            "GET", "/me/wallet",
            test::ok("{\"diamonds\": " + QByteArray::number(diamonds) + ", \"gift:rose\": 41}"));
        backend.on("POST", c.path, c.reply);
        const bool ticket = c.path == "/me/tickets/buy";
        screen->selectTab(ticket ? Tab::tickets : Tab::gifts);
        screen->syncNow();
        if (ticket) {
            click(screen->ticketRows().front()->buyButton());
        } else {
            click(screen->giftCards().front()->tiers().front());
        }
        settlePurchase(screen);
        EXPECT_EQ(takeMessage(), unconfirmed);
        EXPECT_EQ(screen->balance()->amount(), diamonds);
        // The 41 roses come only from the read-back wallet reply, so the gift stock is read back
        // along with the diamonds.
        EXPECT_EQ(session->giftStock("rose"), 41);
        if (ticket) {
            EXPECT_TRUE(screen->ticketRows().front()->buyButton()->isEnabled());
        }
    }
}

// A purchase whose answer is lost while the balance cannot be read either: the store says so,
// sells nothing meanwhile, reads again on its own and then shows the server's balance.
TEST_F(StoreScreenTest, APurchaseStaysUnknownUntilTheBalanceIsReadAndSellsNothingMeanwhile) {
    signInThroughProxy(QStringLiteral("+22220000001"));
    const server::Account& account = *server->accounts().byId(QStringLiteral("u1"));
    StoreScreen* screen = openStore();
    ASSERT_EQ(screen->balance()->amount(), 500);
    TicketRow* row = screen->ticketRows().front();
    const qint64 price = row->ticket().price;

    // From here the proxy refuses reads as well as losing the answers to changes, so the
    // purchase's read-back fails.
    proxy->passReads(false);
    click(row->buyButton());
    ASSERT_TRUE(waitFor([&] { return messenger().showing(); }));
    EXPECT_EQ(takeMessage(),
              "L'achat n'a pas pu être confirmé — votre solde n'a pas pu être vérifié");
    EXPECT_TRUE(session->changeUnknown());
    // The server did take the price, while the screen keeps the 500 it last held.
    EXPECT_EQ(account.diamonds(), 500 - price);
    EXPECT_EQ(screen->balance()->amount(), 500);  // what is held, not checked
    for (TicketRow* each : screen->ticketRows()) EXPECT_FALSE(each->buyButton()->isEnabled());
    // A direct purchase is refused while the outcome is unknown, since the forwarded POST count
    // stays at the one purchase.
    runSync(screen->buyTicket(row->ticket()));  // nothing is sold meanwhile
    EXPECT_EQ(proxy->forwarded("POST"), 1);
    // The first retry is refused too.
    advance(ChangeOutcome::kRetryWaitsMs[0]);
    ASSERT_TRUE(waitFor([&] { return !session->checkingChange(); }));
    EXPECT_TRUE(session->changeUnknown());
    EXPECT_FALSE(messenger().showing());

    // Reads pass again, so the read after the second wait succeeds and settles the outcome.
    proxy->passReads();
    advance(ChangeOutcome::kRetryWaitsMs[1]);
    ASSERT_TRUE(waitFor([&] { return !session->changeUnknown(); }));
    ASSERT_TRUE(waitFor([&] { return messenger().showing(); }));
    EXPECT_EQ(takeMessage(), "L'achat n'a pas pu être confirmé — votre solde est à jour");
    EXPECT_EQ(screen->balance()->amount(), 500 - price);
    settlePurchase(screen);
    EXPECT_TRUE(row->buyButton()->isEnabled());
    EXPECT_EQ(proxy->forwarded("POST"), 1);
}

// Once the reads of its own are spent, a purchase still unknown leaves the store saying that the
// balance could not be checked, with a retry; with the server back, the retry brings the prices
// back and nothing is bought twice.
TEST_F(StoreScreenTest, OnceItsOwnReadsAreSpentAnUnknownPurchaseOffersARetry) {
    signInThroughProxy(QStringLiteral("+22220000001"));
    StoreScreen* screen = openStore();
    TicketRow* row = screen->ticketRows().front();
    const qint64 price = row->ticket().price;
    // Leaves the purchase unknown after every read-back wait has passed with its read refused.
    pressUnknownUntilTheReadsAreSpent(row->buyButton());
    const int reads = proxy->forwarded("GET");
    // Five more minutes of virtual time bring no further GET, so no read is scheduled once the
    // waits are spent.
    advance(5 * 60'000);
    ASSERT_TRUE(test::allWorkLanded());
    EXPECT_EQ(proxy->forwarded("GET"), reads);  // spent: nothing reads on its own any more
    ASSERT_TRUE(session->changeUnknown());
    EXPECT_EQ(screen->body()->state(), StateView::State::Error);
    EXPECT_EQ(screen->body()->message(),
              "L'achat n'a pas pu être confirmé — votre solde n'a pas pu être vérifié");
    ASSERT_TRUE(screen->body()->retryButton()->isVisible());
    EXPECT_EQ(screen->body()->retryButton()->text(), "Réessayer");
    EXPECT_TRUE(screen->balance()->isVisible());

    // The manual retry reads the balance with reads passing; the single forwarded POST below shows
    // nothing was bought twice.
    proxy->passReads();
    click(screen->body()->retryButton());
    ASSERT_TRUE(waitFor([&] { return !session->changeUnknown(); }));
    ASSERT_TRUE(waitFor([&] { return messenger().showing(); }));
    EXPECT_EQ(takeMessage(), "L'achat n'a pas pu être confirmé — votre solde est à jour");
    settlePurchase(screen);
    EXPECT_EQ(screen->body()->state(), StateView::State::Content);
    EXPECT_EQ(screen->balance()->amount(), 500 - price);
    EXPECT_TRUE(row->buyButton()->isEnabled());
    EXPECT_EQ(proxy->forwarded("POST"), 1);
}

TEST_F(StoreScreenTest, ClosingTheStoreDuringAPurchaseShowsNothingAfterwards) {
    useScripted();
    scriptCatalogue(backend, R"({"tickets": [{"id": "d", "price": 5, "hours": 24}]})", "{}", "{}");
    StoreScreen* screen = openStore();
    // The success arrives 500 ms of virtual time after the request, by which time the store has
    // already been closed.
    backend.on("POST", "/me/tickets/buy",
               test::later(test::ok(R"({"passUntil": "2030-01-01T00:00:00Z"})"), 500));
    pressAndCloseBeforeTheAnswer(screen->ticketRows().front()->buyButton(), "/me/tickets/buy", 500);
    EXPECT_FALSE(messenger().showing());
}

TEST_F(StoreScreenTest, TheSelectedChipIsPaintedGoldAndTheOthersOnTheSurface) {
    StoreTabStrip strip;
    // Chip 1 is the selected one and should be gold; the strip is laid out right to left below.
    strip.setTabs({{Icon::allInclusive, "Jeu"}, {Icon::diamond, "Diamants"}}, 1);
    strip.resize(300, 42);
    strip.setLayoutDirection(Qt::RightToLeft);
    const QImage image = strip.grab().toImage();
    const VorlenTheme& theme = VorlenTheme::of(&strip);
    // Right to left, the first chip stands on the right.
    EXPECT_EQ(image.pixelColor(strip.chip(0)->geometry().center().x(), 6), theme.surface);
    EXPECT_EQ(image.pixelColor(strip.chip(1)->geometry().center().x(), 6), theme.gold);
    EXPECT_GT(strip.chip(0)->x(), strip.chip(1)->x());
    // Both chips get the same width, whichever of them is selected.
    EXPECT_EQ(strip.chip(0)->width(), strip.chip(1)->width());
}

TEST(StoreRows, NamesPassesByTheirLength) {
    const AppLocalizationsFr fr;
    const AppLocalizationsAr ar;
    // 24 and 168 hours get the day and week names; 48 and 336, as whole days, are counted in days;
    // 36 stays in hours, and 1 takes the singular.
    EXPECT_EQ(ticketName(24, fr), "Journée complète — 24 heures");
    EXPECT_EQ(ticketName(168, fr), "Semaine complète — 7 jours");
    EXPECT_EQ(ticketName(48, fr), "2 jours");
    EXPECT_EQ(ticketName(36, fr), "36 heures");
    EXPECT_EQ(ticketName(1, fr), "1 heure");
    EXPECT_EQ(ticketName(336, fr), "14 jours");
    EXPECT_EQ(ticketName(36, ar), "36 ساعة");
    EXPECT_EQ(ticketName(336, ar), "14 أيّام");
    // A 336-hour pass is highlighted and a 167-hour one is not.
    EXPECT_TRUE(TicketRow({.id = "w", .price = 1, .hours = 336}).highlighted());
    EXPECT_FALSE(TicketRow({.id = "h", .price = 1, .hours = 167}).highlighted());
}

TEST(StoreRows, ADiscountIsNeverNegativeAndAlwaysShown) {
    useLanguage(true);
    const auto text = [](qint64 price, qint64 full) {
        return TierButton({.id = "b", .gift = "rose", .qty = 1, .price = price, .fullPrice = full})
            .discountText();
    };
    // (200 - 150) / 200 gives 25 %; a price equal to or above the full price shows -0 %, never a
    // negative figure.
    EXPECT_EQ(text(150, 200), "-25 %");
    EXPECT_EQ(text(200, 200), "-0 %");
    EXPECT_EQ(text(250, 200), "-0 %");  // dearer than the gifts one by one
    useLanguage(false);
    EXPECT_EQ(text(150, 200), "وفّر 25%");
    // An unknown gift id has no name, so the id itself is shown.
    EXPECT_EQ(giftName("car"), "سيّارة");
    EXPECT_EQ(giftName("unknown_gift"), "unknown_gift");
}

TEST(StoreRows, OnlyTheLastPackIsHighlightedAndOnlyWithABonus) {
    // A pack is highlighted only when it is the last one and carries a bonus above zero; a last
    // pack with no bonus is not.
    EXPECT_TRUE(
        PackRow({.price = 2000, .base = 1000, .bonus = 125, .total = 1125}, true).highlighted());
    EXPECT_FALSE(
        PackRow({.price = 2000, .base = 1000, .bonus = 125, .total = 1125}, false).highlighted());
    EXPECT_FALSE(
        PackRow({.price = 200, .base = 100, .bonus = 0, .total = 100}, true).highlighted());
}

// 100,000 tickets made the store build a row for each, one layout request at a time (796 MB and
// an exit 32 s after the window closed). A reply keeps the most a store lists, and each page
// makes its rows as it is scrolled to, in the server's order; the payment notice still closes
// the diamonds page.
TEST_F(StoreScreenTest, ALongCatalogueIsCutAndItsRowsAreMadeAsThePagesScroll) {
    useScripted();
    // manyItems makes 1000 entries for each part, more than any of the kMost limits keeps.
    backend.on("GET", "/store/tickets",
               test::ok(manyItems("tickets", R"({"id": "t%1", "price": 1, "hours": 24})")));
    backend.on("GET", "/store/gift-bundles",
               test::ok(manyItems("bundles", R"({"id": "b%1", "gift": "g%1", "qty": 2})")));
    backend.on("GET", "/store/diamond-packs",
               test::ok(manyItems("packs", R"({"price": %1, "base": 10, "total": 10})")));
    StoreScreen* screen = openStore();
    ASSERT_FALSE(screen->ticketRows().isEmpty());
    // Fewer rows than the limit exist at first; rows are made only as the list scrolls.
    EXPECT_LT(screen->ticketRows().size(), kMostTickets);
    makeEveryItem(screen->ticketRows().front());
    ASSERT_EQ(screen->ticketRows().size(), kMostTickets);
    for (qsizetype i = 0; i < kMostTickets; ++i) {
        // The kept rows are the first ones, t0 onward, in the server's order.
        EXPECT_EQ(screen->ticketRows()[i]->ticket().id, QStringLiteral("t%1").arg(i));
    }

    screen->selectTab(Tab::gifts);
    settle();
    EXPECT_LT(screen->giftCards().size(), kMostGiftBundles);
    makeEveryItem(screen->giftCards().front());
    ASSERT_EQ(screen->giftCards().size(), kMostGiftBundles);
    // The last card holds gift g(kMostGiftBundles - 1), so the cut drops the end of the list and
    // keeps its start.
    EXPECT_EQ(screen->giftCards().back()->giftId(),
              QStringLiteral("g%1").arg(kMostGiftBundles - 1));

    screen->selectTab(Tab::diamonds);
    settle();
    makeEveryItem(screen->packRows().front());
    ASSERT_EQ(screen->packRows().size(), kMostDiamondPacks);
    const PlainLabel* payment = nullptr;
    for (const PlainLabel* label : screen->findChildren<PlainLabel*>()) {
        if (label->text() == QStringLiteral("Paiement par Bankily — bientôt.")) payment = label;
    }
    ASSERT_NE(payment, nullptr);
    // The payment notice sits below the last pack row, after all rows have been made.
    EXPECT_GT(payment->mapTo(screen, QPoint()).y(),
              screen->packRows().back()->mapTo(screen, QPoint()).y());
}

}  // namespace
}  // namespace vorlen
