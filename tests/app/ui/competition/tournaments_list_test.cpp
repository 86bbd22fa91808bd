// How the tournaments list is built: as it comes into view, and card by card at each answer.
#include <QApplication>
#include <QPointer>
#include <QScrollBar>

#include <map>

#include "app/ui/competition/tournament_parts.h"
#include "app/ui/competition/tournaments_screen.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/state_view.h"
#include "tests/app/ui/competition/competition_fixture.h"

namespace vorlen::test {
namespace {

// A state of `count` events registering, e0 to e<count - 1>, the one at `changed` with one more
// player than the others.
QByteArray eventsReply(int count, int changed = -1) {
    QByteArray events;
    for (int i = 0; i < count; ++i) {
        if (i > 0) events += ',';
        events += QStringLiteral(R"({"id": "e%1", "title": "Coupe %1", "entryFee": 20, "size": 8,
            "players": %2, "pool": 60, "startsInSeconds": 7200, "creatorName": "Sidi"})")
                      .arg(i)
                      .arg(i == changed ? 4 : 3)
                      .toUtf8();
    }
    return R"({"phase": "registering", "entryFee": 50, "size": 8, "pool": 0,
        "endsInSeconds": 600, "lastChampions": [{"name": "A", "prize": 120}], "events": [)" +
           events + "]}";
}

class TournamentsListTest : public CompetitionTest {
protected:
    void open(const QByteArray& reply) {
        backend.on("GET", "/me/tournament", ScriptedReply::json(200, reply));
        signIn(backend.config(), QStringLiteral("tok"), QStringLiteral("u1"),
               QStringLiteral("Ali"));
        screen = new TournamentsScreen(frame.scope(), std::chrono::milliseconds(3000));
        // Over a page of its own, as from the home: its back arrow leaves it.
        navigator().setRoot(new QWidget);
        navigator().push(screen);
        ASSERT_TRUE(until([&] { return screen->body()->state() == StateView::State::Content; }));
    }
    // Every card the list holds, by its event's id or, for the page's own cards, its name.
    std::map<QString, QPointer<QWidget>> cards() {
        std::map<QString, QPointer<QWidget>> found;
        for (auto* card : screen->list()->widget()->findChildren<TournamentCard*>()) {
            if (!card->isVisible()) continue;
            const QString id = card->property("eventId").toString();
            found[id.isEmpty() ? card->objectName() : id] = card;
        }
        return found;
    }

    FakeBackend backend;
    TournamentsScreen* screen = nullptr;
};

TEST_F(TournamentsListTest, APollThatChangesOneEventBuildsOnlyItsCard) {
    open(eventsReply(4));
    const auto before = cards();
    ASSERT_EQ(before.size(), 7U);  // champions, four events, the create card, the cup
    backend.on("GET", "/me/tournament", ScriptedReply::json(200, eventsReply(4, 2)));
    advance(3000);
    ASSERT_TRUE(until([&] { return screen->shownState()->events[2].players == 4; }));
    const auto after = cards();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, card] : before) {
        SCOPED_TRACE(name.toStdString());
        if (name == "e2") {
            EXPECT_NE(after.at(name), card);  // built again, showing the new count
            EXPECT_TRUE(
                after.at(name)->findChild<QLabel*>("event.figures")->text().contains("4/8"));
        } else {
            EXPECT_EQ(after.at(name), card);  // the same widget, untouched
        }
    }
}

TEST_F(TournamentsListTest, ALongListIsMadeAsItIsScrolledTo) {
    open(eventsReply(3 * ListView::kBatch));
    ListView* list = screen->list();
    // What opens is what the view shows and a little more, not a card per event.
    EXPECT_LE(cards().size(), std::size_t(ListView::kBatch));
    EXPECT_GT(list->itemsToMake(), 0);
    EXPECT_EQ(shown<QWidget>("cup.card"), nullptr);
    for (int i = 0; i < 200 && list->itemsToMake() > 0; ++i) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        settle();
    }
    EXPECT_EQ(list->itemsToMake(), 0);
    EXPECT_EQ(cards().size(), std::size_t(3 * ListView::kBatch + 3));
    EXPECT_NE(shown<QWidget>("cup.card"), nullptr);
}

// Counted by their size hints, which run taller than the cards are laid out, the cards once left
// the last events, the create card and the cup unmade, with blank below what was made.
TEST_F(TournamentsListTest, TheLongestListScrollsDownToTheCupAndEndsThere) {
    frame.resize(1327, 1144);
    open(eventsReply(500));  // as many as the decoder takes
    ListView* list = screen->list();
    QScrollBar* bar = list->verticalScrollBar();
    for (int step = 0; step < 3000 && (list->itemsToMake() > 0 || bar->value() < bar->maximum());
         ++step) {
        bar->setValue(bar->value() + list->viewport()->height());
        settle();
    }
    EXPECT_EQ(list->itemsToMake(), 0);
    EXPECT_EQ(cards().size(), std::size_t(500 + 3));
    auto* cup = shown<QWidget>("cup.card");
    ASSERT_NE(cup, nullptr);
    // In view at the end, and below it only the column's margin.
    const QRect inView(cup->mapTo(list->viewport(), QPoint()), cup->size());
    EXPECT_TRUE(list->viewport()->rect().contains(inView));
    EXPECT_EQ(list->viewport()->height() - inView.bottom() - 1,
              list->widget()->layout()->contentsMargins().bottom());
}

// Built again after an action, the card with the focus hid it and handed it down the page's
// chain, round to the back arrow: the next Space left the page. The new card takes it instead.
TEST_F(TournamentsListTest, TheFocusStaysOnTheCardBuiltAgainAfterAnAction) {
    open(eventsReply(3));
    backend.on("POST", "/me/tournament/register",
               later(ScriptedReply::json(409, R"({"error": "trn_full"})"), 500));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    for (int tab = 0; tab < 30 && QApplication::focusWidget()->objectName() != "event.register";
         ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused->objectName(), "event.register");
    const auto cardOf = [](QWidget* widget) {
        while (widget && !qobject_cast<TournamentCard*>(widget)) widget = widget->parentWidget();
        return widget;
    };
    const QPointer<QWidget> card = cardOf(focused);
    const QString event = card->property("eventId").toString();
    const auto sent = backend.requests().size();
    QTest::keyClick(focused, Qt::Key_Space);
    settle();
    ASSERT_TRUE(screen->busy());
    ASSERT_TRUE(until([&] { return backend.requests().size() > sent; }));
    ASSERT_TRUE(allWorkLanded());
    advance(500);
    ASSERT_TRUE(until([&] { return !screen->busy(); }));
    settle();
    ASSERT_FALSE(card);  // built again
    focused = QApplication::focusWidget();
    ASSERT_NE(cardOf(focused), nullptr);
    EXPECT_EQ(cardOf(focused)->property("eventId").toString(), event);
    EXPECT_EQ(focused->objectName(), "event.register");
    EXPECT_TRUE(focusRingShown());
    QTest::keyClick(focused, Qt::Key_Space);
    settle();
    EXPECT_EQ(navigator().top(), screen);
}

// Signed out, the screen shows nothing of its list; the list made nothing more of it as the
// window changed meanwhile, and signed in again it shows the events afresh.
TEST_F(TournamentsListTest, AListLeftHalfMadeWhenSignedOutMakesNoMore) {
    open(eventsReply(3 * ListView::kBatch));
    ASSERT_GT(screen->list()->itemsToMake(), 0);
    runSync(session->signOut());
    settle();
    ASSERT_EQ(screen->body()->state(), StateView::State::Empty);
    frame.resize(720, 4000);
    settle();
    runSync(session->signIn(
        sessionOf(QStringLiteral("tok"), QStringLiteral("u1"), QStringLiteral("Ali"))));
    ASSERT_TRUE(until([&] { return screen->body()->state() == StateView::State::Content; }));
    settle();
    EXPECT_TRUE(cards().contains(QStringLiteral("e0")));
}

}  // namespace
}  // namespace vorlen::test
