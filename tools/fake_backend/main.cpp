// fake_backend: the game-level fake back end on 127.0.0.1 for playing online on one machine.
// Prints its base address and serves until stopped; sign in with a seeded account.
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <optional>

#include "tools/fake_backend/server/accounts.h"
#include "tools/fake_backend/server/game_server.h"

namespace {

// Returns the fallback when the option is absent, and nullopt when its text is not a whole number
// or lies outside 0..max. For example, "--port 70000" parses but exceeds 65535, and "--port abc"
// fails toLongLong; both make main exit with status 2.
std::optional<qint64> number(const QCommandLineParser& parser, const QCommandLineOption& option,
                             qint64 fallback, qint64 max) {
    if (!parser.isSet(option)) return fallback;
    bool ok = false;
    const qint64 value = parser.value(option).toLongLong(&ok);
    if (!ok || value < 0 || value > max) return std::nullopt;
    return value;
}

// What --help says about signing in: every seeded account and the password they share.
QString seededAccounts() {
    // Builds a separate Accounts with the default password just to list the seeded accounts in
    // --help. The server's own accounts are built later from the parsed options.
    QString text =
        QStringLiteral("\nSeeded accounts (password %1 unless --password sets another):\n")
            .arg(QLatin1String(vorlen::server::kSeededPassword));
    vorlen::server::Accounts accounts;
    // all() leaves out deleted accounts, though a freshly built Accounts has none marked deleted.
    for (const vorlen::server::Account* account : accounts.all()) {
        text += QStringLiteral("  %1  %2\n").arg(account->phone, account->displayName);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fake_backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The game's back end for developers, on 127.0.0.1 only: the HTTP API and "
                       "the table sockets, with computer players for real matches.\n") +
        seededAccounts());
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (default 8765)."),
                                  QStringLiteral("port"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the deals and computer players."),
                                  QStringLiteral("seed"));
    const QCommandLineOption aiDelay(QStringLiteral("ai-delay-ms"),
                                     QStringLiteral("Pause before each computer action (700)."),
                                     QStringLiteral("ms"));
    const QCommandLineOption roundPause(QStringLiteral("round-pause-ms"),
                                        QStringLiteral("Pause after a round's result (4000)."),
                                        QStringLiteral("ms"));
    const QCommandLineOption rounds(
        QStringLiteral("rounds"),
        QStringLiteral("End a match after this many rounds once a side leads (0: play to 100)."),
        QStringLiteral("n"));
    const QCommandLineOption password(
        QStringLiteral("password"),
        QStringLiteral("Password of the seeded accounts (default vorlen123)."),
        QStringLiteral("password"));
    parser.addOptions({port, seed, aiDelay, roundPause, rounds, password});
    // process() handles --help and unknown options itself and ends the program there, so the code
    // below only sees a well-formed command line.
    parser.process(app);

    vorlen::server::GameServerOptions options;
    // The ranges keep the narrowing casts below lossless: a port up to 65535 fits quint16 and a
    // seed up to 0xFFFFFFFF fits uint32. A port of 0 is accepted.
    const auto portValue = number(parser, port, 8765, 65535);
    const auto seedValue = number(parser, seed, 0, 0xFFFFFFFFLL);
    // The fallbacks for both pauses come from TableOptions' defaults, so the 700 and 4000 in the
    // help texts are only descriptions.
    const auto aiValue = number(parser, aiDelay, options.table.aiDelayMs, 600000);
    const auto pauseValue = number(parser, roundPause, options.table.roundPauseMs, 600000);
    const auto roundsValue = number(parser, rounds, 0, 1000);
    // Every numeric option is checked before any is used, with one shared message. Status 2 marks
    // a bad command line, while status 1 below marks a failed bind.
    if (!portValue || !seedValue || !aiValue || !pauseValue || !roundsValue) {
        std::fprintf(stderr, "fake_backend: every option takes a whole number in its range\n");
        return 2;
    }
    options.port = static_cast<quint16>(*portValue);
    options.seed = static_cast<std::uint32_t>(*seedValue);
    options.table.aiDelayMs = *aiValue;
    options.table.roundPauseMs = *pauseValue;
    options.table.rounds = static_cast<int>(*roundsValue);
    if (parser.isSet(password)) {
        // "--password=" counts as set, so it reaches this check instead of silently keeping the
        // default.
        if (parser.value(password).isEmpty()) {
            std::fprintf(stderr, "fake_backend: the password may not be empty\n");
            return 2;
        }
        options.seededPassword = parser.value(password);
    }

    vorlen::server::GameServer server(options);
    // listening() is false when the bind failed. The message repeats the requested port, which may
    // be 0.
    if (!server.listening()) {
        std::fprintf(stderr, "fake_backend: cannot listen on 127.0.0.1:%lld\n",
                     static_cast<long long>(*portValue));
        return 1;
    }
    std::printf("%s\n", server.origin().toUtf8().constData());
    // stdout is fully buffered when piped, so without the flush a process reading the address from
    // a pipe would not see it while the event loop runs.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
