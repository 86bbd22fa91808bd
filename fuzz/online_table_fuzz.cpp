// The online table controller fed an arbitrary sequence of socket frames and pauses: one line
// of input per step. "#<ms>" lets virtual time pass, "!end" ends the connection, "!new" starts a
// new match; any other line arrives as a text frame. After every step the controller's view
// records are built, as the table would read them. Nothing may crash, hang or leak.
#include <QCoreApplication>

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/core/virtual_scheduler.h"
#include "app/game/online/online_game_controller.h"
#include "app/net/live/live_table_client.h"
#include "app/net/live/table_channel.h"

namespace {

using namespace vorlen;

class FuzzChannel final : public TableChannel {
public:
    void send(const QString&) override {}
    qint64 framesWritten() const override { return 0; }
    void close() override {}
    void deliver(const QString& text) { Q_EMIT textReceived(text); }
    void end() { Q_EMIT ended(); }
};

void readViews(const OnlineGameController& game) {
    (void)game.tableView();
    (void)game.bidBar();
    (void)game.roundResult();
    (void)game.matchSummary();
    (void)game.seatPlayers();
    (void)game.seatPlayerIds();
    (void)game.seatPlayersByView();
    (void)game.allowed();
    (void)game.standsGiftLabel();
    for (int seat = -1; seat <= 4; ++seat) (void)game.seatNameAt(seat);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "online_table_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    VirtualScheduler clock;
    const ScopedScheduler installed(clock);

    FuzzChannel* channel = nullptr;
    auto client = LiveTableClient::connect(QUrl(QStringLiteral("ws://127.0.0.1/ws")),
                                           [&channel](const QUrl&) {
                                               auto made = std::make_unique<FuzzChannel>();
                                               channel = made.get();
                                               return made;
                                           });
    const bool spectating = size > 0 && data[0] % 2 == 1;
    OnlineGameController game(
        std::move(client), [](GameSound) {},
        spectating ? std::optional(QStringLiteral("t1")) : std::nullopt);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.starts_with('#')) {
            qint64 ms = 0;
            for (const char digit : line.substr(1, 7))
                if (digit >= '0' && digit <= '9') ms = ms * 10 + (digit - '0');
            clock.advance(ms);
        } else if (line == "!end") {
            if (channel) channel->end();
        } else if (line == "!new") {
            game.newMatch();
        } else if (channel) {
            channel->deliver(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        }
        readViews(game);
    }
    // Every pacing step still waiting runs out, then the table closes.
    clock.runUntilIdle(24LL * 3600 * 1000);
    readViews(game);
    game.dispose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
