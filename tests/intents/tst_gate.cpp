#include "intents/Gate.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <iterator>

using intents::Box;
using intents::Intent;
using rules::Phase;

Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(Intent)

namespace {

// The game of every row: the player first picked Door1 (index 0) and the host opened Door3.
rules::GameState gameIn(Phase phase)
{
    rules::GameState game;
    game.phase = phase;
    game.chosenDoor = 0;
    game.hostDoor = phase == Phase::Laying || phase == Phase::FirstPick ? -1 : 2;
    return game;
}

const char* nameOf(Phase phase)
{
    switch (phase) {
    case Phase::Laying:
        return "laying";
    case Phase::FirstPick:
        return "first pick";
    case Phase::HostOpening:
        return "host opening";
    case Phase::SecondPick:
        return "second pick";
    case Phase::Finishing:
        return "finishing";
    }
    return "?";
}

const char* nameOf(Box box)
{
    switch (box) {
    case Box::None:
        return "no box";
    case Box::Result:
        return "result box";
    case Box::Error:
        return "error box";
    case Box::Going:
        return "a box going";
    }
    return "?";
}

} // namespace

class TestGate : public QObject {
    Q_OBJECT

private slots:
    void tableOfTheGame_data();
    void tableOfTheGame();
    void aBoxIsDismissedOnce_data();
    void aBoxIsDismissedOnce();
    void theGateReadsTheWatchedGame();
};

namespace {

// Who may do what, written out by hand as a player would say it. In every game below the
// player picked Door1 first, and from the host's opening on, Door3 is the host's open door.
// Each letter is one intent, in this order:
//   1 2 3  a click on Door1, Door2, Door3
//   r e    Reset Statistics, Exit
//   R E    OK on the result box, OK on the error box
//   < >    a door below the first and above the third
//   n g    the dismissal of no box, and of a box already going
// "x" is taken, "." refused.
struct Expected {
    Phase phase;
    Box box;
    const char* taken; // 123reRE<>ng
};

const Expected whoMayDoWhat[] = {
    // With no box up: the doors the game waits for, Reset and Exit.
    {Phase::Laying, Box::None, /*      */ "...xx......"}, // no door yet: the game is being laid
    {Phase::FirstPick, Box::None, /*   */ "xxxxx......"}, // "Choose a door:": any door
    {Phase::HostOpening, Box::None, /* */ "...xx......"}, // the host is opening a door
    {Phase::SecondPick, Box::None, /*  */ "xx.xx......"}, // "Wanna Change?": not the open door
    {Phase::Finishing, Box::None, /*   */ "...xx......"}, // the result is being shown
    // Under the result box: its OK alone, whatever the game.
    {Phase::Laying, Box::Result, /*      */ ".....x....."},
    {Phase::FirstPick, Box::Result, /*   */ ".....x....."},
    {Phase::HostOpening, Box::Result, /* */ ".....x....."},
    {Phase::SecondPick, Box::Result, /*  */ ".....x....."},
    {Phase::Finishing, Box::Result, /*   */ ".....x....."},
    // Under the error box: its OK alone.
    {Phase::Laying, Box::Error, /*      */ "......x...."},
    {Phase::FirstPick, Box::Error, /*   */ "......x...."},
    {Phase::HostOpening, Box::Error, /* */ "......x...."},
    {Phase::SecondPick, Box::Error, /*  */ "......x...."},
    {Phase::Finishing, Box::Error, /*   */ "......x...."},
    // While a box goes: nothing at all, not even its own OK a second time.
    {Phase::Laying, Box::Going, /*      */ "..........."},
    {Phase::FirstPick, Box::Going, /*   */ "..........."},
    {Phase::HostOpening, Box::Going, /* */ "..........."},
    {Phase::SecondPick, Box::Going, /*  */ "..........."},
    {Phase::Finishing, Box::Going, /*   */ "..........."},
};

} // namespace

void TestGate::tableOfTheGame_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<Box>("box");
    QTest::addColumn<Intent>("intent");
    QTest::addColumn<bool>("taken");
    const struct {
        const char* what;
        Intent intent;
    } intents[] = {
        {"Door1 (picked first)", Intent::pickDoor(0)},
        {"Door2", Intent::pickDoor(1)},
        {"Door3 (the host's once opened)", Intent::pickDoor(2)},
        {"Reset", Intent::reset()},
        {"Exit", Intent::exit()},
        {"OK on the result box", Intent::dismiss(Box::Result)},
        {"OK on the error box", Intent::dismiss(Box::Error)},
        {"no such door below", Intent::pickDoor(-1)},
        {"no such door above", Intent::pickDoor(3)},
        {"dismiss no box", Intent::dismiss(Box::None)},
        {"dismiss a box going", Intent::dismiss(Box::Going)},
    };
    for (const Expected& expected : whoMayDoWhat) {
        QCOMPARE(std::strlen(expected.taken), std::size(intents));
        for (std::size_t i = 0; i < std::size(intents); ++i)
            QTest::addRow("%s, %s: %s", nameOf(expected.phase), nameOf(expected.box), intents[i].what)
                << expected.phase << expected.box << intents[i].intent << (expected.taken[i] == 'x');
    }
}

void TestGate::tableOfTheGame()
{
    QFETCH(Phase, phase);
    QFETCH(Box, box);
    QFETCH(Intent, intent);
    QFETCH(bool, taken);
    QCOMPARE(intents::admits(gameIn(phase), box, intent), taken);
}

void TestGate::aBoxIsDismissedOnce_data()
{
    QTest::addColumn<Box>("box");
    QTest::newRow("result box") << Box::Result;
    QTest::newRow("error box") << Box::Error;
}

// The box that is up is kept in one place: a taken dismissal makes it a box going, so that no
// second path dismisses it and nothing else is taken as it closes; its end tells whatever
// waits for it.
void TestGate::aBoxIsDismissedOnce()
{
    QFETCH(Box, box);
    const Box other = box == Box::Result ? Box::Error : Box::Result;
    QSignalSpy closed(&intents::boxWatch(), &intents::BoxWatch::boxClosed);
    {
        const intents::BoxUp up(box);
        QCOMPARE(intents::openBox(), box);
        QVERIFY(!intents::admit(Intent::reset()));
        QVERIFY(!intents::takeDismissal(other));
        QVERIFY(intents::takeDismissal(box));
        QCOMPARE(intents::openBox(), Box::Going);
        QVERIFY(!intents::takeDismissal(box));
        QVERIFY(!intents::admit(Intent::reset())); // until its loop has ended
        QCOMPARE(closed.count(), 0);
    }
    QCOMPARE(closed.count(), 1);
    QCOMPARE(intents::openBox(), Box::None);
    QVERIFY(intents::admit(Intent::reset()));
    // A box that ends without its dismissal (it could not run: no memory left) is gone all
    // the same, and the game goes on.
    {
        const intents::BoxUp up(box);
        QVERIFY(!intents::admit(Intent::reset()));
    }
    QCOMPARE(closed.count(), 2);
    QCOMPARE(intents::openBox(), Box::None);
    QVERIFY(intents::admit(Intent::reset()));
}

// The gate keeps no phase of its own: it reads the game it watches, as it is now.
void TestGate::theGateReadsTheWatchedGame()
{
    rules::GameState game;
    QVERIFY(!intents::admit(Intent::pickDoor(0))); // no game: one still being laid
    intents::watchGame(&game);
    QVERIFY(!intents::admit(Intent::pickDoor(0)));
    rules::gameLaid(game);
    QVERIFY(intents::admit(Intent::pickDoor(2)));
    game.carDoor = 1;
    QCOMPARE(rules::firstPick(game, 0), 2);
    QVERIFY(!intents::admit(Intent::pickDoor(1))); // the host is still opening Door3
    rules::hostOpened(game);
    QVERIFY(intents::admit(Intent::pickDoor(1)));
    QVERIFY(!intents::admit(Intent::pickDoor(2)));
    rules::secondPick(game, 1);
    QVERIFY(!intents::admit(Intent::pickDoor(1)));
    rules::endGame(game);
    QVERIFY(!intents::admit(Intent::pickDoor(1)));
    // A window that goes takes its game with it: the gate no longer reads it.
    rules::gameLaid(game);
    QVERIFY(intents::admit(Intent::pickDoor(0)));
    intents::unwatchGame(&game);
    QVERIFY(!intents::admit(Intent::pickDoor(0)));
}

QTEST_GUILESS_MAIN(TestGate)
#include "tst_gate.moc"
