/*
 * Runs the match_sim executable found next to the test binary as a child process and checks its
 * standard output and exit code. matchSim starts the program with the given arguments, waits for
 * it and returns the exit code with the captured output. The tests compare two runs byte for byte,
 * parse the one-line summaries and check that the log matches its own summary. They also pin known
 * output through a SHA-256 digest and expect exit code 2 for bad arguments.
 */
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace vorlen {
namespace {

struct SimRun {
    // Stays -1 when the program does not end normally, so a crash fails every test that expects 0
    // or 2.
    int exitCode = -1;
    QByteArray out;
};

SimRun matchSim(const QStringList& arguments) {
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/match_sim", arguments);
    // Waits at most two minutes.
    process.waitForFinished(120'000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput()};
}

TEST(MatchSim, SameSeedsGiveTheSameBytes) {
    const SimRun first = matchSim({"--from", "0", "--to", "5"});
    const SimRun second = matchSim({"--from", "0", "--to", "5"});
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, second.out);
    const QStringList lines = QString::fromUtf8(first.out).split('\n', Qt::SkipEmptyParts);
    // The range 0 to 5 is inclusive, so it gives six lines, one per seed.
    ASSERT_EQ(lines.size(), 6);
    const QRegularExpression line(
        "^seed=(\\d+) rounds=(\\d+) team0=(\\d+) team1=(\\d+) winner=([01])$");
    for (int i = 0; i < lines.size(); ++i) {
        const auto match = line.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        // Lines come in seed order, so line i must carry seed i.
        EXPECT_EQ(match.captured(1).toInt(), i);
        EXPECT_GT(match.captured(2).toInt(), 0);
    }
    // A single seed prints the same line as within the range.
    const SimRun single = matchSim({"--seed", "3"});
    // Seed 3 is the fourth line of the range, at index 3.
    EXPECT_EQ(QString::fromUtf8(single.out).trimmed(), lines[3]);
}

TEST(MatchSim, LogShowsTheRoundsTheInsightsAndTheResult) {
    const SimRun first = matchSim({"--seed", "0", "--log"});
    const SimRun second = matchSim({"--seed", "0", "--log"});
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, second.out);
    const QStringList lines = QString::fromUtf8(first.out).split('\n', Qt::SkipEmptyParts);
    // At least one ROUND line, the insights JSON and the summary, with room for more rounds.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.front(), "ROUND seed=0 dealer=3");
    // The insights object sits just before the closing summary line.
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("{")) << lines[lines.size() - 2].toStdString();
    EXPECT_TRUE(lines.back().startsWith("seed=0 rounds=")) << lines.back().toStdString();
    const auto rounds = std::count_if(lines.begin(), lines.end(),
                                      [](const QString& l) { return l.startsWith("ROUND "); });
    // Counts the ROUND lines and compares that count with the second space-separated field of the
    // summary, for example "rounds=11".
    EXPECT_EQ(QString("rounds=%1 ").arg(rounds), lines.back().section(' ', 1, 1) + " ");
}

// Known matches: any change of the rules, the generator or the computer players shows here.
// When the change is meant, take the new line and digest from match_sim (sha256sum).
TEST(MatchSim, KnownMatchesArePinned) {
    // Seed 0 alone must print exactly this summary line.
    EXPECT_EQ(matchSim({"--seed", "0"}).out, "seed=0 rounds=11 team0=97 team1=109 winner=1\n");
    const SimRun range = matchSim({"--from", "0", "--to", "99"});
    ASSERT_EQ(range.exitCode, 0);
    // Digest of the whole output for seeds 0 through 99.
    EXPECT_EQ(QCryptographicHash::hash(range.out, QCryptographicHash::Sha256).toHex(),
              "3493b2b198f4780ca93f7b984915ac879b0cdecf1ce37ba3c484f5133cca3845");
}

TEST(MatchSim, RejectsMissingOrBadSeeds) {
    // No seed at all, a non-numeric seed, a reversed range and a seed of 2^32 all end with exit
    // code 2.
    EXPECT_EQ(matchSim({}).exitCode, 2);
    EXPECT_EQ(matchSim({"--seed", "x"}).exitCode, 2);
    EXPECT_EQ(matchSim({"--from", "5", "--to", "4"}).exitCode, 2);
    EXPECT_EQ(matchSim({"--seed", "4294967296"}).exitCode, 2);
}

}  // namespace
}  // namespace vorlen
