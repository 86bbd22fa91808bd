// match_sim: plays seeded offline matches through the real OfflineGameController on a virtual
// clock, with a user who never acts, and prints one line per match:
//   seed=<seed> rounds=<rounds> team0=<total> team1=<total> winner=<team>
// --log adds, before each match's line, its developer log and its insights as JSON.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <optional>

#include "app/game/offline/headless_match.h"

namespace {

// Read by writeLogLine, so it is set before the handler is installed.
bool printLog = false;

// Info messages of the game's developer-log category go to stdout only under --log and are dropped
// otherwise; any other message, of any type or category, goes to stderr, which keeps stdout for
// the match lines.
void writeLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool devLog = context.category && qstrcmp(context.category, "vorlen.offline.game") == 0;
    if (devLog && type == QtInfoMsg) {
        if (printLog) std::printf("%s\n", message.toUtf8().constData());
        return;
    }
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

// Accepts only text that parses as an unsigned number within 32 bits: 4294967295 passes, while
// 4294967296 or a non-number gives nullopt.
std::optional<quint32> parseSeed(const QString& text) {
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value > 0xFFFFFFFFULL) return std::nullopt;
    return static_cast<quint32>(value);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("match_sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays seeded offline matches headless: seed, rounds, team totals and winner per line."));
    parser.addHelpOption();
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("One match seed."),
                                        QStringLiteral("seed"));
    const QCommandLineOption fromOption(
        QStringLiteral("from"), QStringLiteral("First seed of a range."), QStringLiteral("seed"));
    const QCommandLineOption toOption(QStringLiteral("to"),
                                      QStringLiteral("Last seed of a range (inclusive)."),
                                      QStringLiteral("seed"));
    const QCommandLineOption logOption(
        QStringLiteral("log"),
        QStringLiteral("Also print each match's developer log and insights."));
    parser.addOptions({seedOption, fromOption, toOption, logOption});
    parser.process(app);

    std::optional<quint32> first;
    std::optional<quint32> last;
    // --seed wins over --from and --to; giving only one of those leaves first or last unset and
    // ends in the usage error with exit code 2.
    if (parser.isSet(seedOption)) {
        first = last = parseSeed(parser.value(seedOption));
    } else if (parser.isSet(fromOption) && parser.isSet(toOption)) {
        first = parseSeed(parser.value(fromOption));
        last = parseSeed(parser.value(toOption));
    }
    if (!first || !last || *first > *last) {
        std::fprintf(stderr, "match_sim: give --seed N, or --from A --to B with A <= B\n");
        return 2;
    }

    printLog = parser.isSet(logOption);
    // Without --log the category's info messages are filtered out before they ever reach the
    // handler.
    if (!printLog)
        QLoggingCategory::setFilterRules(QStringLiteral("vorlen.offline.game.info=false"));
    qInstallMessageHandler(writeLogLine);

    // The counter is 64-bit so the loop ends when last is 4294967295; a 32-bit counter would wrap
    // to 0 and never pass it.
    for (quint64 seed = *first; seed <= *last; ++seed) {
        const auto match = vorlen::playHeadlessMatch(static_cast<quint32>(seed));
        // Under --log the insights JSON comes after the match's log lines and before its summary
        // line.
        if (printLog) std::printf("%s\n", match.insights.toJson().dump().c_str());
        std::printf("seed=%u rounds=%d team0=%d team1=%d winner=%d\n", match.seed, match.rounds,
                    match.team0Total, match.team1Total, match.winnerTeam);
    }
    return 0;
}
