// The tournaments screen against the game server, on virtual time.
#include <QImage>
#include <QPaintEvent>
#include <QPointer>

#include <map>
#include <memory>

#include "app/net/api_client.h"
#include "app/ui/competition/bracket_view.h"
#include "app/ui/competition/tournament_sections.h"
#include "app/ui/competition/tournaments_screen.h"
#include "app/ui/kit/choices.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/text_field.h"
#include "tests/app/ui/competition/competition_fixture.h"
#include "tests/support/signed_in_api.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen::test {
namespace {

constexpr qint64 kPollMs = 3000;

server::GameServerOptions anyPort() {
    server::GameServerOptions options;
    options.port = 0;
    return options;
}

// The area painted anywhere under a widget, in its coordinates.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget* root) : _root(root) {
        root->installEventFilter(this);
        for (QWidget* widget : root->findChildren<QWidget*>()) widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            area += static_cast<QPaintEvent*>(event)->region().translated(
                widget->mapTo(_root, QPoint()));
        }
        return false;
    }
    QRegion area;

private:
    QWidget* _root;
};

class TournamentsServerTest : public CompetitionTest {
protected:
    QString tokenOf(const char* id) { return server.accounts().tokenFor(QLatin1String(id)); }
    // A client of its own for another player's moves.
    const ApiClient& as(const char* id) {
        auto& client = _clients[QLatin1String(id)];
        if (!client)
            client =
                std::make_unique<SignedInApi>(ApiConfig::fromOrigin(server.origin()), tokenOf(id));
        return *client;
    }
    qint64 diamondsOf(const char* id) {
        return server.accounts().byId(QLatin1String(id))->diamonds();
    }

    // Signs u1 in and opens the screen on its first answer.
    void open(const char* id = "u1") {
        const QString player = QLatin1String(id);
        signIn(ApiConfig::fromOrigin(server.origin()), tokenOf(id), player,
               server.accounts().byId(player)->displayName);
        screen = new TournamentsScreen(frame.scope(), std::chrono::milliseconds(kPollMs));
        navigator().setRoot(screen);
        ASSERT_TRUE(until([&] { return screen->shownState().has_value(); }));
        settle();
    }

    // Moves virtual time past the next poll and waits for its answer. A reply still on its way
    // as the clock moves would land after the step it was meant for. The tables the cup plays
    // keep the window busy, so this waits for the exchanges only.
    // The session holds the balance the server holds, once the reads on their way have come.
    bool balanceIsTheServers() {
        return until([&] { return session->diamonds() == diamondsOf("u1"); });
    }

    void poll(qint64 ms = kPollMs) {
        ASSERT_TRUE(exchangesLanded());
        advance(ms);
        ASSERT_TRUE(exchangesLanded());
    }

    server::GameServer server{anyPort()};
    TournamentsScreen* screen = nullptr;

private:
    std::map<QString, std::unique_ptr<SignedInApi>> _clients;
};

TEST_F(TournamentsServerTest, RegistrationOpensWithACountdownAndTakesTheFee) {
    open();
    EXPECT_EQ(textOf("cup.countdown"), QStringLiteral("Débute dans 10:00"));
    EXPECT_EQ(bare(textOf("cup.champions.names")), QStringLiteral("Mariem Diallo (+400💎)"));
    advance(1000);
    EXPECT_EQ(textOf("cup.countdown"), QStringLiteral("Débute dans 9:59"));
    advance(1000);
    EXPECT_EQ(textOf("cup.countdown"), QStringLiteral("Débute dans 9:58"));
    EXPECT_EQ(shown("cup.withdraw"), nullptr);

    const qint64 before = diamondsOf("u1");
    click(shown("cup.register"));
    EXPECT_TRUE(screen->busy());
    ASSERT_TRUE(until([&] { return !screen->busy(); }));
    EXPECT_EQ(diamondsOf("u1"), before - 50);
    EXPECT_NE(shown("cup.withdraw"), nullptr);
    EXPECT_NE(shown("cup.invite"), nullptr);
    EXPECT_EQ(textOf("cup.count"), QStringLiteral("Inscrits 1/8"));
    EXPECT_EQ(bare(textOf("cup.fees")),
              QStringLiteral("Entrée : 50💎 par personne  ·  Cagnotte à ce jour : 50💎"));

    // Registering twice is refused by the server: its text in the bar, nothing changes.
    screen->act([](const ApiClient& client) { return client.tournamentRegister(); });
    ASSERT_TRUE(until([&] { return !screen->busy() && messenger().showing(); }));
    EXPECT_EQ(messenger().currentText(), QStringLiteral("Vous êtes déjà inscrit."));
    EXPECT_EQ(messenger().currentStyle(), Messenger::Style::Bar);
    EXPECT_NE(shown("cup.withdraw"), nullptr);
}

// The answers carry the tournament alone: the home's balance is the session's, read again
// after every fee paid or refunded, and after a refusal too.
TEST_F(TournamentsServerTest, EveryFeeAndRefundReachesTheSessionsBalance) {
    open();
    ASSERT_EQ(session->diamonds(), diamondsOf("u1"));
    const qint64 start = diamondsOf("u1");
    click(shown("cup.register"));
    ASSERT_TRUE(until([&] { return !screen->busy(); }));
    ASSERT_EQ(diamondsOf("u1"), start - 50);
    EXPECT_TRUE(balanceIsTheServers());

    click(shown("cup.withdraw"));
    ASSERT_TRUE(until([&] { return !screen->busy(); }));
    ASSERT_EQ(diamondsOf("u1"), start);
    EXPECT_TRUE(balanceIsTheServers());

    // Spent elsewhere meanwhile, then refused for want of diamonds: the session reads it.
    server.accounts().byId("u1")->addDiamonds(20 - start);
    click(shown("cup.register"));
    ASSERT_TRUE(until([&] { return !screen->busy() && messenger().showing(); }));
    EXPECT_FALSE(screen->shownState()->registered);
    EXPECT_TRUE(balanceIsTheServers());
    EXPECT_EQ(session->diamonds(), 20);
}

TEST_F(TournamentsServerTest, PollAndCountdownRunWhileTheScreenIsHidden) {
    open();
    navigator().push(new QWidget);
    settle();
    ASSERT_FALSE(screen->isVisible());
    const qint64 countdown = screen->countdown().value_or(0);
    advance(1000);
    EXPECT_EQ(screen->countdown(), countdown - 1);
    // u2 registers meanwhile: the hidden screen's next poll brings it.
    runSync(as("u2").tournamentRegister());
    advance(kPollMs);
    ASSERT_TRUE(until([&] { return screen->shownState()->players.size() == 1; }));

    navigator().pop();
    settle();
    EXPECT_EQ(textOf("cup.count"), QStringLiteral("Inscrits 1/8"));
}

// Counts the layout requests anywhere under a widget: each one measures the lines again.
class LayoutRequests : public QObject {
public:
    explicit LayoutRequests(QWidget* root) {
        root->installEventFilter(this);
        for (QWidget* widget : root->findChildren<QWidget*>()) widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::LayoutRequest;
        return false;
    }
    int count = 0;
};

TEST_F(TournamentsServerTest, ACountdownSecondLeavesTheListsLayoutAlone) {
    runSync(as("u2").tournamentCreateEvent(QStringLiteral("Coupe du soir"),
                                           QDateTime::currentDateTimeUtc().addSecs(2 * 3600), 120,
                                           8));
    open();
    LayoutRequests requests(screen->list());
    advance(1000);  // 10:00 to 9:59 takes a digit away: the list lays out again, level by level
    do {
        requests.count = 0;
        settle();
    } while (requests.count > 0);
    const PaintedArea painted(screen->list());
    advance(1000);
    settle();
    EXPECT_EQ(textOf("cup.countdown"), QStringLiteral("Débute dans 9:58"));
    EXPECT_EQ(requests.count, 0);
    QWidget* line = shown<QWidget>("cup.countdown");
    const QRect lineArea(line->mapTo(screen->list(), QPoint()), line->size());
    EXPECT_TRUE((painted.area - lineArea).isEmpty());
}

TEST_F(TournamentsServerTest, APartnerIsInvitedFromTheFriendsAndAccepts) {
    open();
    click(shown("cup.register"));
    ASSERT_TRUE(until([&] { return shown("cup.invite") != nullptr; }));
    click(shown("cup.invite"));
    ASSERT_TRUE(until([&] { return shown("partner.row") != nullptr; }));
    const auto rows = allShown("partner.row");
    QStringList ids;
    for (auto* row : rows) ids << row->property("playerId").toString();
    EXPECT_EQ(ids, (QStringList{"u2", "u3", "u4"}));
    click(rows[0]);
    ASSERT_TRUE(until([&] { return !screen->busy(); }));

    // u2 sees the invitation, accepts it, and both see the pair.
    const TournamentState invited = runSync(as("u2").tournament());
    ASSERT_TRUE(invited.inviteFrom.has_value());
    EXPECT_EQ(*invited.inviteFrom, server.accounts().byId("u1")->displayName);
    runSync(as("u2").tournamentAccept());
    poll();
    EXPECT_EQ(bare(textOf("cup.partner")), QStringLiteral("Votre partenaire : ") +
                                               server.accounts().byId("u2")->displayName +
                                               QStringLiteral(" 🤝"));
    EXPECT_EQ(shown("cup.invite"), nullptr);
}

TEST_F(TournamentsServerTest, TheInvitedPlayerAcceptsFromTheBanner) {
    runSync(as("u1").tournamentRegister());
    runSync(as("u1").tournamentInvite(QStringLiteral("u2")));
    open("u2");
    ASSERT_NE(shown<QWidget>("cup.inviteBanner"), nullptr);
    EXPECT_EQ(textOf("cup.inviteBanner.text"),
              QStringLiteral("En acceptant, vous vous inscrivez, payez votre mise (50💎) et "
                             "devenez partenaires."));
    // Not registered yet: the register button shows under the banner as well.
    EXPECT_NE(shown("cup.register"), nullptr);
    const qint64 before = diamondsOf("u2");
    click(shown("cup.accept"));
    ASSERT_TRUE(until([&] { return shown<QWidget>("cup.inviteBanner") == nullptr; }));
    EXPECT_EQ(diamondsOf("u2"), before - 50);
    EXPECT_TRUE(screen->shownState()->registered);
    EXPECT_TRUE(bare(textOf("cup.partner")).contains(server.accounts().byId("u1")->displayName));

    // A second answer finds no invitation any more.
    screen->act([](const ApiClient& client) { return client.tournamentDecline(); });
    ASSERT_TRUE(until([&] { return !screen->busy() && messenger().showing(); }));
    EXPECT_EQ(messenger().currentText(),
              QStringLiteral("Aucune invitation de partenariat en cours."));
}

TEST_F(TournamentsServerTest, TheBracketAdvancesBetweenPollsAndTheTableOpens) {
    open();
    click(shown("cup.register"));
    ASSERT_TRUE(until([&] { return !screen->busy(); }));
    std::optional<TableJoin> opened;
    screen->setTableOpener([&](const AuthSession& who, TableJoin join) {
        EXPECT_EQ(who.player.id, QStringLiteral("u1"));
        opened = join;
        return new QWidget;
    });

    poll(10 * 60 * 1000);
    ASSERT_EQ(screen->shownState()->phase, QStringLiteral("playing"));
    auto* bracket = shown<BracketView>("cup.bracket");
    ASSERT_NE(bracket, nullptr);
    ASSERT_EQ(bracket->model().rounds.size(), 1u);
    EXPECT_EQ(bracket->model().rounds[0].matches.size(), 4);
    EXPECT_NE(shown<QWidget>("cup.bracket.note"), nullptr);
    EXPECT_EQ(shown<QWidget>("cup.card"), nullptr);
    // While the cup is played the enter button stands just above the bracket.
    const auto enter = allShown("cup.enter");
    ASSERT_EQ(enter.size(), 1);
    EXPECT_LT(enter[0]->mapTo(&frame, QPoint()).y(), bracket->mapTo(&frame, QPoint()).y());

    // The first two matches are decided 90 and 95 s in: the first semi-final is formed.
    poll(96 * 1000);
    bracket = shown<BracketView>("cup.bracket");
    ASSERT_EQ(bracket->model().rounds.size(), 2u);
    EXPECT_EQ(bracket->model().rounds[0].matches[0].winnerTeam, 0);
    EXPECT_EQ(bracket->model().rounds[1].matches.size(), 1);

    // The user's table opens; after it closes the screen asks again at once.
    click(shown("cup.enter"));
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->code, QStringLiteral("CUP10"));
    EXPECT_EQ(navigator().depth(), 2);
    advance(60 * 1000);  // the screen is hidden: no poll
    const auto before = screen->shownState();
    navigator().pop();
    ASSERT_TRUE(until([&] { return screen->shownState() != before; }));
    EXPECT_EQ(
        shown<BracketView>("cup.bracket")->model().rounds[0].matches[3].winnerTeam.has_value(),
        true);
}

TEST_F(TournamentsServerTest, AnAnswerLikeTheOneShownOnlyMovesTheCountdowns) {
    runSync(as("u2").tournamentCreateEvent(QStringLiteral("Coupe du soir"),
                                           QDateTime::currentDateTimeUtc().addSecs(2 * 3600), 120,
                                           8));
    open();
    ASSERT_NE(shown<QWidget>("event.card"), nullptr);
    const auto widgets = [&] {
        QList<QPointer<QWidget>> all;
        for (QWidget* w : screen->list()->findChildren<QWidget*>()) all << w;
        return all;
    };
    const auto before = widgets();
    const PaintedArea painted(screen->list());

    poll();
    EXPECT_EQ(textOf("cup.countdown"), QStringLiteral("Débute dans 9:57"));
    EXPECT_EQ(textOf("event.countdown"),
              eventStartText(screen->shownState()->events[0].startsInSeconds));
    const auto after = widgets();
    EXPECT_EQ(after, before);  // the same widgets, none made again
    EXPECT_FALSE(after.contains(nullptr));
    // Only the countdown lines repainted, not the cards around them.
    QRegion lines;
    for (const char* name : {"cup.countdown", "event.countdown"}) {
        QWidget* line = shown<QWidget>(name);
        lines += QRect(line->mapTo(screen->list(), QPoint()), line->size());
    }
    EXPECT_FALSE(painted.area.isEmpty());
    const QRect outside = (painted.area - lines).boundingRect();
    EXPECT_TRUE(outside.isEmpty())
        << outside.x() << "," << outside.y() << " " << outside.width() << "x" << outside.height();

    // A real change is shown.
    runSync(as("u2").tournamentRegister());
    poll();
    EXPECT_EQ(textOf("cup.count"), QStringLiteral("Inscrits 1/8"));
}

TEST_F(TournamentsServerTest, AnEventIsCreatedJoinedAndCancelled) {
    open();
    click(shown("event.create"));
    auto* sheet = shown<QWidget>("event.sheet");
    ASSERT_NE(sheet, nullptr);
    auto fields = sheet->findChildren<TextField*>();
    ASSERT_EQ(fields.size(), 2);
    fields[0]->setText(QStringLiteral("Coupe du soir"));
    fields[1]->setText(QStringLiteral(" 120 "));
    sheet->findChild<Choices*>()->setSelected(1);
    click(shown("event.sheet.create"));
    ASSERT_TRUE(until([&] { return shown<QWidget>("event.card") != nullptr; }));
    EXPECT_TRUE(balanceIsTheServers());
    EXPECT_EQ(bare(textOf("event.organiser")),
              QStringLiteral("Organisé par : ") + server.accounts().byId("u1")->displayName);
    EXPECT_EQ(bare(textOf("event.figures")),
              QStringLiteral("Entrée : 120💎  ·  Inscrits : 0/16  ·  Cagnotte : 0💎"));
    EXPECT_TRUE(textOf("event.countdown").startsWith(QStringLiteral("Débute dans ")));

    click(shown("event.register"));
    ASSERT_TRUE(until([&] { return shown("event.withdraw") != nullptr; }));
    EXPECT_EQ(bare(textOf("event.figures")),
              QStringLiteral("Entrée : 120💎  ·  Inscrits : 1/16  ·  Cagnotte : 120💎"));
    EXPECT_TRUE(balanceIsTheServers());

    // "Retour" sends nothing; confirming cancels and refunds the entry.
    click(shown("event.cancel"));
    auto actions = navigator().top()->findChildren<QAbstractButton*>();
    ASSERT_GE(actions.size(), 2);
    QAbstractButton* back = nullptr;
    for (auto* button : actions)
        if (button->text() == QStringLiteral("Retour")) back = button;
    ASSERT_NE(back, nullptr);
    const qint64 before = diamondsOf("u1");
    click(back);
    ASSERT_EQ(navigator().depth(), 1);
    ASSERT_NE(shown<QWidget>("event.card"), nullptr);
    click(shown("event.cancel"));
    QAbstractButton* confirmed = nullptr;
    for (auto* button : navigator().top()->findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("Annuler le tournoi")) confirmed = button;
    click(confirmed);
    ASSERT_TRUE(until([&] { return shown<QWidget>("event.card") == nullptr; }));
    EXPECT_EQ(diamondsOf("u1"), before + 120);
    EXPECT_TRUE(balanceIsTheServers());
}

TEST_F(TournamentsServerTest, ARefusedEventShowsTheServersReason) {
    open();
    click(shown("event.create"));
    auto fields = shown<QWidget>("event.sheet")->findChildren<TextField*>();
    fields[0]->setText(QStringLiteral("ab"));
    click(shown("event.sheet.create"));
    ASSERT_TRUE(until([&] { return messenger().showing(); }));
    EXPECT_EQ(messenger().currentText(), QStringLiteral("Le nom doit faire de 3 à 30 caractères."));
    EXPECT_FALSE(screen->busy());
    EXPECT_NE(shown("event.create"), nullptr);
    EXPECT_TRUE(shown("event.create")->isEnabled());
}

}  // namespace
}  // namespace vorlen::test
