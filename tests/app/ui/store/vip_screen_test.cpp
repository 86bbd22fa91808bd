#include <limits>

#include "app/ui/store/vip_screen.h"

#include <QAbstractScrollArea>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/players/player_avatar.h"
#include "tests/app/ui/store/store_fixture.h"
#include "tests/support/ink_contrast.h"

namespace vorlen {
namespace {

using test::runSync;

class VipScreenTest : public test::StoreUiTest {
protected:
    VipScreenTest() { useLanguage(true); }

    VipScreen* openVip() { return openLoaded(new VipScreen(frame.scope(), *session)); }
};

TEST(VipPlans, SavingAgainstTwelveMonthsInWholePercent) {
    const VipPlanView month{.id = "m", .price = 300, .days = 30};
    const VipPlanView year{.id = "y", .price = 3000, .days = 365};
    EXPECT_EQ(vipSaving(year, {month, year}), 16);  // 16.67 truncated
    EXPECT_EQ(vipSaving(month, {month, year}), 0);
    EXPECT_EQ(vipSaving(year, {year}), 0);  // no monthly plan
    EXPECT_EQ(vipSaving({.id = "y", .price = 3600, .days = 400}, {month}), 0);
    // The reference is the first plan under a year, wherever it stands.
    EXPECT_EQ(vipSaving(year, {year, {.id = "a", .price = 500, .days = 90}, month}), 50);
    // Prices from the server may be anything; no product or difference may overflow.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    EXPECT_EQ(vipSaving(year, {{.id = "m", .price = kMax, .days = 30}}), 0);
    EXPECT_EQ(vipSaving({.id = "y", .price = 1, .days = 365}, {{.price = kMax / 12, .days = 30}}),
              99);
    EXPECT_EQ(vipSaving({.id = "y", .price = -kMax - 1, .days = 365}, {month}), 0);
    EXPECT_EQ(vipDateText(QDateTime(QDate(2026, 3, 7), QTime(23, 0))), "2026-03-07");
}

TEST_F(VipScreenTest, AMemberSeesTheBannerAndCanStillExtend) {
    signInToServer(QStringLiteral("+22220000004"));  // a member for 20 days
    VipScreen* screen = openVip();
    ASSERT_EQ(screen->body()->state(), StateView::State::Content);
    EXPECT_TRUE(screen->memberBanner()->isVisible());
    EXPECT_FALSE(screen->frameHero()->isVisible());
    EXPECT_EQ(screen->heading()->text(), "Prolongez votre abonnement");
    ASSERT_EQ(screen->planRows().size(), 2);
    EXPECT_TRUE(screen->planRows()[0]->button()->isEnabled());
    // A year at 9000 against twelve months at 900.
    EXPECT_TRUE(screen->planRows()[1]->savingLabel()->isVisible());
    EXPECT_EQ(screen->planRows()[1]->savingLabel()->text(), "-16 % par rapport au mensuel");
    EXPECT_FALSE(screen->planRows()[0]->savingLabel()->isVisible());
}

// The room picture stays dark in every palette: the texts straight on it take light inks (the
// light palette once painted its dark page text there), and at a phone's width every wrapped
// text gets the lines it needs (the perk cards once cut their second line).
TEST_F(VipScreenTest, TextsOverTheRoomReadInEveryPaletteAndWrappedTextsAreWhole) {
    frame.resize(400, 820);
    signInToServer(QStringLiteral("+22220000004"));
    VipScreen* screen = openVip();
    const std::pair<const char*, const QWidget*> onRoom[] = {
        {"title", screen->findChild<SimpleTopBar*>()->titleLabel()},
        {"banner", screen->memberBanner()->findChild<PlainLabel*>()},
        {"heading", screen->heading()},
    };
    for (const VorlenTheme& theme : VorlenTheme::all()) {
        themes.setTheme(theme);
        settle();
        for (const auto& [name, widget] : onRoom) {
            const QImage shown =
                frame.grab(QRect(widget->mapTo(&frame, QPoint()), widget->size())).toImage();
            EXPECT_GE(test::inkContrast(shown), 4) << theme.name.toStdString() << ": " << name;
        }
    }
    // A new text is laid out whole in one pass of the event loop, as the next frame shows it.
    screen->diamondsPerk()->setText(
        QStringLiteral("Des diamants versés chaque mois, tant que "
                       "votre abonnement reste actif"));
    settle();
    int wrapped = 0;
    for (const PlainLabel* label : screen->findChildren<PlainLabel*>()) {
        if (!label->wordWrap() || !label->isVisible()) continue;
        ++wrapped;
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->text().toStdString();
        // Nor cut by the card around it or the list's column (the list scrolls past the rest).
        for (const QWidget* around = label->parentWidget();
             !qobject_cast<const QAbstractScrollArea*>(around->parentWidget());
             around = around->parentWidget()) {
            const QRect inside(label->mapTo(around, QPoint()), label->size());
            EXPECT_GE(around->height(), inside.bottom() + 1)
                << label->text().toStdString() << " in " << around->metaObject()->className();
        }
    }
    EXPECT_GE(wrapped, 10);
}

TEST_F(VipScreenTest, WithoutPlansThePerksPromiseFiftyAndANamelessPlayerGetsAQuestionMark) {
    useScripted();
    backend.on("GET", "/store/vip", test::ok("{}"));
    VipScreen* screen = openVip();
    EXPECT_EQ(screen->diamondsPerk()->text(), "50 diamants chaque mois");
    EXPECT_EQ(screen->heading()->text(), "Choisissez votre formule");
    EXPECT_TRUE(screen->planRows().isEmpty());
    runSync(session->updatePlayer(test::accountNamed("p1", "  ")));
    settle();
    EXPECT_EQ(screen->avatar()->spec().fallback, "?");
    EXPECT_EQ(screen->avatar()->spec().size, 96);
}

// 1,000 plans stalled the screen for most of a second: a reply keeps the most a screen lists.
TEST_F(VipScreenTest, ALongListOfPlansIsCut) {
    useScripted();
    backend.on("GET", "/store/vip",
               test::ok(manyItems("plans", R"({"id": "p%1", "price": 10, "days": 30})")));
    VipScreen* screen = openVip();
    makeEveryItem(screen->heading());
    ASSERT_EQ(screen->planRows().size(), kMostVipPlans);
    EXPECT_EQ(screen->planRows().back()->plan().id, QStringLiteral("p%1").arg(kMostVipPlans - 1));
}

TEST_F(VipScreenTest, FailuresToLoadAndToSubscribe) {
    useScripted();
    scriptReadBack();
    backend.on("GET", "/store/vip", test::ScriptedReply::json(500, "{}"));
    VipScreen* screen = openVip();
    EXPECT_EQ(screen->body()->message(), "Impossible de charger l'abonnement");
    backend.on("GET", "/store/vip", test::ok(R"({"plans": [{"id": "m", "price": 900, "days": 30,
                                        "monthlyDiamonds": 70}]})"));
    click(screen->body()->retryButton());
    ASSERT_TRUE(waitFor([&] { return screen->body()->state() == StateView::State::Content; }));
    EXPECT_EQ(screen->diamondsPerk()->text(), "70 diamants chaque mois");
    struct Case {
        test::ScriptedReply reply;
        const char* message;
    };
    const QList<Case> cases{
        {test::ScriptedReply::json(402, "{}"), "Diamants insuffisants — l'abonnement coûte 900💎"},
        {test::ScriptedReply::json(409, "{}"), "Abonnement impossible"},
        // No "until": the subscription may have gone through.
        {test::ok(R"({"wallet": {}})"),
         "L'achat n'a pas pu être confirmé — votre solde est à jour"},
    };
    for (const Case& c : cases) {
        backend.on("POST", "/me/vip/subscribe", c.reply);
        click(screen->planRows().front()->button());
        EXPECT_TRUE(screen->planRows().front()->button()->busy());
        ASSERT_TRUE(waitFor([&] { return !screen->busyId(); }));
        EXPECT_EQ(takeMessage(), c.message);
        EXPECT_TRUE(screen->planRows().front()->button()->isEnabled());
    }
}

// While a purchase made elsewhere is unknown no plan can be pressed, until the wallet is read.
TEST_F(VipScreenTest, NoPlanCanBePressedWhileAPurchaseMadeElsewhereIsUnknown) {
    useScripted();
    scriptReadBack();
    backend.on("GET", "/store/vip", test::ok(R"({"plans": [{"id": "m", "price": 900, "days": 30},
                                        {"id": "y", "price": 9000, "days": 365}]})"));
    loseAPurchaseAndTheWallet();
    VipScreen* screen = openVip();
    ASSERT_TRUE(waitFor([&] { return !session->checkingChange(); }));
    ASSERT_TRUE(session->changeUnknown());
    // The plans stand behind the unchecked balance.
    EXPECT_EQ(screen->body()->state(), StateView::State::Error);
    for (VipPlanRow* row : screen->planRows()) EXPECT_FALSE(row->button()->isEnabled());
    answerTheWallet();
    ASSERT_FALSE(screen->planRows().isEmpty());
    for (VipPlanRow* row : screen->planRows()) EXPECT_TRUE(row->button()->isEnabled());
}

TEST_F(VipScreenTest, TheSuggestionIsForNonMembersAndLaterJustCloses) {
    signInToServer(QStringLiteral("+22220000004"));
    auto member = showVipUpsell(frame.scope(), *session);
    settle();
    EXPECT_TRUE(member.isReady());
    EXPECT_EQ(navigator().depth(), 1);

    signInToServer(QStringLiteral("+22220000003"));
    auto later = showVipUpsell(frame.scope(), *session);
    settle();
    ASSERT_EQ(navigator().topKind(), Navigator::Kind::Dialog);
    click(navigator().top()->findChild<QAbstractButton*>("later"));
    EXPECT_TRUE(later.isReady());
    EXPECT_EQ(navigator().depth(), 1);
}

}  // namespace
}  // namespace vorlen
