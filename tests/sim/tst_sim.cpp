// The simulator: its rates against the exact ones, its independence of the thread count,
// its answers to bad input and its plot.
#include "sim/Plot.h"
#include "sim/Simulation.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "support/Patience.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

class TestSim : public QObject {
    Q_OBJECT

private slots:
    void ratesLieAroundTheExactValues();
    void sameTableWhateverTheThreads();
    void winsAtACheckpointAreThoseOfARunThatLong();
    void logCheckpointsRiseFromOneToTheGames_data();
    void logCheckpointsRiseFromOneToTheGames();
    void noLogCheckpointsWithoutGamesOrTwoEnds_data();
    void noLogCheckpointsWithoutGamesOrTwoEnds();
    void aWorkersFailureEndsTheRun();
    void theThreadsAskedForAreTheThreadsUsed_data();
    void theThreadsAskedForAreTheThreadsUsed();
    void wilsonIntervalsAsPublished_data();
    void wilsonIntervalsAsPublished();
    void badInputIsRefusedInOneLine_data();
    void badInputIsRefusedInOneLine();
    void plotIsAPictureOfItsSize();
    void plotShowsTheRatesOnItsAxes();
    void savedPlotTellsWhatWentWrong();
    void optionsTakeTheirGnuForms_data();
    void optionsTakeTheirGnuForms();
};

void TestSim::ratesLieAroundTheExactValues()
{
    // A fixed seed keeps the result the same from run to run; with a changing one, a correct
    // simulator would still fall outside its interval now and then.
    const auto results = sim::simulate({.games = 1000000, .seed = 1, .threads = 2, .checkpoints = {}});
    QCOMPARE(results.size(), std::size_t{3});
    for (const auto& result : results) {
        QCOMPARE(result.games, std::int64_t{1000000});
        const sim::Interval interval = sim::wilson(result.won, result.games);
        const double exact = sim::exactRate(result.strategy);
        QVERIFY2(interval.low <= exact && exact <= interval.high,
                 qPrintable(QString("%1: %2 won, [%3, %4]")
                                .arg(QString::fromStdString(sim::nameOf(result.strategy)))
                                .arg(result.won)
                                .arg(interval.low)
                                .arg(interval.high)));
    }
}

void TestSim::sameTableWhateverTheThreads()
{
    // Not a whole number of blocks, and checkpoints inside several of them.
    const std::int64_t games = 3 * sim::blockGames + 12345;
    // The same checkpoints go to both runs, so the running counts can be compared one by one and
    // not just the totals.
    const auto checkpoints = sim::logCheckpoints(games, 50);
    const auto one = sim::simulate({.games = games, .seed = 42, .threads = 1, .checkpoints = checkpoints});
    const auto two = sim::simulate({.games = games, .seed = 42, .threads = 2, .checkpoints = checkpoints});
    // wonAt holds the wins up to each checkpoint. Its last entry must equal the total, which also
    // shows that the last checkpoint falls on the last game.
    for (std::size_t s = 0; s < one.size(); ++s) {
        QCOMPARE(one[s].won, two[s].won);
        QCOMPARE(one[s].wonAt, two[s].wonAt);
        QCOMPARE(one[s].wonAt.size(), checkpoints.size());
        QCOMPARE(one[s].wonAt.back(), one[s].won);
    }
    // Guards against a simulator that ignores its seed, which would pass the comparisons above.
    // One differing count is enough, as two seeds may reach the same count by chance.
    const auto otherSeed = sim::simulate({.games = games, .seed = 43, .threads = 2, .checkpoints = {}});
    QVERIFY(otherSeed[0].won != one[0].won || otherSeed[1].won != one[1].won);
}

// The games won by a checkpoint are those a run of that many games wins, with the same seed:
// checkpoints on a block's first and last game, next to them, and at the run's two ends.
void TestSim::winsAtACheckpointAreThoseOfARunThatLong()
{
    const std::int64_t b = sim::blockGames;
    const std::vector<std::int64_t> checkpoints{1, 2, b - 1, b, b + 1, 2 * b, 2 * b + 1, 2 * b + 700};
    const auto run = sim::simulate({.games = checkpoints.back(), .seed = 7, .threads = 2, .checkpoints = checkpoints});
    for (const sim::Result& result : run) {
        QCOMPARE(result.wonAt.size(), checkpoints.size());
        for (std::size_t i = 0; i < checkpoints.size(); ++i) {
            const auto shorter = sim::simulate({.games = checkpoints[i], .seed = 7, .threads = 1, .checkpoints = {}});
            const auto& same = shorter[static_cast<std::size_t>(result.strategy)];
            QVERIFY2(result.wonAt[i] == same.won, qPrintable(QString("%1 after %2 games: %3, not %4")
                                                                 .arg(QString::fromStdString(sim::nameOf(result.strategy)))
                                                                 .arg(checkpoints[i])
                                                                 .arg(result.wonAt[i])
                                                                 .arg(same.won)));
        }
    }
}

void TestSim::logCheckpointsRiseFromOneToTheGames_data()
{
    QTest::addColumn<qint64>("games");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<qint64>>("expected"); // empty: only the shape is checked
    QTest::newRow("two of a thousand: the ends") << qint64{1000} << 2 << QList<qint64>{1, 1000};
    QTest::newRow("three of a hundred") << qint64{100} << 3 << QList<qint64>{1, 10, 100};
    QTest::newRow("more than the games: each game once") << qint64{3} << 10 << QList<qint64>{1, 2, 3};
    QTest::newRow("one game") << qint64{1} << 5 << QList<qint64>{1};
    QTest::newRow("fifty of a million") << qint64{1000000} << 50 << QList<qint64>{};
}

void TestSim::logCheckpointsRiseFromOneToTheGames()
{
    QFETCH(qint64, games);
    QFETCH(int, count);
    QFETCH(QList<qint64>, expected);
    const std::vector<std::int64_t> checkpoints = sim::logCheckpoints(games, count);
    if (!expected.isEmpty())
        QCOMPARE(QList<qint64>(checkpoints.begin(), checkpoints.end()), expected);
    QVERIFY(!checkpoints.empty());
    QCOMPARE(checkpoints.front(), std::int64_t{1});
    QCOMPARE(checkpoints.back(), games);
    QVERIFY(std::is_sorted(checkpoints.begin(), checkpoints.end()));
    QVERIFY(std::adjacent_find(checkpoints.begin(), checkpoints.end()) == checkpoints.end()); // none twice
    QVERIFY(checkpoints.size() <= static_cast<std::size_t>(count));
}

void TestSim::noLogCheckpointsWithoutGamesOrTwoEnds_data()
{
    // A scale from the first game to the last needs a game and both its ends.
    QTest::addColumn<qint64>("games");
    QTest::addColumn<int>("count");
    QTest::newRow("no games") << qint64{0} << 400;
    QTest::newRow("fewer than none") << qint64{-5} << 10;
    QTest::newRow("one checkpoint") << qint64{1000} << 1;
    QTest::newRow("none asked") << qint64{1000} << 0;
}

void TestSim::noLogCheckpointsWithoutGamesOrTwoEnds()
{
    QFETCH(qint64, games);
    QFETCH(int, count);
    QVERIFY(sim::logCheckpoints(games, count).empty());
}

// A worker thread that fails ends the run with its failure, never with a table.
void TestSim::aWorkersFailureEndsTheRun()
{
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> failed{false};
    std::atomic<int> told{0};
    const auto failOffTheMainThread = [&](std::int64_t) {
        ++told;
        if (std::this_thread::get_id() != main && !failed.exchange(true))
            throw std::runtime_error("a worker's fault");
    };
    bool thrown = false;
    // 400 blocks of each strategy: the other threads stop at their next block, long before the
    // last of 1,200.
    const int blocks = 400;
    try {
        sim::simulate({.games = blocks * sim::blockGames, .seed = 1, .threads = 4, .checkpoints = {}},
                      failOffTheMainThread);
    } catch (const std::runtime_error& error) {
        thrown = QString(error.what()) == "a worker's fault";
    }
    QVERIFY(failed.load());
    QVERIFY(thrown);
    QVERIFY2(told.load() < 3 * blocks, "every block was played after a worker failed");
}

void TestSim::theThreadsAskedForAreTheThreadsUsed_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("four") << 4;
}

// Each thread asked for plays blocks, and no other does. The progress is told by the thread
// that played the block; the first thread to tell waits until all have told once.
void TestSim::theThreadsAskedForAreTheThreadsUsed()
{
    QFETCH(int, threads);
    std::mutex lock;
    std::condition_variable told;
    std::set<std::thread::id> seen;
    bool waited = false;
    const auto note = [&](std::int64_t) {
        std::unique_lock held(lock);
        seen.insert(std::this_thread::get_id());
        told.notify_all();
        if (std::exchange(waited, true))
            return;
        told.wait_for(held, std::chrono::milliseconds(patience::milliseconds),
                      [&] { return seen.size() >= static_cast<std::size_t>(threads); });
    };
    sim::simulate({.games = 20 * sim::blockGames, .seed = 1, .threads = threads, .checkpoints = {}}, note);
    QCOMPARE(seen.size(), static_cast<std::size_t>(threads));
}

void TestSim::wilsonIntervalsAsPublished_data()
{
    // Wilson's score interval at 95 %, to four places: 81 of 263 is the worked example of
    // Newcombe (Statistics in Medicine 17, 1998); the others are worked out by hand.
    QTest::addColumn<qint64>("won");
    QTest::addColumn<qint64>("games");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("5 of 10") << qint64{5} << qint64{10} << 0.2366 << 0.7634;
    QTest::newRow("0 of 10") << qint64{0} << qint64{10} << 0.0 << 0.2775;
    QTest::newRow("10 of 10") << qint64{10} << qint64{10} << 0.7225 << 1.0;
    QTest::newRow("81 of 263") << qint64{81} << qint64{263} << 0.2553 << 0.3662;
}

void TestSim::wilsonIntervalsAsPublished()
{
    QFETCH(qint64, won);
    QFETCH(qint64, games);
    QFETCH(double, low);
    QFETCH(double, high);
    const sim::Interval interval = sim::wilson(won, games);
    QVERIFY2(std::abs(interval.low - low) < 0.00005 && std::abs(interval.high - high) < 0.00005,
             qPrintable(QString("[%1, %2]").arg(interval.low, 0, 'f', 5).arg(interval.high, 0, 'f', 5)));
}

void TestSim::badInputIsRefusedInOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The message stands here without the program's name and the line end, which the test adds.
    QTest::addColumn<QString>("message");
    // A minus sign is refused while reading the number, so the answer differs from that for 0,
    // which reads well but lies below the range.
    QTest::newRow("negative games") << QStringList{"--games", "-5"} << "--games takes a whole number, not '-5'";
    QTest::newRow("zero games") << QStringList{"--games", "0"} << "--games must be from 1 to 10000000000, not 0";
    QTest::newRow("games not a number") << QStringList{"--games", "many"} << "--games takes a whole number, not 'many'";
    QTest::newRow("too many games") << QStringList{"--games", "10000000001"}
                                    << "--games must be from 1 to 10000000000, not 10000000001";
    // Too large for a 64-bit integer, yet answered as out of range, with the digits quoted as they
    // were typed.
    QTest::newRow("games past 64 bits") << QStringList{"--games", "99999999999999999999999"}
                                        << "--games must be from 1 to 10000000000, not 99999999999999999999999";
    QTest::newRow("zero threads") << QStringList{"--threads", "0"} << "--threads must be from 1 to 256, not 0";
    QTest::newRow("negative threads") << QStringList{"--threads", "-2"} << "--threads takes a whole number, not '-2'";
    QTest::newRow("threads not a number") << QStringList{"--threads", "2x"} << "--threads takes a whole number, not '2x'";
    QTest::newRow("no value") << QStringList{"--seed"} << "--seed needs a value";
    QTest::newRow("unknown option") << QStringList{"--fast"} << "unknown option '--fast' (see --help)";
    QTest::newRow("games with an empty value") << QStringList{"--games="} << "--games takes a whole number, not ''";
    QTest::newRow("a value for an option that takes none") << QStringList{"--csv=yes"} << "--csv takes no value";
    // The answer names the option in full, although it was given abbreviated.
    QTest::newRow("no value, abbreviated") << QStringList{"--thr"} << "--thr needs a value";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "unknown option '-x' (see --help)";
    // Letters behind one dash are taken one at a time, so the first unknown one is reported alone.
    QTest::newRow("unknown short options together") << QStringList{"-xy"} << "unknown option '-x' (see --help)";
    QTest::newRow("unknown short option after others") << QStringList{"--csv", "-q"} << "unknown option '-q' (see --help)";
    QTest::newRow("an argument that is no option") << QStringList{"10"} << "unexpected argument '10' (see --help)";
#ifndef VELNARY_SANITIZED // the sanitizers' shadow memory cannot live under an address-space limit
    // 256 threads' stacks do not fit in 400 MB of address space: the threads cannot all be made.
    QTest::newRow("threads that cannot be made")
        << QStringList{"--address-space-kb", "400000", "--threads", "256", "--games", "100000000"}
        << "cannot start 256 threads: Resource temporarily unavailable";
#endif
    // Ten games keep the run short, since it is the writing that has to fail.
    QTest::newRow("plot into no folder") << QStringList{"--games", "10", "--plot", "/nonexistent/folder/rates.png"}
                                         << "cannot write the plot '/nonexistent/folder/rates.png': No such file or directory";
}

void TestSim::badInputIsRefusedInOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QProcess sim;
    // The marker and its number are for this test and never reach the program. After bash's script
    // text the first argument becomes $0, here the program, and the rest become "$@". With exec
    // the program replaces the shell, so the exit code and error output read below are its own.
    if (arguments.value(0) == "--address-space-kb") // run under that limit, through the shell's ulimit
        sim.start("bash", QStringList{"-c", "ulimit -v " + arguments[1] + " && exec \"$0\" \"$@\"", VELNARY_SIM} + arguments.mid(2));
    else
        sim.start(VELNARY_SIM, arguments);
    // Also false when the program could not be started.
    QVERIFY(sim.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 2);
    // The whole error output is compared, so a second line or a stray warning fails the row.
    QCOMPARE(QString::fromLocal8Bit(sim.readAllStandardError()), "velnary-sim: " + message + "\n");
    // Holds for the plot that cannot be written too: no results may be printed before that error.
    QVERIFY(sim.readAllStandardOutput().isEmpty());
}

void TestSim::optionsTakeTheirGnuForms_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("sameAs");
    const QStringList spelledOut{"--games", "1000", "--seed", "3", "--csv"};
    QTest::newRow("values after =") << QStringList{"--games=1000", "--seed=3", "--csv"} << spelledOut;
    // Each abbreviation must fit one option only; --se=3 joins an abbreviation with the = form.
    QTest::newRow("abbreviated") << QStringList{"--gam", "1000", "--se=3", "--c"} << spelledOut;
    QTest::newRow("-h") << QStringList{"-h"} << QStringList{"--help"};
    QTest::newRow("--he") << QStringList{"--he"} << QStringList{"--help"};
}

void TestSim::optionsTakeTheirGnuForms()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, sameAs);
    // Gives the standard output of a good run, or a text starting with "failed" for a timeout, a
    // crash or a nonzero exit code.
    auto run = [](const QStringList& with) {
        QProcess sim;
        sim.start(VELNARY_SIM, with);
        if (!sim.waitForFinished(30000) || sim.exitStatus() != QProcess::NormalExit || sim.exitCode() != 0)
            return QByteArray("failed: ") + sim.readAllStandardError();
        return sim.readAllStandardOutput();
    };
    const QByteArray expected = run(sameAs);
    // Without this, two runs failing with the same message would compare as equal.
    QVERIFY(!expected.startsWith("failed"));
    QCOMPARE(run(arguments), expected);
}

void TestSim::plotIsAPictureOfItsSize()
{
    // The folder is new and empty, which the listing at the end relies on, and is removed with its
    // contents when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath("rates.png");
    QProcess sim;
    sim.start(VELNARY_SIM, {"--games", "20000", "--seed", "3", "--plot", file});
    QVERIFY(sim.waitForFinished(60000));
    QCOMPARE(sim.exitCode(), 0);
    QVERIFY(sim.readAllStandardOutput().contains("20000 games for each strategy, seed 3"));
    // A file that is missing or is no PNG gives a null image of size 0 x 0, so the size check
    // covers that as well.
    const QImage plot(file, "PNG");
    QCOMPARE(plot.size(), QSize(900, 560));
    // Written through a temporary file, renamed at the end: nothing else is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"rates.png"});
}

namespace {

// The plot's design: a white picture; the plot area from 80, 40 to 840, 490, framed in black;
// games on a logarithmic axis from 1 to the power of ten at or above the last checkpoint, the
// win rate from 0 at the bottom to 1 at the top; each strategy's colour.
const QRectF plotArea(80, 40, 760, 450);
double xOfGames(double games, int decades) { return plotArea.left() + plotArea.width() * std::log10(games) / decades; }
double yOfRate(double rate) { return plotArea.bottom() - plotArea.height() * rate; }
const QColor stayColour(200, 40, 40), switchColour(40, 120, 40), randomColour(40, 70, 200);

bool near(QColor a, QColor b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Whether any pixel of the rectangle is near the colour.
bool anyNear(const QImage& image, QRect where, QColor colour, int tolerance = 40)
{
    for (int y = where.top(); y <= where.bottom(); ++y)
        for (int x = where.left(); x <= where.right(); ++x)
            if (near(image.pixelColor(x, y), colour, tolerance))
                return true;
    return false;
}

} // namespace

// Known rates drawn where the axes put them: stay at a third, switch at two thirds, random at
// a half, at 1 to 1000 games; the grid, the labels, the exact rates dashed and the legend.
void TestSim::plotShowsTheRatesOnItsAxes()
{
    const std::vector<std::int64_t> checkpoints{1, 10, 100, 1000};
    // Rates of their own, off the exact ones: stay at 0.2, switch at 0.8, random at 0.6.
    const std::vector<sim::Result> results{
        {sim::Strategy::Stay, 1000, 200, {0, 2, 20, 200}},
        {sim::Strategy::Switch, 1000, 800, {1, 8, 80, 800}},
        {sim::Strategy::Random, 1000, 600, {1, 6, 60, 600}},
    };
    const QImage plot = sim::plotRates(results, checkpoints);
    const int decades = 3;
    QCOMPARE(plot.pixelColor(4, 4), QColor(Qt::white));
    QCOMPARE(plot.pixelColor(plot.width() - 4, plot.height() - 4), QColor(Qt::white));
    // The frame, and the grid in light grey: a line at each power of ten and each tenth.
    // (Lines are smoothed: a line between two pixels shares itself between them.)
    QVERIFY(anyNear(plot, QRect(int(plotArea.left()) - 1, 300, 3, 1), Qt::black, 130));
    QVERIFY(anyNear(plot, QRect(int(xOfGames(10, decades)) - 1, int(yOfRate(0.95)), 3, 1), QColor(225, 225, 225), 20));
    QVERIFY(anyNear(plot, QRect(int(xOfGames(3, decades)), int(yOfRate(0.9)) - 1, 1, 3), QColor(225, 225, 225), 20));
    QVERIFY(!anyNear(plot, QRect(int(xOfGames(3, decades)) - 2, int(yOfRate(0.85)) - 2, 5, 5), QColor(225, 225, 225), 20));
    // The labels: under each power of ten, left of each fifth, the title above and the axis's
    // caption below.
    for (int d = 0; d <= decades; ++d)
        QVERIFY2(anyNear(plot, QRect(int(xOfGames(std::pow(10, d), decades)) - 12, int(plotArea.bottom()) + 8, 24, 14),
                         Qt::black, 80), qPrintable(QStringLiteral("no label under 10^%1").arg(d)));
    for (int tenth = 0; tenth <= 10; tenth += 2)
        QVERIFY2(anyNear(plot, QRect(int(plotArea.left()) - 40, int(yOfRate(tenth / 10.0)) - 6, 32, 12), Qt::black, 80),
                 qPrintable(QStringLiteral("no label at %1").arg(tenth / 10.0)));
    QVERIFY(anyNear(plot, QRect(300, 14, 300, 16), Qt::black, 80));
    QVERIFY(anyNear(plot, QRect(350, int(plotArea.bottom()) + 32, 200, 16), Qt::black, 80));
    // Each measured rate passes through its points, and between them along its line.
    const std::pair<QColor, double> curves[] = {{stayColour, 0.2}, {switchColour, 0.8}, {randomColour, 0.6}};
    for (const auto& [colour, rate] : curves) {
        for (const double games : {100.0, 316.0, 1000.0})
            QVERIFY2(anyNear(plot, QRect(int(xOfGames(games, decades)) - 2, int(yOfRate(rate)) - 2, 5, 5), colour),
                     qPrintable(QStringLiteral("%1 not drawn at %2 games").arg(colour.name()).arg(games)));
    }
    // From 1 game to 10 the switch rate falls from 1 to 0.8: a sloping line, smoothed at its edges.
    bool smoothed = false;
    for (int x = int(xOfGames(2, decades)); x < int(xOfGames(8, decades)); ++x)
        for (int y = int(yOfRate(1.0)); y < int(yOfRate(0.8)); ++y) {
            const QColor c = plot.pixelColor(x, y);
            smoothed = smoothed || (c != QColor(Qt::white) && !near(c, switchColour, 10) && near(c, switchColour, 150) &&
                                    c.green() > c.red());
        }
    QVERIFY2(smoothed, "the lines are not smoothed");
    // The exact rates, dashed across the area, each in its strategy's colour broken by gaps:
    // looked at from 100 games on, where no measured rate crosses them.
    const std::pair<QColor, double> exact[] = {{stayColour, 1.0 / 3}, {switchColour, 2.0 / 3}, {randomColour, 0.5}};
    for (const auto& [colour, rate] : exact) {
        int coloured = 0, gaps = 0;
        for (int x = int(xOfGames(100, decades)); x < int(plotArea.right()) - 1; ++x)
            (anyNear(plot, QRect(x, int(yOfRate(rate)) - 1, 1, 3), colour, 60) ? coloured : gaps) += 1;
        QVERIFY2(coloured > 40 && gaps > 40,
                 qPrintable(QStringLiteral("%1 at %2: %3 coloured, %4 not").arg(colour.name()).arg(rate).arg(coloured).arg(gaps)));
    }
    // The labels in 14-pixel type, powers of ten up to a million written out: "1000" as wide
    // as it is in that type.
    QFont type;
    type.setPixelSize(14);
    const int thousandWide = QFontMetrics(type).boundingRect(QStringLiteral("1000")).width();
    int left = plot.width(), right = -1;
    for (int x = int(xOfGames(1000, decades)) - 40; x <= int(xOfGames(1000, decades)) + 40; ++x)
        if (anyNear(plot, QRect(x, int(plotArea.bottom()) + 6, 1, 18), Qt::black, 100)) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    QVERIFY2(qAbs((right - left + 1) - thousandWide) <= 2,
             qPrintable(QStringLiteral("the label \"1000\" spans %1 pixels, in 14-pixel type %2").arg(right - left + 1).arg(thousandWide)));
    // Nothing of a curve outside the area but its legend.
    for (const QColor colour : {stayColour, switchColour, randomColour}) {
        QVERIFY(!anyNear(plot, QRect(0, 0, int(plotArea.left()) - 1, plot.height()), colour, 30));
        QVERIFY(!anyNear(plot, QRect(0, 0, plot.width(), int(plotArea.top()) - 1), colour, 30));
    }
    // The legend: each colour's line, top right, its name in black beside it.
    for (int row = 0; row < 3; ++row) {
        const QPointF legend(plotArea.right() - 170, plotArea.top() + 14 + 22 * row);
        QVERIFY(anyNear(plot, QRect(int(legend.x()) + 15, int(legend.y()) - 1, 1, 3), curves[row].first, 30));
        QVERIFY(anyNear(plot, QRect(int(legend.x()) + 40, int(legend.y()) - 6, 60, 12), Qt::black, 80));
    }
}

// The plot is written whole or not at all, and a failure is told.
void TestSim::savedPlotTellsWhatWentWrong()
{
    QTemporaryDir dir;
    const QImage plot = sim::plotRates({}, {});
    QCOMPARE(sim::savePlot(plot, dir.filePath("rates.png")), QString());
    QCOMPARE(QImage(dir.filePath("rates.png"), "PNG").size(), QSize(sim::plotWidth, sim::plotHeight));
    QVERIFY(!sim::savePlot(plot, dir.filePath("no such folder/rates.png")).isEmpty());
    QVERIFY(!sim::savePlot(QImage(), dir.filePath("empty.png")).isEmpty()); // nothing to write
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"rates.png"});
}

QTEST_MAIN(TestSim)
#include "tst_sim.moc"
