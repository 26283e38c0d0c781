/*
 * Decides each player intent from the game's phase and the box that is up. A dismissal is judged
 * by the box alone; other intents are refused under a box, and a pick must also suit the phase.
 * Taken picks advance the phase here, while layingGame, gameLaid and hostOpened set the phases in
 * between without checking which came before.
 */
#include "Gate.h"

#include "HeldKeys.h"

#include <QCoreApplication>
#include <QPointer>

namespace intents {

Gate::Gate(QObject* parent) : QObject(parent)
{
    if (parent)
        parent->installEventFilter(new HeldKeys(this));
}

Gate& gate()
{
    // The QPointer turns null when the application object deletes the gate, so a later application
    // object gets a fresh one.
    static QPointer<Gate> theGate;
    if (!theGate)
        theGate = new Gate(QCoreApplication::instance());
    return *theGate;
}

bool Gate::admit(const Intent& intent)
{
    if (intent.kind == Intent::Kind::Dismiss)
        return admitDismissal(intent.box);
    // Under a box the window waits: no pick, no reset, no exit.
    if (box_ != Box::None)
        return false;
    switch (intent.kind) {
    case Intent::Kind::PickDoor:
        return admitPick(intent.door);
    case Intent::Kind::Reset:
    case Intent::Kind::Exit:
        return true;
    case Intent::Kind::Dismiss:
        break;
    }
    return false;
}

bool Gate::admitPick(int door)
{
    if (door < 0 || door > 2)
        return false;
    switch (phase_) {
    case Phase::FirstPick:
        // Moved on before the answer, so a second click finds HostOpening and is refused until
        // hostOpened is called.
        phase_ = Phase::HostOpening;
        return true;
    case Phase::SecondPick:
        if (door == hostsDoor_)
            return false; // open already: its cover is gone
        phase_ = Phase::Finishing;
        return true;
    case Phase::Laying:
    case Phase::HostOpening:
    case Phase::Finishing:
        break;
    }
    return false;
}

bool Gate::admitDismissal(Box box)
{
    if (box == Box::None || box != box_ || boxDismissed_)
        return false;
    // box_ stays set until BoxUp is destroyed, so a dismissed box still holds back picks, reset
    // and exit.
    boxDismissed_ = true;
    return true;
}

void Gate::layingGame()
{
    phase_ = Phase::Laying;
    hostsDoor_ = -1;
}

void Gate::gameLaid()
{
    phase_ = Phase::FirstPick;
}

void Gate::hostOpened(int door)
{
    phase_ = Phase::SecondPick;
    hostsDoor_ = door;
}

Gate::BoxUp::BoxUp(Box box) : previous_(gate().box_), previousDismissed_(gate().boxDismissed_)
{
    gate().box_ = box;
    gate().boxDismissed_ = false;
}

Gate::BoxUp::~BoxUp()
{
    // The outer box's state is restored before the signal, so slots already see this box gone. An
    // exception leaving a destructor would end the program.
    Gate& theGate = gate();
    theGate.box_ = previous_;
    theGate.boxDismissed_ = previousDismissed_;
    try {
        emit theGate.boxClosed();
    } catch (...) {
        // Memory ran out as the box went: an error box that waited for it is not shown.
    }
}

} // namespace intents
