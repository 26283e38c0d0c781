// The simulator: its rates against the exact ones, its independence of the thread count,
// its answers to bad input and its plot.
#include "sim/Simulation.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The rates and the thread count are tested by calling sim::simulate directly. The other tests
// start the program at VELNARY_SIM as a child process and judge it by its exit code, its output
// and the files it leaves.
class TestSim : public QObject {
    Q_OBJECT

private slots:
    void ratesLieAroundTheExactValues();
    void sameTableWhateverTheThreads();
    void badInputIsRefusedInOneLine_data();
    void badInputIsRefusedInOneLine();
    void plotIsAPictureOfItsSize();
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

QTEST_MAIN(TestSim)
#include "tst_sim.moc"
