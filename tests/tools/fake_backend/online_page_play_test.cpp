// The online page against the local game server, in-process: the whole way a player goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/api_config.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/online/chat_sheet.h"
#include "app/ui/online/gift_sheet.h"
#include "app/ui/online/online_banners.h"
#include "app/ui/online/online_game_page.h"
#include "app/ui/online/online_lobby.h"
#include "app/ui/online/online_menu.h"
#include "app/ui/online/player_sheet.h"
#include "app/ui/table/table_accessible.h"
#include "app/ui/table/table_canvas.h"
#include "app/ui/table/table_layout.h"
#include "tests/support/run_sync.h"
#include "tests/support/table_keys.h"
#include "tests/support/ui_fixture.h"
#include "tools/fake_backend/server/game_server.h"
#include "tools/online_shots/online_player.h"

namespace vorlen {
namespace {

using server::GameServer;
using server::GameServerOptions;

class OnlinePagePlayTest : public test::UiTest {
protected:
    OnlinePagePlayTest() { startServer(1, 200); }

    // A game server of quick tables whose matches last `rounds` rounds.
    void startServer(int rounds, int roundPauseMs) {
        GameServerOptions options;
        options.port = 0;
        options.seed = 7;
        options.table.rounds = rounds;
        options.table.aiDelayMs = 60;
        options.table.roundPauseMs = roundPauseMs;
        options.table.quickFillMs = 2000;
        server = std::make_unique<GameServer>(options);
        config = ApiConfig::fromOrigin(server->origin());
    }

    std::unique_ptr<OnlinePlayer> signIn(const char* phone) {
        auto player =
            std::make_unique<OnlinePlayer>(themes, settings, config, QSize(900, 1000), &sfx);
        ApiClient api(config, test::kPatience);
        const AuthSession auth = test::runSync(
            api.login(QString::fromLatin1(phone), QString::fromLatin1(server::kSeededPassword)));
        test::runSync(player->session.signIn(auth));
        return player;
    }

    // Pushes the player's online page opening at the table `join` names.
    static OnlineGamePage& joinTable(OnlinePlayer& player, TableJoin join) {
        player.page =
            new OnlineGamePage(player.frame.scope(), *player.session.session(), std::move(join));
        spawn([](Navigator& nav, QWidget* p) -> QCoro::Task<> { co_await nav.push(p); }(
                                                 player.frame.navigator(), player.page),
              "table join push");
        return *player.page;
    }

    // Whether the page shows `stage` with everything synced.
    static bool shows(const OnlineGamePage& page, OnlineGamePage::Stage stage) {
        return page.stage() == stage && !page.syncPending();
    }

    // Lets the network, the server and the virtual clock run until `done`.
    bool until(const std::function<bool()>& done, int rounds = 6000) {
        for (int i = 0; i < rounds; ++i) {
            settle();
            if (done()) return true;
            QTest::qWait(1);
            advance(120);
        }
        return false;
    }

    // Plays what the table asks of the user: the first bid option, a legal card.
    static void playTurn(TableCanvas& table) {
        if (table.bidBar()) {
            if (const auto option = table.bidOptionRect(0)) {
                QTest::mouseClick(&table, Qt::LeftButton, {}, option->center().toPoint());
            }
            return;
        }
        const TableView& view = table.inputs().view;
        if (!view.yourTurn || view.legalCards.empty()) return;
        if (const auto point = table.handCardPoint(*view.legalCards.begin())) {
            QTest::mouseClick(&table, Qt::LeftButton, {}, point->toPoint());
        }
    }

    // The host makes a private table, invites the guest to the partner's seat and starts it
    // once the guest has joined from the invitation; computers take the two other seats.
    void playTogether(OnlinePlayer& host, OnlinePlayer& guest) {
        OnlineGamePage& page = *host.page;
        OnlineGamePage& other = *guest.page;
        ASSERT_TRUE(until([&] { return page.isVisible() && other.isVisible(); }));

        QTest::mouseClick(page.menu().createButton(), Qt::LeftButton);
        ASSERT_TRUE(until([&] { return page.lobby() && !page.lobby()->friends().isEmpty(); }));
        EXPECT_TRUE(
            page.lobby()->codeText().contains(server->hub().tableOf(QStringLiteral("u1"))->code()));
        EXPECT_FALSE(page.lobby()->table()->slotAt(2)->filled());

        // The partner's seat: the picker lists the friends, the guest is picked.
        QTest::mouseClick(page.lobby()->table()->slotAt(2), Qt::LeftButton);
        ListRow* row = nullptr;
        ASSERT_TRUE(until([&] {
            for (auto* candidate : host.frame.findChildren<ListRow*>()) {
                if (candidate->title() == guest.session.session()->player.displayName)
                    row = candidate;
            }
            return row != nullptr;
        }));
        QTest::mouseClick(row, Qt::LeftButton);

        // The guest's page shows the invitation and joins from it.
        ASSERT_TRUE(until([&] { return other.inviteBanner().isVisible(); }));
        EXPECT_EQ(other.inviteBanner().text(),
                  inviteText(host.session.session()->player.displayName));
        QTest::mouseClick(other.inviteBanner().joinButton(), Qt::LeftButton);
        ASSERT_TRUE(
            until([&] { return page.lobby() && page.lobby()->table()->slotAt(2)->filled(); }));
        EXPECT_EQ(page.lobby()->table()->slotAt(2)->nameText(),
                  guest.session.session()->player.displayName);
        ASSERT_TRUE(until([&] { return shows(other, OnlineGamePage::Stage::lobby); }));

        QTest::mouseClick(page.lobby()->startButton(), Qt::LeftButton);
        ASSERT_TRUE(until([&] {
            return shows(page, OnlineGamePage::Stage::playing) &&
                   shows(other, OnlineGamePage::Stage::playing);
        }));
    }

    // Opens the gift sheet of `page` for the given view seats.
    GiftSheet* openGiftSheet(OnlinePlayer& player, std::vector<int> targets) {
        player.page->openGiftSheet(std::move(targets));
        GiftSheet* sheet = nullptr;
        EXPECT_TRUE(
            until([&] { return (sheet = player.frame.findChild<GiftSheet*>()) != nullptr; }));
        return sheet;
    }

    // The tile of a catalogue gift as the sheet shows it now.
    static QAbstractButton* giftTile(GiftSheet* sheet, const char* id) {
        for (QAbstractButton* tile : sheet->giftTiles())
            if (tile->objectName() == QStringLiteral("online.gift.") + QLatin1String(id))
                return tile;
        return nullptr;
    }

    // Taps a gift on the open sheet and waits for the sheet to close.
    void sendGift(OnlinePlayer& player, GiftSheet* sheet, const char* id) {
        QTest::mouseClick(giftTile(sheet, id), Qt::LeftButton);
        EXPECT_TRUE(until([&] { return player.frame.findChild<GiftSheet*>() == nullptr; }));
    }

    std::unique_ptr<GameServer> server;
    ApiConfig config = ApiConfig::current();
};

// The daily cup's "enter your table": after paying the fee and the start, the table the reply
// names takes the player at their seat, with computers beside them, and the match is played.
TEST_F(OnlinePagePlayTest, TheDailyCupSeatsItsPlayerAtARealTable) {
    auto me = signIn("+22220000001");
    const ApiClient& api = me->session.api();
    const qint64 before = server->accounts().byId(QStringLiteral("u1"))->diamonds();
    test::runSync(api.tournamentRegister());
    EXPECT_EQ(server->accounts().byId(QStringLiteral("u1"))->diamonds(), before - 50);
    advance(10 * 60 * 1000 + 1000);
    const TournamentState state = test::runSync(api.tournament());
    ASSERT_EQ(state.phase, QStringLiteral("playing"));
    ASSERT_TRUE(state.myTable.has_value());

    // Nobody else sits at a cup table: another player asking for a seat of it is refused.
    auto other = signIn("+22220000003");
    OnlineGamePage& refused = joinTable(*other, TableJoin{state.myTable->code, 1});
    ASSERT_TRUE(until([&] { return refused.stage() == OnlineGamePage::Stage::error; }));
    EXPECT_EQ(server->hub().tableOf(QStringLiteral("u3")), nullptr);

    OnlineGamePage& page = joinTable(*me, TableJoin{state.myTable->code, int(state.myTable->seat)});
    ASSERT_TRUE(until([&] { return shows(page, OnlineGamePage::Stage::playing); }));
    const server::ServerTable* table = server->hub().tableOf(QStringLiteral("u1"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->code(), state.myTable->code);
    EXPECT_EQ(table->seatOf(QStringLiteral("u1")), int(state.myTable->seat));
    EXPECT_TRUE(table->started());
    int computers = 0;
    for (const auto& seat : table->seats()) computers += seat.ai ? 1 : 0;
    EXPECT_EQ(computers, 3);
}

// Two players drawn at one cup table: the first to come waits in the lobby, may leave it and
// come back to the same seat, and the match starts once the partner sits down.
TEST_F(OnlinePagePlayTest, ACupLobbyLeftIsOpenToItsPlayersAgain) {
    auto me = signIn("+22220000001");
    auto partner = signIn("+22220000003");
    server->accounts().byId(QStringLiteral("u3"))->addDiamonds(100);
    for (const auto* player : {me.get(), partner.get()})
        test::runSync(player->session.api().tournamentRegister());
    advance(10 * 60 * 1000 + 1000);
    const TournamentState state = test::runSync(me->session.api().tournament());
    ASSERT_TRUE(state.myTable.has_value());
    const TableJoin join{state.myTable->code, int(state.myTable->seat)};

    OnlineGamePage& first = joinTable(*me, join);
    ASSERT_TRUE(until([&] { return shows(first, OnlineGamePage::Stage::lobby); }));
    me->frame.navigator().maybePop();
    ASSERT_TRUE(until([&] { return me->page.isNull(); }));
    ASSERT_TRUE(until([&] { return server->hub().tableOf(QStringLiteral("u1")) == nullptr; }));

    OnlineGamePage& again = joinTable(*me, join);
    ASSERT_TRUE(until([&] { return shows(again, OnlineGamePage::Stage::lobby); }));
    EXPECT_EQ(server->hub().tableOf(QStringLiteral("u1"))->seatOf(QStringLiteral("u1")),
              int(state.myTable->seat));
    const TournamentState theirs = test::runSync(partner->session.api().tournament());
    ASSERT_TRUE(theirs.myTable.has_value());
    EXPECT_EQ(theirs.myTable->code, state.myTable->code);
    OnlineGamePage& other =
        joinTable(*partner, TableJoin{theirs.myTable->code, int(theirs.myTable->seat)});
    ASSERT_TRUE(until([&] { return shows(other, OnlineGamePage::Stage::playing); }));
    EXPECT_TRUE(until([&] { return shows(again, OnlineGamePage::Stage::playing); }));
}

TEST_F(OnlinePagePlayTest, AQuickMatchIsPlayedToItsResultThroughAReconnect) {
    auto me = signIn("+22220000001");
    OnlineGamePage& page = me->open();
    ASSERT_TRUE(until([&] { return page.isVisible(); }));
    EXPECT_EQ(page.stage(), OnlineGamePage::Stage::menu);

    QTest::mouseClick(page.menu().quickButton(), Qt::LeftButton);
    ASSERT_TRUE(until([&] { return shows(page, OnlineGamePage::Stage::lobby); }));
    ASSERT_NE(page.lobby(), nullptr);
    EXPECT_TRUE(page.lobby()->matchmaking()->isVisible());
    EXPECT_EQ(page.lobby()->matchmaking()->humans(), 1);

    ASSERT_TRUE(until([&] { return shows(page, OnlineGamePage::Stage::playing); }));
    TableCanvas& table = page.table();

    // A friend watches the table from the stands until its end.
    auto fan = signIn("+22220000003");
    OnlineGamePage& stands = fan->open(server->hub().tableOf(QStringLiteral("u1"))->id());
    EXPECT_EQ(stands.shownStage(), stands.spectateLoading().parentWidget());
    ASSERT_TRUE(until([&] { return shows(stands, OnlineGamePage::Stage::playing); }));
    EXPECT_TRUE(stands.table().inputs().spectating);
    ASSERT_TRUE(until([&] { return stands.watchersChip().isVisible(); }));
    EXPECT_EQ(stands.watchersChip().text(), watchersText(1, true));
    ASSERT_TRUE(until([&] { return page.watchersChip().isVisible(); }));
    EXPECT_EQ(page.watchersChip().text(), QStringLiteral("1"));
    bool dropped = false;
    bool sawBanner = false;
    int cardsPlayed = 0;
    const bool over = until(
        [&] {
            const auto& view = table.inputs().view;
            if (view.yourTurn && view.phase == GamePhase::playing) ++cardsPlayed;
            playTurn(table);
            // Mid-round the server loses the user's socket; the page says so and comes back.
            if (!dropped && cardsPlayed >= 2) {
                dropped = true;
                server->hub().cutTableSockets(QStringLiteral("u1"));
            }
            if (page.reconnectingBanner().isVisible()) sawBanner = true;
            return page.controller().rating().has_value() && table.resultPanel() != nullptr;
        },
        20000);
    ASSERT_TRUE(over);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(sawBanner);
    EXPECT_FALSE(page.reconnectingBanner().isVisible());
    EXPECT_TRUE(table.inputs().rating.has_value());
    EXPECT_EQ(table.inputs().rating, page.controller().rating()->rating);

    // The spectator keeps the final result and leaves with its button, which says so.
    ASSERT_TRUE(until([&] { return stands.table().resultPanel() != nullptr; }));
    EXPECT_EQ(stands.stage(), OnlineGamePage::Stage::playing);
    // Told that the match is over, not that they won or lost a match they did not play.
    const AppLocalizations& l10n = AppText::current();
    int neutralTitles = 0;
    for (const TableAccessItem& item : stands.table().accessItems()) {
        neutralTitles += item.name == tr2(l10n, u"Partie terminée", u"انتهت المباراة") ? 1 : 0;
        EXPECT_NE(item.name, tr2(l10n, u"Vous avez gagné la partie !", u"فزتم بالمباراة!"));
        EXPECT_NE(item.name, tr2(l10n, u"L'adversaire a gagné la partie", u"فاز الخصم بالمباراة"));
    }
    EXPECT_EQ(neutralTitles, 1);
    EXPECT_FALSE(stands.table().inputs().rating.has_value());
    stands.table().inputs().onNewMatch();
    ASSERT_TRUE(until([&] { return fan->page.isNull(); }));

    // Left at the result and opened again: the menu, not the finished match.
    table.inputs().onLeave();
    ASSERT_TRUE(until([&] { return me->page.isNull(); }));
    OnlineGamePage& again = me->open();
    ASSERT_TRUE(until([&] { return again.isVisible(); }));
    until([] { return false; }, 40);
    EXPECT_EQ(again.stage(), OnlineGamePage::Stage::menu);
    EXPECT_EQ(server->hub().tableOf(QStringLiteral("u1")), nullptr);
}

// A player away while their match ends (the computer plays for them) finds its result, with the
// rating it gave, when they come back.
TEST_F(OnlinePagePlayTest, AMatchThatEndedWhileThePlayerWasAwayShowsItsResultOnReturn) {
    auto me = signIn("+22220000001");
    OnlineGamePage& page = me->open();
    ASSERT_TRUE(until([&] { return page.isVisible(); }));
    QTest::mouseClick(page.menu().createButton(), Qt::LeftButton);
    ASSERT_TRUE(until([&] { return page.lobby() != nullptr; }));
    QTest::mouseClick(page.lobby()->startButton(), Qt::LeftButton);
    ASSERT_TRUE(until([&] { return shows(page, OnlineGamePage::Stage::playing); }));
    const int ratingBefore = server->accounts().byId(QStringLiteral("u1"))->rating;

    // The page goes away mid-match; the match goes on to its end and its table is freed.
    me->frame.navigator().close(&page);
    ASSERT_TRUE(until([&] { return me->page.isNull(); }));
    ASSERT_TRUE(until([&] { return server->hub().tableCount() == 0; }));
    const int ratingAfter = server->accounts().byId(QStringLiteral("u1"))->rating;
    ASSERT_NE(ratingAfter, ratingBefore);

    OnlineGamePage& back = me->open();
    ASSERT_TRUE(until([&] {
        return shows(back, OnlineGamePage::Stage::playing) &&
               back.table().resultPanel() != nullptr && back.controller().rating().has_value();
    }));
    EXPECT_FALSE(back.reconnectingBanner().isVisible());
    EXPECT_EQ(back.table().inputs().rating, ratingAfter);
}

TEST_F(OnlinePagePlayTest, AFriendIsInvitedToAPrivateTableAndTheyTalkAndGiveAGift) {
    auto host = signIn("+22220000001");
    auto guest = signIn("+22220000002");
    OnlineGamePage& page = host->open();
    OnlineGamePage& other = guest->open();
    playTogether(*host, *guest);
    if (HasFatalFailure()) return;

    // A quick phrase from the chat sheet reaches the partner's log and bubble.
    page.openChat();
    ChatSheet* chat = nullptr;
    ASSERT_TRUE(until([&] { return (chat = host->frame.findChild<ChatSheet*>()) != nullptr; }));
    QTest::mouseClick(chat->phraseChips().front(), Qt::LeftButton);
    ASSERT_TRUE(until([&] { return !other.controller().chatLog().empty(); }));
    EXPECT_EQ(other.controller().chatLog().back().seat, 2);
    EXPECT_TRUE(other.table().inputs().chats[2].has_value());
    host->frame.navigator().close(chat);

    // A reaction.
    page.table().inputs().onReact(QStringLiteral("👍"));
    ASSERT_TRUE(until([&] { return other.table().inputs().reactions[2].has_value(); }));

    // A rose from the host's seat to the partner flies across both tables.
    page.openGiftSheet({2});
    QAbstractButton* rose = nullptr;
    ASSERT_TRUE(until([&] {
        return (rose = host->frame.findChild<QAbstractButton*>(
                    QStringLiteral("online.gift.rose"))) != nullptr;
    }));
    QTest::mouseClick(rose, Qt::LeftButton);
    ASSERT_TRUE(until([&] { return page.controller().currentFlight().has_value(); }));
    const GiftFlight flight = *page.controller().currentFlight();
    EXPECT_EQ(flight.fromSeat, 0);
    EXPECT_EQ(flight.toSeat, 2);
    EXPECT_TRUE(page.table().giftFlightLayer().flight().has_value());
    EXPECT_TRUE(page.table().ticking());
    ASSERT_TRUE(until([&] { return other.controller().currentFlight().has_value(); }));
    EXPECT_EQ(other.controller().currentFlight()->fromSeat, 2);
    EXPECT_EQ(other.controller().currentFlight()->toSeat, 0);
}

// The sheet's count and price are what the server charges, seated and in the stands, and the
// stock it shows follows every gift sent.
TEST_F(OnlinePagePlayTest, GiftsCostWhatTheSheetSaysAndSpentStockIsNoLongerShownOwned) {
    auto host = signIn("+22220000001");  // one tea owned
    auto guest = signIn("+22220000002");
    host->open();
    guest->open();
    playTogether(*host, *guest);
    if (HasFatalFailure()) return;
    server::Account& me = *server->accounts().byId(QStringLiteral("u1"));
    const qint64 diamonds = me.diamonds();

    // Seated, the two computers are no gift targets: the partner is the one recipient.
    const auto seatedTargets = giftTargetSeats(host->page->table().inputs());
    EXPECT_EQ(seatedTargets, std::vector<int>{2});
    GiftSheet* sheet = openGiftSheet(*host, seatedTargets);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(giftTile(sheet, "tea")->accessibleDescription(), QStringLiteral("×1"));
    sendGift(*host, sheet, "tea");
    ASSERT_TRUE(until([&] { return me.gifts(QStringLiteral("tea")) == 0; }));
    EXPECT_EQ(me.diamonds(), diamonds);

    // The tea is spent: the next sheet prices it, and that is what the server takes.
    sheet = openGiftSheet(*host, seatedTargets);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(giftTile(sheet, "tea")->accessibleDescription(), QStringLiteral("10"));
    sendGift(*host, sheet, "tea");
    ASSERT_TRUE(until([&] { return me.diamonds() == diamonds - 10; }));
    EXPECT_EQ(host->session.giftStock(QStringLiteral("tea")), 0);
    EXPECT_EQ(host->session.diamonds(), me.diamonds());

    // From the stands everybody is both people at the table, and both are paid for.
    auto fan = signIn("+22220000003");
    OnlineGamePage& stands = fan->open(server->hub().tableOf(QStringLiteral("u1"))->id());
    ASSERT_TRUE(until([&] { return shows(stands, OnlineGamePage::Stage::playing); }));
    server::Account& watcher = *server->accounts().byId(QStringLiteral("u3"));
    sheet = openGiftSheet(*fan, giftTargetSeats(stands.table().inputs()));
    ASSERT_NE(sheet, nullptr);
    sheet->choose(-1);
    EXPECT_EQ(sheet->recipients(), 2);
    EXPECT_EQ(giftTile(sheet, "rose")->accessibleDescription(), QStringLiteral("10"));
    const qint64 before = watcher.diamonds();
    sendGift(*fan, sheet, "rose");
    ASSERT_TRUE(until([&] { return watcher.diamonds() != before; }));
    EXPECT_EQ(before - watcher.diamonds(), 10);
    EXPECT_EQ(fan->session.diamonds(), watcher.diamonds());
}

// A player at a quick match with a friend closes and reopens every sheet over the table, then
// plays by keyboard alone, taps the chat button during the own bidding turn, and leaves with the
// result panel's "Menu".
TEST_F(OnlinePagePlayTest, SheetsComeAndGoAndTheMatchIsPlayedByKeyboardToTheMenu) {
    auto me = signIn("+22220000001");
    auto mate = signIn("+22220000002");
    OnlineGamePage& page = me->open();
    OnlineGamePage& other = mate->open();
    ASSERT_TRUE(until([&] { return page.isVisible() && other.isVisible(); }));
    QTest::mouseClick(page.menu().quickButton(), Qt::LeftButton);
    QTest::mouseClick(other.menu().quickButton(), Qt::LeftButton);
    ASSERT_TRUE(until([&] {
        return shows(page, OnlineGamePage::Stage::playing) &&
               shows(other, OnlineGamePage::Stage::playing);
    }));
    me->frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&me->frame));
    settle();
    TableCanvas& table = page.table();
    const auto tableHasKeys = [&] { return QApplication::focusWidget() == &table; };
    EXPECT_TRUE(tableHasKeys());

    int mateSeat = -1;
    for (int k = 1; k < 4; ++k) {
        if (table.inputs().seatPlayerIds && seatEntry(*table.inputs().seatPlayerIds, k)) {
            mateSeat = k;
        }
    }
    ASSERT_NE(mateSeat, -1);
    const auto tap = [&](QPointF point) {
        QTest::mouseClick(&table, Qt::LeftButton, {}, point.toPoint());
        settle();
    };
    const auto escape = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
    };
    const auto mateParts = [&] {
        return SeatParts::of(table.seatRect(mateSeat), table.seatCard(mateSeat).seat(),
                             table.layoutDirection());
    };
    for (int round = 0; round < 2; ++round) {
        tap(table.tableLayout()[TableRow::tableControls].rect.center());
        ASSERT_TRUE(until([&] { return me->frame.findChild<ChatSheet*>() != nullptr; }));
        EXPECT_FALSE(tableHasKeys());
        escape();
        ASSERT_TRUE(until([&] { return me->frame.findChild<ChatSheet*>() == nullptr; }));
        EXPECT_TRUE(tableHasKeys()) << "after the chat sheet";

        ASSERT_TRUE(mateParts().giftButton.has_value());
        tap(mateParts().giftButton->center());
        ASSERT_TRUE(until([&] { return me->frame.findChild<GiftSheet*>() != nullptr; }));
        escape();
        ASSERT_TRUE(until([&] { return me->frame.findChild<GiftSheet*>() == nullptr; }));
        EXPECT_TRUE(tableHasKeys()) << "after the gift sheet";

        tap(mateParts().disc.center());
        ASSERT_TRUE(until([&] { return me->frame.findChild<PlayerSheet*>() != nullptr; }));
        escape();
        ASSERT_TRUE(until([&] { return me->frame.findChild<PlayerSheet*>() == nullptr; }));
        EXPECT_TRUE(tableHasKeys()) << "after the player sheet";
    }

    // A gift from the stands: its banner keeps off the hand and the own pieces.
    auto fan = signIn("+22220000003");
    OnlineGamePage& stands = fan->open(server->hub().tableOf(QStringLiteral("u1"))->id());
    ASSERT_TRUE(until([&] { return shows(stands, OnlineGamePage::Stage::playing); }));
    me->frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&me->frame));
    stands.controller().sendGift(0, QStringLiteral("rose"));
    ASSERT_TRUE(until([&] { return page.standsGiftBanner().isVisible(); }));
    const QRectF banner(table.mapFrom(&page, page.standsGiftBanner().geometry().topLeft()),
                        QSizeF(page.standsGiftBanner().size()));
    for (const auto& item : table.accessItems()) {
        if (!item.tabStop) {
            EXPECT_FALSE(banner.intersects(item.rect)) << "the banner on the hand";
        }
    }
    EXPECT_LE(banner.bottom(), table.ownPiecesTop());
    EXPECT_TRUE(tableHasKeys());

    // Tab goes round the table's actions until `wanted` holds for the one it reached.
    const auto tabTo = [&](const std::function<bool(const TableAccessItem&)>& wanted) {
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (const auto index = table.focusedItem();
                index && wanted(table.accessItems()[size_t(*index)]))
                return true;
        }
        return false;
    };
    bool chatDuringBid = false;
    int keysPlayed = 0;
    const bool over = until(
        [&] {
            playTurn(other.table());
            if (!tableHasKeys()) return false;
            const TableView& view = table.inputs().view;
            if (table.bidBar()) {
                if (!chatDuringBid) {
                    tap(table.tableLayout()[TableRow::tableControls].rect.center());
                    chatDuringBid = me->frame.findChild<ChatSheet*>() != nullptr;
                    EXPECT_TRUE(chatDuringBid) << "the chat button under the bid bar";
                    chatDuringBid = true;
                    escape();
                    return false;
                }
                const QRectF pass = *table.bidOptionRect(0);
                if (tabTo([&](const TableAccessItem& item) { return item.rect == pass; })) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    ++keysPlayed;
                }
            } else if (view.yourTurn && view.phase == GamePhase::playing &&
                       !view.legalCards.empty()) {
                const auto at =
                    std::find(view.myHand.begin(), view.myHand.end(), *view.legalCards.begin());
                QTest::keyClick(QApplication::focusWidget(),
                                Qt::Key(Qt::Key_1 + int(at - view.myHand.begin())));
                ++keysPlayed;
            }
            const auto& result = table.inputs().result;
            return result && ResultPanel::decided(*result) && table.resultPanel();
        },
        20000);
    ASSERT_TRUE(over);
    EXPECT_TRUE(chatDuringBid);
    EXPECT_GT(keysPlayed, 0);

    const QString menu = tr2(AppText::current(), u"Menu", u"القائمة");
    ASSERT_TRUE(tabTo([&](const TableAccessItem& item) { return item.name == menu; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(until([&] { return me->page.isNull(); }));
}

// A match of two rounds at a quick table, played by Tab and Enter alone as its stages come: on
// the deal, on the bid bar, in play, under the first round's result, which decides nothing and
// offers nothing to press, and under the match's, whose "Nouvelle partie" goes back to the menu.
// The score is never lost on the way.
TEST_F(OnlinePagePlayTest, AMatchOfTwoRoundsIsPlayedByTabAndEnterAndTheScoreIsNeverLost) {
    startServer(2, 1500);
    auto me = signIn("+22220000001");
    OnlineGamePage& page = me->open();
    ASSERT_TRUE(until([&] { return page.isVisible(); }));
    QTest::mouseClick(page.menu().quickButton(), Qt::LeftButton);
    ASSERT_TRUE(until([&] { return shows(page, OnlineGamePage::Stage::playing); }));
    me->frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&me->frame));
    settle();
    TableCanvas& table = page.table();
    ASSERT_EQ(QApplication::focusWidget(), &table);

    const test::TableKeys keys(table, [this] { settle(); });
    std::set<QString> stages;
    QString lastStage;
    int us = 0;
    int them = 0;
    int keysPlayed = 0;
    bool scoreKept = true;
    const bool over = until(
        [&] {
            if (me->page.isNull() || page.stage() != OnlineGamePage::Stage::playing) return true;
            const TableView& view = table.inputs().view;
            scoreKept = scoreKept && view.usScore >= us && view.themScore >= them;
            us = view.usScore;
            them = view.themScore;
            const QString stage = test::TableKeys::stage(table);
            if (stage.isEmpty() || QApplication::focusWidget() != &table) return false;
            stages.insert(stage);
            if (stage == "match end") return table.resultPanel() != nullptr;
            const bool entered = stage != lastStage;
            lastStage = stage;
            if (stage == "bidding") {
                keys.bid(test::TableKeys::passOrFirstAllowed(*table.inputs().bidBar));
                return false;
            }
            if (stage == "play" && view.yourTurn && !table.inputs().pendingPlay &&
                !view.legalCards.empty()) {
                if (keys.play(*view.legalCards.begin())) ++keysPlayed;
                return false;
            }
            // Elsewhere a first Tab and an Enter as the stage comes: the hand takes them, or
            // nothing.
            if (entered) {
                if (stage == "round result" || keys.focused().isEmpty()) keys.press(Qt::Key_Tab);
                EXPECT_TRUE(stage == "round result" || keys.focused() == test::TableKeys::kHand)
                    << stage.toStdString();
                keys.press(Qt::Key_Return);
            }
            return false;
        },
        20000);
    ASSERT_TRUE(over);
    ASSERT_FALSE(me->page.isNull()) << "the keys left the table";
    ASSERT_EQ(page.stage(), OnlineGamePage::Stage::playing) << "the keys left the table";
    EXPECT_TRUE(scoreKept) << "the score was lost";
    EXPECT_EQ(stages, (std::set<QString>{"deal", "bidding", "play", "round result", "match end"}));
    EXPECT_GT(keysPlayed, 0);
    const RoundResult result = *table.inputs().result;
    EXPECT_EQ(result.usTotal, us);
    EXPECT_EQ(result.themTotal, them);

    const QString newMatch = tr2(AppText::current(), u"Nouvelle partie", u"مباراة جديدة");
    ASSERT_TRUE(keys.tabTo([&](const TableAccessItem& item) { return item.name == newMatch; }));
    keys.press(Qt::Key_Return);
    EXPECT_TRUE(until([&] { return shows(page, OnlineGamePage::Stage::menu); }));
}

}  // namespace
}  // namespace vorlen
