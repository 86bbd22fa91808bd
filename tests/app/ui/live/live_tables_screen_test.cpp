#include "app/ui/live/live_tables_screen.h"

#include "app/l10n/app_localizations.h"
#include "app/net/live/live_table_client.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/state_list_page.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/live/live_table_card.h"
#include "runner/window_placement.h"
#include "tests/support/community_screen_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/session_fixture.h"

namespace vorlen {
namespace {

using test::runSync;

class LiveTablesTest : public test::CommunityScreenTest {
protected:
    LiveTablesScreen* openTables() {
        screen = open(new LiveTablesScreen(frame.scope()));
        EXPECT_TRUE(until([&] { return !screen->loading(); }));
        settle();
        return screen;
    }
    StateView* body() const { return screen->page()->body(); }

    // `accountId` starts a quick match, which computers fill after the server's wait.
    void startQuickMatch(const QString& accountId) {
        const QString token = server.accounts().tokenFor(accountId);
        players.push_back(LiveTableClient::connect(config.ws({{QStringLiteral("token"), token}})));
        players.back()->quickMatch();
        ASSERT_TRUE(until([&] { return server.hub().tableOf(accountId) != nullptr; }));
        advance(server::TableOptions{}.quickFillMs);
        settle();
    }

    // Signs in to the scripted back end, whose session reads all fail quietly.
    void signInScripted() {
        useScripted();
        makeSession();
        runSync(session->signIn(test::sessionOf("tok-1", "p1", "Mariem")));
    }

    LiveTablesScreen* screen = nullptr;
    std::vector<std::unique_ptr<LiveTableClient>> players;
};

TEST_F(LiveTablesTest, RefreshesEveryFifteenSecondsAndOpensATableToWatch) {
    signIn(QStringLiteral("u1"));
    startQuickMatch(QStringLiteral("u2"));
    openTables();
    ASSERT_EQ(screen->cards().size(), 1);
    LiveTableCard* card = screen->cards().front();
    const int u2Seat = *server.hub().tableOf(QStringLiteral("u2"))->seatOf(QStringLiteral("u2"));
    EXPECT_EQ(card->nameAt(u2Seat), QStringLiteral("Fatimetou Mint Sidi"));
    // A computer goes by no name on the list.
    EXPECT_EQ(card->nameAt((u2Seat + 1) % 4), QStringLiteral(u"لاعب"));

    // A second table shows only at the next tick of the poll.
    startQuickMatch(QStringLiteral("u3"));
    EXPECT_EQ(screen->cards().size(), 1);
    advance(LiveTablesScreen::kPollMs - server::TableOptions{}.quickFillMs - 1);
    settle();
    EXPECT_EQ(screen->cards().size(), 1);
    advance(1);
    ASSERT_TRUE(until([&] { return screen->cards().size() == 2; }));
    EXPECT_EQ(body()->state(), StateView::State::Content);

    // Watching opens the online page over the list; coming back refreshes at once.
    const int depth = navigator().depth();
    click(screen->cards().front());
    EXPECT_EQ(navigator().depth(), depth + 1);
    EXPECT_NE(navigator().top(), screen);
    startQuickMatch(QStringLiteral("u5"));
    navigator().pop();
    ASSERT_TRUE(until([&] { return screen->cards().size() == 3; }));
}

TEST_F(LiveTablesTest, WithoutASessionTheNoteAsksToSignInAndNoTickRequests) {
    useScripted();
    openTables();
    EXPECT_EQ(body()->state(), StateView::State::Error);
    EXPECT_EQ(body()->message(), QStringLiteral(u"سجّل الدخول لمشاهدة المباريات."));
    EXPECT_FALSE(body()->retryButton()->isVisible());
    advance(3 * LiveTablesScreen::kPollMs);
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(LiveTablesTest, CardsShowTheTournamentMarkSeatsAndVipPlayers) {
    signInScripted();
    backend.on("GET", "/tables/live", test::ok(R"({"tables": [
        {"tableId": "t1", "tournament": true, "watchers": 12, "usScore": 420, "themScore": 310,
         "players": [{"seat": 0, "name": "Aïcha", "vip": true}, {"seat": 1, "ai": true, "name": "Bot"},
                     {"seat": 2, "name": ""}, {"seat": 0, "name": "second entry for seat 0"}]},
        {"tableId": "t2", "watchers": 0, "players": []}]})"));
    openTables();
    const QList<LiveTableCard*> cards = screen->cards();
    ASSERT_EQ(cards.size(), 2);
    LiveTableCard* tournament = cards[0];
    EXPECT_EQ(tournament->nameAt(0), QStringLiteral(u"Aïcha"));  // the first entry of a seat
    EXPECT_TRUE(tournament->hasVipMark(0));
    // A computer is never named, whatever name the server sends for it.
    EXPECT_EQ(tournament->nameAt(1), QStringLiteral(u"لاعب"));
    AppText::setCurrent(std::make_shared<AppLocalizationsFr>());
    EXPECT_EQ(tournament->nameAt(1), QStringLiteral(u"Joueur"));
    AppText::setCurrent(nullptr);
    EXPECT_EQ(tournament->nameAt(2), QStringLiteral(u"لاعب"));  // empty name
    EXPECT_EQ(tournament->nameAt(3), QStringLiteral(u"لاعب"));  // nobody on the seat
    EXPECT_FALSE(tournament->hasVipMark(3));
    ASSERT_NE(tournament->findChild<PlainLabel*>("liveTables.card.tournament"), nullptr);
    EXPECT_EQ(cards[1]->findChild<PlainLabel*>("liveTables.card.tournament"), nullptr);
    auto* watchers = tournament->findChild<PlainLabel*>("liveTables.card.watchers");
    EXPECT_EQ(watchers->text(), "12");
    // Inside the card a label keeps its own colour, not the button text's.
    EXPECT_EQ(watchers->foregroundRole(), QPalette::WindowText);

    // The border: gold around a tournament table, the outline around any other.
    const VorlenTheme& theme = VorlenTheme::of(screen);
    const auto edge = [](LiveTableCard* card) {
        return card->grab().toImage().pixelColor(0, card->height() / 2);
    };
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               60;
    };
    EXPECT_TRUE(near(edge(tournament), theme.gold)) << edge(tournament).name().toStdString();
    EXPECT_FALSE(near(edge(cards[1]), theme.gold));

    // A silent poll that fails keeps the list and says nothing; a manual refresh shows no
    // spinner over tables.
    backend.on("GET", "/tables/live", test::ScriptedReply::json(500, R"({"error": "oops"})"));
    const test::LogCapture api("vorlen.api");
    advance(LiveTablesScreen::kPollMs);
    ASSERT_TRUE(until([&] { return api.lines().join('\n').contains("answered 500"); }));
    EXPECT_EQ(screen->cards().size(), 2);
    EXPECT_FALSE(messenger().showing());
    click(screen->refreshButton());
    EXPECT_FALSE(screen->loading());
    EXPECT_EQ(body()->state(), StateView::State::Content);
}

// A name at the 64-unit cap: the card stays within its list at the desktop window and the
// smallest one, the name is cut within its team's half, the watchers count and the other team's
// VIP marks stay whole, and "contre" stands in the middle between the teams.
TEST_F(LiveTablesTest, ACardWithTheLongestNameStaysWithinItsList) {
    signInScripted();
    const QString longName(64, u'W');
    backend.on("GET", "/tables/live",
               test::ok(QStringLiteral(R"({"tables": [{"tableId": "t1", "watchers": 1234,
                   "usScore": 420, "themScore": 310, "players": [{"seat": 0, "name": "%1"},
                   {"seat": 1, "name": "Sidi", "vip": true}, {"seat": 3, "name": "Mariem", "vip": true}]}]})")
                            .arg(longName)
                            .toUtf8()));
    const auto placed = runner::placeWindow({0, 0, 1920, 1080}, 1.0);
    for (const bool french : {false, true}) {
        useLanguage(french);
        for (const QSize window : {QSize(placed.width, placed.height), QSize(720, 620)}) {
            SCOPED_TRACE((french ? "fr " : "ar ") + std::to_string(window.width()));
            frame.resize(window);
            openTables();
            ASSERT_EQ(screen->cards().size(), 1);
            LiveTableCard* card = screen->cards().front();
            const QWidget* viewport = screen->page()->list()->viewport();
            const auto inCard = [&](const QWidget* w) {
                return QRect(w->mapTo(card, QPoint()), w->size());
            };
            const QRect shown(card->mapTo(viewport, QPoint()), card->size());
            EXPECT_TRUE(viewport->rect().contains(shown))
                << shown.x() << "+" << shown.width() << " in " << viewport->width();

            // Each team has half of what the word between them leaves.
            const auto teams = card->findChildren<QWidget*>(QStringLiteral("liveTables.card.team"));
            ASSERT_EQ(teams.size(), 2);
            EXPECT_LE(std::abs(teams[0]->width() - teams[1]->width()), 1);
            const QRect versus = inCard(card->findChild<QWidget*>("liveTables.card.versus"));
            EXPECT_NEAR(versus.center().x(), card->rect().center().x(), 1.5);
            EXPECT_FALSE(versus.intersects(inCard(teams[0])));
            EXPECT_FALSE(versus.intersects(inCard(teams[1])));

            // The long name is cut inside its own team.
            ElidedLabel* name = card->nameLabel(0);
            EXPECT_NE(name->shownText(), longName);
            EXPECT_TRUE(inCard(teams[0]).contains(inCard(name)) ||
                        inCard(teams[1]).contains(inCard(name)));
            // Everything else is there in full, inside the card.
            const auto* watchers = card->findChild<QWidget*>("liveTables.card.watchers");
            EXPECT_GE(watchers->width(), watchers->sizeHint().width());
            EXPECT_TRUE(card->rect().contains(inCard(watchers)));
            EXPECT_TRUE(card->hasVipMark(1));
            // A VIP mark follows its name's text, at the text's reading end.
            const ElidedLabel* sidi = card->nameLabel(1);
            const QRect box = inCard(sidi);
            const int textWidth = sidi->fontMetrics().horizontalAdvance(sidi->text());
            const auto* vip = sidi->parentWidget()->findChild<IconGlyph*>();
            ASSERT_NE(vip, nullptr);
            const QRect mark = inCard(vip);
            EXPECT_LE(french ? mark.left() - (box.left() + textWidth)
                             : box.right() + 1 - textWidth - (mark.right() + 1),
                      8);
            for (const IconGlyph* glyph : card->findChildren<IconGlyph*>())
                EXPECT_TRUE(card->rect().contains(inCard(glyph)));
            navigator().pop();
            settle();
        }
    }
}

TEST_F(LiveTablesTest, WithNoTableShownAFailureReplacesTheNoteUntilTheNextGoodPoll) {
    signInScripted();
    backend.on("GET", "/tables/live", test::ok(R"({"tables": []})"));
    openTables();
    const QString none =
        QStringLiteral(u"لا مباريات جاريةً الآن.\nعُد بعد قليل — أو ابدأ واحدةً بنفسك!");
    EXPECT_EQ(body()->state(), StateView::State::Empty);
    EXPECT_EQ(body()->message(), none);
    useLanguage(true);  // the note exists in Arabic only
    settle();
    EXPECT_EQ(body()->message(), none);

    struct Step {
        test::ScriptedReply reply;
        StateView::State state;
        const char16_t* message;
    };
    const Step steps[] = {
        {test::ScriptedReply::json(503, R"({"error": "<i>busy</i>"})"), StateView::State::Error,
         u"<i>busy</i>"},
        {test::ok(R"({"tables": 5})"), StateView::State::Error,
         u"Impossible de charger les parties — vérifiez votre connexion."},
        {test::ok(R"({"tables": [{"tableId": "t9", "players": []}]})"), StateView::State::Content,
         u""},
    };
    for (const Step& step : steps) {
        backend.on("GET", "/tables/live", step.reply);
        advance(LiveTablesScreen::kPollMs);
        const QString message = QString::fromUtf16(step.message);
        EXPECT_TRUE(until([&] {
            return body()->state() == step.state && body()->message() == message;
        })) << message.toStdString();
        EXPECT_EQ(body()->findChild<PlainLabel*>("state.text")->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(screen->cards().size(), 1);
}

// Two thousand tables, polled every fifteen seconds: each answer makes the cards shown, no
// more.
TEST_F(LiveTablesTest, AListOfAnyLengthMakesOnlyTheCardsShown) {
    signInScripted();
    const auto tables = [](const char* id) {
        QByteArray table = QByteArray(R"({"tableId": ")") + id +
                           R"(", "players": [{"seat": 0, "name": "Aïcha"}]},)";
        table = table.repeated(2000);
        table.chop(1);
        return test::ok("{\"tables\": [" + table + "]}");
    };
    backend.on("GET", "/tables/live", tables("t"));
    openTables();
    EXPECT_GE(screen->cards().size(), 2);
    EXPECT_LE(screen->cards().size(), 2 * ListView::kBatch);
    backend.on("GET", "/tables/live", tables("u"));
    advance(LiveTablesScreen::kPollMs);
    ASSERT_TRUE(until([&] {
        const QList<LiveTableCard*> cards = screen->cards();
        return !cards.isEmpty() && cards.first()->table().tableId == "u";
    }));
    EXPECT_LE(screen->cards().size(), 2 * ListView::kBatch);
}

}  // namespace
}  // namespace vorlen
