/*
 * Tests the game's rules as plain calls on a GameState, with no window. Most tests script the
 * random draws: a ScopedRandomSource puts a ScriptedSource in place, and the game then takes the
 * car's door and, where needed, the host's coin from it in that order. A test then walks the game
 * through startGame, firstPick, secondPick and endGame and checks the state between calls. The
 * last two tests use a seeded TwisterSource instead and check frequencies, so their results repeat
 * from run to run.
 */
#include "rules/GameState.h"
#include "rules/RandomSource.h"
#include "support/ScriptedSource.h"

#include <QtTest>

using namespace rules;

class TestGameRules : public QObject {
    Q_OBJECT

private slots:
    void hostOpensAGoatDoor_data();
    void hostOpensAGoatDoor();
    void secondPickDecidesTheGame_data();
    void secondPickDecidesTheGame();
    void talliesStartAtZero();
    void phasesFollowTheGame();
    void clearTalliesMidGameKeepsTheGameRunning();
    void endGameAloneKeepsTheCar();
    void nextGameDrawsANewCarAndKeepsTallies();
    void switchingWinsTwoThirds();
    void drawBelowIsUniform();
};

// All nine pairs of car and pick are covered. With the pick off the car one goat door is left, 3 -
// car - pick: car 0, pick 1 gives door 2. With the pick on the car two are left and the coin
// decides, 0 for the lower and 1 for the higher, so those pairs have two rows.
void TestGameRules::hostOpensAGoatDoor_data()
{
    QTest::addColumn<int>("car");
    QTest::addColumn<int>("pick");
    QTest::addColumn<int>("coin");      // -1: no coin may be drawn
    QTest::addColumn<int>("hostDoor");

    QTest::newRow("car 0, pick 0, coin 0") << 0 << 0 << 0 << 1;
    QTest::newRow("car 0, pick 0, coin 1") << 0 << 0 << 1 << 2;
    QTest::newRow("car 0, pick 1") << 0 << 1 << -1 << 2;
    QTest::newRow("car 0, pick 2") << 0 << 2 << -1 << 1;
    QTest::newRow("car 1, pick 0") << 1 << 0 << -1 << 2;
    QTest::newRow("car 1, pick 1, coin 0") << 1 << 1 << 0 << 0;
    QTest::newRow("car 1, pick 1, coin 1") << 1 << 1 << 1 << 2;
    QTest::newRow("car 1, pick 2") << 1 << 2 << -1 << 0;
    QTest::newRow("car 2, pick 0") << 2 << 0 << -1 << 1;
    QTest::newRow("car 2, pick 1") << 2 << 1 << -1 << 0;
    QTest::newRow("car 2, pick 2, coin 0") << 2 << 2 << 0 << 0;
    QTest::newRow("car 2, pick 2, coin 1") << 2 << 2 << 1 << 1;
}

void TestGameRules::hostOpensAGoatDoor()
{
    QFETCH(int, car);
    QFETCH(int, pick);
    QFETCH(int, coin);
    QFETCH(int, hostDoor);

    // The car is drawn first, so it leads the script; the coin follows only in rows that expect
    // one.
    ScriptedSource source({car});
    if (coin >= 0)
        source.push(coin);
    ScopedRandomSource scoped(source);

    GameState game;
    startGame(game);
    QCOMPARE(game.carDoor, car);
    QCOMPARE(firstPick(game, pick), hostDoor);

    QVERIFY(game.changeAsked());
    QCOMPARE(game.chosenDoor, pick);
    // The source records the bound of each draw: 3 for the car's door, 2 for the coin. A coin
    // drawn when the host had no choice would show up here as an extra 2.
    const std::vector<std::int32_t> expectedDraws =
        coin >= 0 ? std::vector<std::int32_t>{3, 2} : std::vector<std::int32_t>{3};
    QCOMPARE(source.draws, expectedDraws);
    if (coin >= 0)
        QCOMPARE(game.hostCoin, coin);
}

void TestGameRules::secondPickDecidesTheGame_data()
{
    QTest::addColumn<int>("car");
    QTest::addColumn<int>("pick");
    QTest::addColumn<bool>("switchDoors");
    QTest::addColumn<bool>("won");

    // Staying wins exactly when the first pick was the car; switching to the
    // third door wins exactly when it was a goat.
    for (int car = 0; car < 3; ++car) {
        for (int pick = 0; pick < 3; ++pick) {
            const QByteArray name = QByteArray("car ") + QByteArray::number(car) + ", pick " + QByteArray::number(pick);
            QTest::newRow(name + ", stay") << car << pick << false << (car == pick);
            QTest::newRow(name + ", switch") << car << pick << true << (car != pick);
        }
    }
}

void TestGameRules::secondPickDecidesTheGame()
{
    QFETCH(int, car);
    QFETCH(int, pick);
    QFETCH(bool, switchDoors);
    QFETCH(bool, won);

    // The 0 is the host's coin, drawn only when the pick is on the car; in the other rows it stays
    // unused.
    ScriptedSource source({car, 0});
    ScopedRandomSource scoped(source);
    GameState game;
    startGame(game);
    const int opened = firstPick(game, pick);
    // The door numbers add up to 3, so taking away the picked and the opened door leaves the
    // third: pick 0 with door 2 opened gives 1.
    const int second = switchDoors ? 3 - pick - opened : pick;

    QCOMPARE(secondPick(game, second), won);
    QCOMPARE(game.chosenDoor, second);
    QCOMPARE(game.wonGames, won ? 1 : 0);
    QCOMPARE(game.lostGames, won ? 0 : 1);
    QCOMPARE(totalGames(game), 1);
    QVERIFY(game.changeAsked()); // stays set until endGame
}

void TestGameRules::talliesStartAtZero()
{
    GameState game;
    QCOMPARE(game.wonGames, 0);
    QCOMPARE(game.lostGames, 0);
    QCOMPARE(totalGames(game), 0);
    QVERIFY(!game.changeAsked());
}

// The phase is the game's one record of where it stands, with the host's door beside it.
void TestGameRules::phasesFollowTheGame()
{
    ScriptedSource source({0, 1});
    ScopedRandomSource scoped(source);
    GameState game;
    QCOMPARE(game.phase, Phase::Laying);
    startGame(game); // car 0
    QCOMPARE(game.phase, Phase::Laying);
    // startGame draws the car but leaves the phase at Laying; gameLaid is what moves it on to
    // FirstPick. The tests that look only at doors and tallies leave out gameLaid and hostOpened.
    gameLaid(game);
    QCOMPARE(game.phase, Phase::FirstPick);
    QCOMPARE(game.hostDoor, -1);
    QCOMPARE(firstPick(game, 0), 2); // on the car: coin 1, the higher door
    QCOMPARE(game.phase, Phase::HostOpening);
    QCOMPARE(game.hostDoor, 2);
    QVERIFY(game.changeAsked());
    hostOpened(game);
    QCOMPARE(game.phase, Phase::SecondPick);
    QVERIFY(game.changeAsked());
    QVERIFY(!secondPick(game, 1));
    QCOMPARE(game.phase, Phase::Finishing);
    QCOMPARE(game.hostDoor, 2);
    QVERIFY(game.changeAsked());
    endGame(game);
    QCOMPARE(game.phase, Phase::Laying);
    QCOMPARE(game.hostDoor, -1);
    QVERIFY(!game.changeAsked());
}

void TestGameRules::clearTalliesMidGameKeepsTheGameRunning()
{
    // In order: car 1, coin 0, car 0, car 2, coin 0. The second game takes no coin, as its pick is
    // off the car, so a change to any pick here shifts the later draws.
    ScriptedSource source({1, 0, 0, 2, 0});
    ScopedRandomSource scoped(source);
    GameState game;
    startGame(game);          // car 1
    firstPick(game, 1);       // on the car: coin 0
    secondPick(game, 1);      // won
    endGame(game);
    startGame(game);          // car 0
    firstPick(game, 1);
    secondPick(game, 1);      // lost
    endGame(game);
    startGame(game);          // car 2
    firstPick(game, 2);       // coin 0: host opens door 0

    // Cleared between the two picks: the tallies go to zero, while the car, the chosen door and
    // the pending question must survive for the second pick to be judged.
    clearTallies(game);
    QCOMPARE(game.wonGames, 0);
    QCOMPARE(game.lostGames, 0);
    QCOMPARE(totalGames(game), 0);
    QVERIFY(game.changeAsked());
    QCOMPARE(game.carDoor, 2);
    QCOMPARE(game.chosenDoor, 2);

    QVERIFY(secondPick(game, 2));
    QCOMPARE(game.wonGames, 1);
    QCOMPARE(game.lostGames, 0);
}

void TestGameRules::endGameAloneKeepsTheCar()
{
    ScriptedSource source({2});
    ScopedRandomSource scoped(source);
    GameState game;
    startGame(game);
    firstPick(game, 0);
    secondPick(game, 1);
    endGame(game);
    QVERIFY(!game.changeAsked());
    QCOMPARE(game.carDoor, 2);
    // One draw in all, the car's: the pick was off the car, and endGame draws nothing.
    QCOMPARE(source.draws.size(), std::size_t{1});
}

void TestGameRules::nextGameDrawsANewCarAndKeepsTallies()
{
    // Car 0, coin 1, then car 2 for the second game.
    ScriptedSource source({0, 1, 2});
    ScopedRandomSource scoped(source);
    GameState game;
    startGame(game);
    firstPick(game, 0);       // on the car: coin 1
    secondPick(game, 0);      // won
    endGame(game);
    startGame(game);
    QCOMPARE(game.carDoor, 2);
    QVERIFY(!game.changeAsked());
    QCOMPARE(game.wonGames, 1);
    QCOMPARE(game.lostGames, 0);
}

void TestGameRules::switchingWinsTwoThirds()
{
    TwisterSource source(20261215u);
    ScopedRandomSource scoped(source);
    const int games = 30000;
    int switchWins = 0;
    int stayWins = 0;
    GameState game;
    for (int i = 0; i < games; ++i) {
        const bool switching = i % 2 == 0;
        // Ending comes first in the round, so the first call meets a fresh game and the last game
        // is never ended. The total still reaches 30000, because secondPick does the counting.
        endGame(game);
        startGame(game);
        const int pick = drawBelow(3);
        const int opened = firstPick(game, pick);
        const bool won = secondPick(game, switching ? 3 - pick - opened : pick);
        (switching ? switchWins : stayWins) += won ? 1 : 0;
    }
    // Switching and staying take turns, so each has 15000 games. The bounds below lie about six
    // standard errors or more from 2/3 and 1/3.
    const double half = games / 2.0;
    QVERIFY2(switchWins / half > 0.64 && switchWins / half < 0.69, qPrintable(QString::number(switchWins / half)));
    QVERIFY2(stayWins / half > 0.31 && stayWins / half < 0.36, qPrintable(QString::number(stayWins / half)));
    QCOMPARE(totalGames(game), games);
}

void TestGameRules::drawBelowIsUniform()
{
    TwisterSource source(7u);
    const int draws = 30000;
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < draws; ++i) {
        const int value = source.drawBelow(3);
        // Checked before the value is used as an index; QVERIFY returns from the test on failure.
        QVERIFY(value >= 0 && value < 3);
        ++counts[value];
    }
    double chiSquare = 0;
    for (int count : counts) {
        const double expected = draws / 3.0;
        // Each value is expected 10000 times. Counts of 10100, 9900 and 10000 add 1 + 1 + 0 = 2
        // and pass; 10300, 9700 and 10000 give 18 and fail.
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    // 2 degrees of freedom: 13.8 is the 0.1 % critical value.
    QVERIFY2(chiSquare < 13.8, qPrintable(QString::number(chiSquare)));
}

// Runs the tests without creating an application object, so nothing in this suite may depend on an
// event loop.
QTEST_APPLESS_MAIN(TestGameRules)
#include "tst_gamerules.moc"
