/*
 * Tests the welcome-gifts dialog shown after a first sign-in. A real game server creates an
 * account, and the first login reply carries the welcome gifts. showWelcomeGifts pushes a dialog
 * onto the navigator and returns a handle that becomes ready once the dialog is gone.
 * welcomeEntries turns raw gift ids and counts into the entries the dialog lists. In the second
 * test it keeps only "rose" and "car", in input order, dropping "vip_box" and the zero-count
 * "tea". The last test checks how the tiles wrap and centre by measuring the layout directly.
 */
#include "app/ui/store/welcome_gifts.h"

#include <QLayout>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/language.h"
#include "app/ui/routes.h"
#include "tests/app/ui/store/store_fixture.h"

namespace vorlen {
namespace {

using test::runSync;

class WelcomeGiftsTest : public test::StoreUiTest {
protected:
    WelcomeGiftsTest() { useLanguage(true); }

    // qobject_cast yields null when the navigator's top is anything but this dialog, which the
    // first ASSERT_NE relies on.
    WelcomeGiftsDialog* dialog() { return qobject_cast<WelcomeGiftsDialog*>(navigator().top()); }
};

// Keeps the entries' order, so comparisons against a QStringList also check the order.
QStringList idsOf(const QList<WelcomeEntry>& entries) {
    QStringList ids;
    for (const WelcomeEntry& entry : entries) ids << entry.id;
    return ids;
}

TEST_F(WelcomeGiftsTest, ANewAccountIsThankedForItsGifts) {
    server = std::make_unique<server::GameServer>(serverOptions());
    server->accounts().create(QStringLiteral("+22236000111"), QStringLiteral("pw-123456"),
                              QStringLiteral("Aïcha"));
    makeSession(ApiConfig::fromOrigin(server->origin()));
    const AuthSession auth =
        runSync(session->api().login(QStringLiteral("+22236000111"), QStringLiteral("pw-123456")));
    ASSERT_TRUE(auth.isNew);
    auto shown = showWelcomeGifts(navigator(), auth.welcome);
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(idsOf(dialog()->entries()), (QStringList{"rose", "tea", "crown"}));
    EXPECT_EQ(dialog()->entries().front().name, "Rose");
    EXPECT_EQ(dialog()->entries().front().count, 3);
    // Not closed by a tap beside it; "Merci" closes it.
    EXPECT_FALSE(navigator().maybePop());
    EXPECT_EQ(dialog()->thanksButton()->text(), "Merci");
    click(dialog()->thanksButton());
    EXPECT_TRUE(shown.isReady());
    EXPECT_EQ(navigator().depth(), 1);
    // A second sign-in is no longer new.
    EXPECT_FALSE(
        runSync(session->api().login(QStringLiteral("+22236000111"), QStringLiteral("pw-123456")))
            .isNew);
}

TEST_F(WelcomeGiftsTest, ShowsOnlyCatalogueGiftsAndClosesItselfWithoutAny) {
    EXPECT_EQ(idsOf(welcomeEntries({{"rose", 3}, {"car", 1}, {"vip_box", 2}, {"tea", 0}})),
              (QStringList{"rose", "car"}));

    // An empty gift list is ready at once and pushes nothing, so the depth stays 1.
    auto none = showWelcomeGifts(navigator(), {});
    EXPECT_TRUE(none.isReady());
    EXPECT_EQ(navigator().depth(), 1);

    auto nothingToShow = showWelcomeGifts(navigator(), {{"vip_flower", 2}, {"rose", 0}});
    // When no gift survives filtering, the handle is polled rather than checked at once.
    ASSERT_TRUE(waitFor([&] { return nothingToShow.isReady(); }));
    EXPECT_EQ(navigator().depth(), 1);
}

TEST(WelcomeTiles, WrapIntoCentredLines) {
    WelcomeGiftsDialog dialog(
        {{"rose", 3}, {"tea", 2}, {"sweet", 5}, {"crown", 1}, {"camel", 1}, {"car", 1}});
    QWidget* tiles = dialog.tiles();
    // Fixed so the x positions below are measured from the left whatever the app language is.
    tiles->setLayoutDirection(Qt::LeftToRight);
    // With 84-wide tiles, 10 apart: three take 272 ≤ 300 and four would take 366, so six tiles
    // make two rows, 2·104 + 10 = 218. At width 84 only one fits per row: 6·104 + 5·10.
    EXPECT_EQ(tiles->heightForWidth(300), 2 * 104 + 10);  // three across
    EXPECT_EQ(tiles->heightForWidth(84), 6 * 104 + 5 * 10);
    tiles->resize(300, tiles->heightForWidth(300));
    tiles->layout()->setGeometry(tiles->rect());
    // Three tiles of 84 and two gaps of 10 take 272: 14 on each side.
    EXPECT_EQ(tiles->layout()->itemAt(0)->widget()->pos(), QPoint(14, 0));
}

}  // namespace
}  // namespace vorlen
