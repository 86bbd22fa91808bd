// The online page against the local game server, in-process: the whole way a player goes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

#include "app/core/memory_preferences.h"
#include "app/core/spawn.h"
#include "app/net/api_client.h"
#include "app/net/api_config.h"
#include "app/platform/memory_credential_store.h"
#include "app/services/push_tokens.h"
#include "app/session/session_controller.h"
#include "app/ui/kit/app_frame.h"
#include "app/ui/kit/language.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/online/chat_sheet.h"
#include "app/ui/online/gift_sheet.h"
#include "app/ui/online/online_banners.h"
#include "app/ui/online/online_game_page.h"
#include "app/ui/online/online_lobby.h"
#include "app/ui/online/online_menu.h"
#include "app/ui/table/table_screen.h"
#include "tests/support/run_sync.h"
#include "tests/support/ui_fixture.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen {
namespace {

using server::GameServer;
using server::GameServerOptions;

// One signed-in player with a window of its own.
struct Player {
    Player(ThemeManager& themes, AppSettings& settings, const ApiConfig& config, Sfx& sfx)
        : frame(themes, settings), session(SessionStore(credentials, preferences), push, config) {
        frame.scope().api = &config;
        frame.scope().sounds = &sfx;
        frame.scope().session = &session;
        frame.resize(900, 1000);
        frame.show();
        home = new QWidget;
        frame.navigator().setRoot(home);
    }

    OnlineGamePage& open(std::optional<QString> watch = std::nullopt) {
        page =
            new OnlineGamePage(frame.scope(), *session.session(), std::nullopt, std::move(watch));
        spawn([](Navigator& nav, QWidget* p) -> QCoro::Task<> { co_await nav.push(p); }(
                                                 frame.navigator(), page),
              "test push");
        return *page;
    }

    MemoryCredentialStore credentials;
    MemoryPreferences preferences;
    NoPushTokens push;
    AppFrame frame;
    SessionController session;
    QWidget* home = nullptr;
    QPointer<OnlineGamePage> page;
};

class OnlinePagePlayTest : public test::UiTest {
protected:
    OnlinePagePlayTest() {
        GameServerOptions options;
        options.port = 0;
        options.seed = 7;
        options.table.rounds = 1;
        options.table.aiDelayMs = 60;
        options.table.roundPauseMs = 200;
        options.table.quickFillMs = 300;
        server = std::make_unique<GameServer>(options);
        config = ApiConfig::fromOrigin(server->origin());
    }

    std::unique_ptr<Player> signIn(const char* phone) {
        auto player = std::make_unique<Player>(themes, settings, config, sfx);
        ApiClient api(config);
        const AuthSession auth = test::runSync(
            api.login(QString::fromLatin1(phone), QString::fromLatin1(server::kSeededPassword)));
        test::runSync(player->session.signIn(auth));
        return player;
    }

    // Lets the network, the server and the virtual clock run until `done`.
    bool until(const std::function<bool()>& done, int rounds = 6000) {
        for (int i = 0; i < rounds; ++i) {
            settle();
            if (done()) return true;
            QTest::qWait(1);
            advance(50);
        }
        return false;
    }

    // Plays what the table asks of the user: the first bid option, a legal card.
    static void playTurn(TableScreen& table) {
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

    std::unique_ptr<GameServer> server;
    ApiConfig config = ApiConfig::current();
};

TEST_F(OnlinePagePlayTest, AQuickMatchIsPlayedToItsResultThroughAReconnect) {
    auto me = signIn("+22220000001");
    OnlineGamePage& page = me->open();
    ASSERT_TRUE(until([&] { return page.isVisible(); }));
    EXPECT_EQ(page.stage(), OnlineGamePage::Stage::menu);

    QTest::mouseClick(page.menu().quickButton(), Qt::LeftButton);
    ASSERT_TRUE(until([&] { return page.stage() == OnlineGamePage::Stage::lobby; }));
    ASSERT_NE(page.lobby(), nullptr);
    EXPECT_TRUE(page.lobby()->matchmaking()->isVisible());
    EXPECT_EQ(page.lobby()->matchmaking()->humans(), 1);

    ASSERT_TRUE(until([&] { return page.stage() == OnlineGamePage::Stage::playing; }));
    TableScreen& table = page.table();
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
}

}  // namespace
}  // namespace vorlen
