/*
 * Decides whether a player's intent is taken, from two shared values: the watched game and the box
 * that is up. Both go into the table in admits. The box value goes from None to the box shown, to
 * Going once its dismissal is taken, and back to None when its BoxUp is destroyed.
 */
#include "Gate.h"

#include <QCoreApplication>
#include <QPointer>

namespace intents {

namespace {

const rules::GameState* watchedGame = nullptr;
Box boxUp = Box::None;

bool admitsPick(const rules::GameState& game, int door)
{
    if (door < 0 || door > 2)
        return false;
    switch (game.phase) {
    case rules::Phase::FirstPick:
        return true;
    case rules::Phase::SecondPick:
        return door != game.hostDoor; // open already: its cover is gone
    case rules::Phase::Laying:
    case rules::Phase::HostOpening:
    case rules::Phase::Finishing:
        break;
    }
    return false;
}

} // namespace

bool admits(const rules::GameState& game, Box box, const Intent& intent)
{
    // Must come before the box check, which would refuse it. Once boxUp is Going, a second
    // dismiss(Result) no longer matches and is refused.
    if (intent.kind == Intent::Kind::Dismiss)
        return (intent.box == Box::Result || intent.box == Box::Error) && intent.box == box;
    // Under a box the window waits: no pick, no reset, no exit.
    if (box != Box::None)
        return false;
    switch (intent.kind) {
    case Intent::Kind::PickDoor:
        return admitsPick(game, intent.door);
    case Intent::Kind::Reset:
    case Intent::Kind::Exit:
        return true;
    case Intent::Kind::Dismiss:
        break;
    }
    return false;
}

bool admit(const Intent& intent)
{
    static const rules::GameState beingLaid;
    return admits(watchedGame ? *watchedGame : beingLaid, boxUp, intent);
}

void watchGame(const rules::GameState* game)
{
    watchedGame = game;
}

void unwatchGame(const rules::GameState* game)
{
    // A different game registered since then stays watched.
    if (watchedGame == game)
        watchedGame = nullptr;
}

Box openBox()
{
    return boxUp;
}

bool takeDismissal(Box box)
{
    if (!admit(Intent::dismiss(box)))
        return false;
    boxUp = Box::Going;
    return true;
}

BoxWatch& boxWatch()
{
    static QPointer<BoxWatch> theWatch;
    if (!theWatch)
        theWatch = new BoxWatch(QCoreApplication::instance());
    return *theWatch;
}

BoxUp::BoxUp(Box box)
{
    boxUp = box;
}

BoxUp::~BoxUp()
{
    // Cleared before the signal, so a directly connected slot finds no box up.
    boxUp = Box::None;
    // An exception leaving this destructor would end the program.
    try {
        emit boxWatch().boxClosed();
    } catch (...) {
        // Memory ran out as the box went: an error box that waited for it is not shown.
    }
}

} // namespace intents
