// The game server against the client's own socket client and event decoder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>

#include <functional>
#include <memory>

#include "app/core/virtual_scheduler.h"
#include "app/net/api_config.h"
#include "app/net/live/live_table_client.h"
#include "app/net/live/table_event.h"
#include "tests/tools/fake_backend/checked_server_test.h"
#include "tools/fake_backend/server/game_server.h"

namespace vorlen::server {
namespace {

// A seat played by a real LiveTableClient that answers every snapshot asking it to act.
struct Seat {
    // Owns the socket client; `attach` reads it through `client.get()`, so it must be set before
    // `attach` runs.
    std::unique_ptr<LiveTableClient> client;
    // Latest game snapshot, which the test reads for phase, seat, hand counts and the match
    // result.
    std::optional<GameEvent> last;
    // Set by any RatingEvent, which the test takes as the seat's match being rated.
    bool rated = false;
    int answered = 0;
    // Counts every GameEvent, including the ones received after a reconnect.
    int snapshots = 0;

    void attach() {
        QObject::connect(client.get(), &LiveTableClient::eventReceived,
                         [this](const TableEvent& event) {
                             if (std::holds_alternative<RatingEvent>(event)) rated = true;
                             const auto* game = std::get_if<GameEvent>(&event);
                             if (!game) return;
                             last = *game;
                             ++snapshots;
                             if (!game->yourTurn || answered == snapshots) return;
                             answered = snapshots;
                             // In the bidding phase the seat always bids 0; in any other phase it
                             // plays the first legal card.
                             if (game->phase == QLatin1String("bidding"))
                                 client->bid(0);
                             else
                                 client->play(game->legalCards.front());
                         });
    }
};

class LiveClientTest : public CheckedServerTest {
protected:
    LiveClientTest() : CheckedServerTest(11) { patience = 20000; }

    // Signs in as account `id` with a token from the server's accounts and connects to the socket
    // built from the server's origin.
    std::unique_ptr<Seat> seat(const char* id) {
        const QString token = server->accounts().tokenFor(QString::fromLatin1(id));
        const ApiConfig config = ApiConfig::fromOrigin(server->origin());
        auto s = std::make_unique<Seat>();
        s->client = LiveTableClient::connect(config.ws({{QStringLiteral("token"), token}}));
        s->attach();
        return s;
    }
};

TEST_F(LiveClientTest, FourRealClientsPlayAOneRoundMatchAndOneComesBackAfterADrop) {
    std::vector<std::unique_ptr<Seat>> seats;
    for (const char* id : {"u1", "u2", "u3", "u4"}) seats.push_back(seat(id));
    for (auto& s : seats) s->client->quickMatch();
    // Mid-round the third player's socket is lost; the client reconnects by itself.
    ASSERT_TRUE(until([&] {
        // Waits until the third seat's client is in the playing phase and hand count 0 is at most
        // 6, so the cut falls mid-round.
        return seats[2]->last && seats[2]->last->phase == QLatin1String("playing") &&
               seats[2]->last->handCounts.value(0) <= 6;
    }));
    const int seatNumber = seats[2]->last->seat;
    const int seen = seats[2]->snapshots;
    server->hub().cutTableSockets(QStringLiteral("u3"));
    // At least two snapshots must arrive after the cut, which shows that the client is receiving
    // events again.
    ASSERT_TRUE(until([&] { return seats[2]->snapshots > seen + 1; }));
    EXPECT_EQ(seats[2]->last->seat, seatNumber);
    // The client and the server must both still place u3 at its seat from before the drop.
    EXPECT_EQ(server->hub().tableOf(QStringLiteral("u3"))->seatOf(QStringLiteral("u3")),
              seatNumber);
    ASSERT_TRUE(until([&] {
        return std::all_of(seats.begin(), seats.end(), [](const auto& s) { return s->rated; });
    }));
    for (const auto& s : seats) {
        EXPECT_TRUE(s->last->matchOver);
        EXPECT_TRUE(s->last->insights.has_value());
        // One snapshot per action: the deal, four bids, the second deal and 32 cards at least.
        EXPECT_GE(s->snapshots, 38);
    }
    // gtest evaluates the streamed message only when the check fails, so `front()` is only called
    // on a non-empty list.
    EXPECT_TRUE(unreadable.empty()) << unreadable.front();
    for (auto& s : seats) s->client->dispose();
}

}  // namespace
}  // namespace vorlen::server
