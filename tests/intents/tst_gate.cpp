#include "intents/Gate.h"

#include <QSignalSpy>
#include <QtTest>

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

// Every phase, every box, every intent: the doors taken only by the picks the game waits for.
void TestGate::tableOfTheGame_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<Box>("box");
    QTest::addColumn<Intent>("intent");
    QTest::addColumn<bool>("taken");

    const Phase phases[] = {Phase::Laying, Phase::FirstPick, Phase::HostOpening, Phase::SecondPick, Phase::Finishing};
    const Box boxes[] = {Box::None, Box::Result, Box::Error, Box::Going};
    for (const Phase phase : phases) {
        for (const Box box : boxes) {
            const bool free = box == Box::None;
            auto row = [&](const char* what, const Intent& intent, bool taken) {
                QTest::addRow("%s, %s: %s", nameOf(phase), nameOf(box), what) << phase << box << intent << taken;
            };
            // Door1 is the door picked first, Door3 the host's, once the first pick is taken.
            row("Door1 (picked first)", Intent::pickDoor(0), free && (phase == Phase::FirstPick || phase == Phase::SecondPick));
            row("Door2", Intent::pickDoor(1), free && (phase == Phase::FirstPick || phase == Phase::SecondPick));
            row("Door3 (the host's)", Intent::pickDoor(2), free && phase == Phase::FirstPick);
            row("no such door below", Intent::pickDoor(-1), false);
            row("no such door above", Intent::pickDoor(3), false);
            row("Reset", Intent::reset(), free);
            row("Exit", Intent::exit(), free);
            row("dismiss the result box", Intent::dismiss(Box::Result), box == Box::Result);
            row("dismiss the error box", Intent::dismiss(Box::Error), box == Box::Error);
            row("dismiss no box", Intent::dismiss(Box::None), false);
            row("dismiss a box going", Intent::dismiss(Box::Going), false);
        }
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
