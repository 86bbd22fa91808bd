/*
 * Tests ScreenLoader through NumberScreen, whose requests are coroutines held at a test::Gate
 * until the test opens it, so the test decides the order in which answers arrive. An accepted
 * answer runs a callback that sets number, bumps the fixture's applied counter and schedules a
 * sync. sync lets the loader show loading or failure in the StateView, and otherwise shows
 * content. The fixture pushes each screen on the navigator, and answer() opens a gate and settles
 * twice. Cases cover answers after the screen has gone, older attempts answering late, the spinner
 * under each Attempt and Keep, failure texts, and what stays through a failure.
 */
#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "app/net/api_exception.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/screen_loader.h"
#include "app/ui/kit/state_view.h"
#include "tests/support/gate.h"
#include "tests/support/ui_fixture.h"

namespace vorlen {
namespace {

using Attempt = ScreenLoader::Attempt;
using Keep = ScreenLoader::Keep;
using State = StateView::State;

// A request that answers once its gate opens: the value, or what `outcome` throws.
QCoro::Task<int> answerAt(test::Gate& gate, std::function<int()> outcome) {
    // outcome runs only after the gate opens, so a throw surfaces inside the awaited task as a
    // failed request.
    co_await gate.wait();
    co_return outcome();
}

std::function<int()> value(int v) {
    return [v] { return v; };
}

std::function<int()> refusal(int status, const char* word) {
    // Throws ApiException carrying the status and the server's word, the kind of failure that
    // LoadTexts::answer can map.
    return [status, word]() -> int { throw ApiException(status, QString::fromUtf8(word)); };
}

std::function<int()> unreadable() {
    // A failure that is not an ApiException, which falls back to the texts' own message.
    return []() -> int { throw std::runtime_error("not JSON"); };
}

LoadTexts plainTexts() {
    return {[] { return QStringLiteral("own text"); }};
}

// A screen whose body shows the number it loaded.
class NumberScreen final : public Screen {
public:
    // body is declared before load, so it exists when load is built. applied refers to the
    // fixture's counter, which outlives every screen.
    NumberScreen(const AppScope& scope, LoadTexts texts, Keep keep, int& applied)
        : Screen(scope),
          body(new StateView(new QWidget, this)),
          load(*this, "number", std::move(texts), keep),
          _applied(applied) {}

    void start(test::Gate& gate, std::function<int()> outcome, Attempt attempt = Attempt::Shown) {
        load.start(
            answerAt(gate, std::move(outcome)),
            [this](int v) {
                // Runs only for an answer the loader accepts, so applied counts accepted answers
                // across all screens.
                number = v;
                ++_applied;
                scheduleSync();
            },
            attempt);
    }

    StateView* body;
    ScreenLoader load;
    int number = 0;

protected:
    void sync() override {
        if (load.showPending(body, QStringLiteral("Retry"), Icon::cloudOff)) return;
        body->showContent();
    }

private:
    int& _applied;
};

class ScreenLoaderTest : public test::UiTest {
protected:
    ScreenLoaderTest() { navigator().setRoot(new QWidget); }

    NumberScreen* open(LoadTexts texts = plainTexts(), Keep keep = Keep::Nothing) {
        auto* screen = new NumberScreen(frame.scope(), std::move(texts), keep, applied);
        navigator().push(screen);
        settle();
        return screen;
    }

    // Opens `gate` and runs what its answer set off: the request resumes in one turn, the
    // screen syncs in the next.
    void answer(test::Gate& gate) {
        gate.open();
        settle();
        settle();
    }

    int applied = 0;
};

TEST_F(ScreenLoaderTest, AnAnswerAfterTheScreenHasGoneIsDropped) {
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "closed");
        applied = 0;
        test::Gate gate;
        // QPointer turns null when the screen is deleted, which is what tells the two rounds
        // apart.
        QPointer<NumberScreen> screen = open();
        screen->start(gate, value(7));
        navigator().pop();
        if (deleted) {
            settle();
            ASSERT_TRUE(screen.isNull());
        }
        // Closed but not yet deleted, or deleted: the screen takes nothing either way (the
        // sanitizers stop a touch of freed memory).
        gate.open();
        // One pass of events and a zero advance let the request resume without running the later
        // sync turn. applied is checked then, and again after a full settle.
        QCoreApplication::processEvents();
        advance(0);
        EXPECT_EQ(screen.isNull(), deleted);
        EXPECT_EQ(applied, 0);
        settle();
        EXPECT_EQ(applied, 0);
    }
}

TEST_F(ScreenLoaderTest, AnOlderAttemptNeverReplacesANewerOne) {
    struct Case {
        const char* name;
        Attempt newer;
        std::function<int()> newerOutcome;
        bool newerFirst;  // the newer attempt answers before the older
        int number;       // what the screen shows in the end
        State state;
    };
    // Older always starts Shown and answers 1. In the quiet case the newer failure comes first and
    // shows nothing, then the older 1 is still applied, ending on Content. When a Shown newer
    // attempt fails first, its failure stands, and the older 1 is dropped, leaving 0 and Error.
    const Case cases[] = {
        {"newer answers first", Attempt::Shown, value(2), true, 2, State::Content},
        {"older answers first", Attempt::Shown, value(2), false, 2, State::Content},
        {"newer fails first", Attempt::Shown, unreadable(), true, 0, State::Error},
        // A poll does not hide an answer the user waits for, and its failure leaves no spinner.
        {"a poll answers last", Attempt::Silent, value(2), false, 2, State::Content},
        {"a quiet poll fails first", Attempt::Quiet, unreadable(), true, 1, State::Content},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberScreen* screen = open();
        test::Gate older;
        test::Gate newer;
        screen->start(older, value(1));
        screen->start(newer, c.newerOutcome, c.newer);
        answer(c.newerFirst ? newer : older);
        answer(c.newerFirst ? older : newer);
        EXPECT_EQ(screen->number, c.number);
        EXPECT_EQ(screen->body->state(), c.state);
        // Each case opens a fresh screen, and this closes the one just used.
        navigator().pop();
        settle();
    }
}

TEST_F(ScreenLoaderTest, WhileAShownAttemptRunsTheSpinnerShowsUnlessTheScreenKeepsWhatItHas) {
    for (const Keep keep : {Keep::Nothing, Keep::WhileLoading}) {
        NumberScreen* screen = open(plainTexts(), keep);
        test::Gate first;
        screen->start(first, value(1));
        EXPECT_EQ(screen->body->state(), State::Loading);
        answer(first);
        ASSERT_EQ(screen->body->state(), State::Content);

        test::Gate second;
        screen->start(second, value(2));
        settle();
        // Keep::Nothing swaps the content for the spinner on a second shown attempt, while
        // Keep::WhileLoading leaves the content up.
        EXPECT_EQ(screen->body->state(), keep == Keep::Nothing ? State::Loading : State::Content);
        // A poll shows nothing until its answer.
        test::Gate poll;
        screen->start(poll, value(3), Attempt::Silent);
        settle();
        EXPECT_EQ(screen->body->state(), keep == Keep::Nothing ? State::Loading : State::Content);
        answer(second);
        answer(poll);
        // The poll was started last and answers last, so its 3 replaces the 2 that second applied
        // first.
        EXPECT_EQ(screen->number, 3);
        EXPECT_FALSE(screen->load.loading());
        navigator().pop();
        settle();
    }
}

TEST_F(ScreenLoaderTest, AFailureShowsTheScreensTextAndItsRetry) {
    LoadTexts mapped{[] { return QStringLiteral("connection"); }};
    // Maps by status: 503 gives a fixed text, and any other status puts the server's word after
    // "refused ". Failures that are not from the server still use the first text.
    mapped.answer = [](int status, const QString& word) {
        return status == 503 ? QStringLiteral("later") : QStringLiteral("refused ") + word;
    };
    struct Case {
        const char* name;
        LoadTexts texts;
        std::function<int()> outcome;
        const char* message;
    };
    // plainTexts has no answer mapping, so an ApiException shows its word as sent, status 0
    // included, and only a non-API failure shows own text. LoadTexts::always uses its one text
    // even for a server answer.
    const Case cases[] = {
        // The server's word as it came, plain text.
        {"answer", plainTexts(), refusal(404, "<b>gone</b>"), "<b>gone</b>"},
        {"no answer", plainTexts(), refusal(0, "Connexion au serveur impossible"),
         "Connexion au serveur impossible"},
        {"unreadable", plainTexts(), unreadable(), "own text"},
        {"mapped answer", mapped, refusal(503, "busy"), "later"},
        {"other mapped answer", mapped, refusal(409, "taken"), "refused taken"},
        {"mapped unreadable", mapped, unreadable(), "connection"},
        {"always", LoadTexts::always([] { return QStringLiteral("one text"); }),
         refusal(500, "oops"), "one text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberScreen* screen = open(c.texts);
        test::Gate gate;
        screen->start(gate, c.outcome);
        answer(gate);
        EXPECT_EQ(screen->load.phase(), ScreenLoader::Phase::Failed);
        EXPECT_EQ(screen->body->state(), State::Error);
        EXPECT_EQ(screen->body->message(), QString::fromUtf8(c.message));
        // Every failure, mapped or not, leaves a visible retry button.
        ASSERT_NE(screen->body->retryButton(), nullptr);
        EXPECT_TRUE(screen->body->retryButton()->isVisible());
        navigator().pop();
        settle();
    }
}

TEST_F(ScreenLoaderTest, WhatWasLoadedStaysThroughAFailureOnlyWhenTheScreenKeepsItAlways) {
    for (const Keep keep : {Keep::WhileLoading, Keep::Always}) {
        NumberScreen* screen = open(plainTexts(), keep);
        test::Gate first;
        screen->start(first, value(1));
        answer(first);
        test::Gate second;
        // A silent failure after content was shown. Keep::Always stays on the content, while
        // Keep::WhileLoading turns to the error. number keeps 1 either way, since a failure
        // applies nothing.
        screen->start(second, unreadable(), Attempt::Silent);
        answer(second);
        EXPECT_EQ(screen->body->state(), keep == Keep::Always ? State::Content : State::Error);
        EXPECT_EQ(screen->number, 1);
        // The next good answer clears the failure.
        test::Gate third;
        screen->start(third, value(3), Attempt::Silent);
        answer(third);
        EXPECT_EQ(screen->body->state(), State::Content);
        EXPECT_EQ(screen->load.failureText(), std::nullopt);
        navigator().pop();
        settle();
    }
}

}  // namespace
}  // namespace vorlen
