#pragma once

#include "rules/GameState.h"

#include <QObject>

namespace intents {

// The boxes that can stand over the game window, one at a time. A box whose dismissal is
// taken is Going until its own loop has ended: nothing else is taken while it goes.
enum class Box { None, Result, Error, Going };

// What a player can ask of the program, by mouse, key, assistive tool, box button or the
// window's frame.
struct Intent {
    enum class Kind { PickDoor, Reset, Exit, Dismiss };
    Kind kind;
    int door = -1;       // the door picked, from 0
    Box box = Box::None; // the box dismissed

    static Intent pickDoor(int door) { return {Kind::PickDoor, door, Box::None}; }
    static Intent reset() { return {Kind::Reset}; }
    static Intent exit() { return {Kind::Exit}; }
    static Intent dismiss(Box box) { return {Kind::Dismiss, -1, box}; }
};

// The gate's table: whether an intent is taken in this game with this box up. While a box
// is up nothing but that box's dismissal; a door only while the game takes a pick, never
// the host's open door. The table keeps nothing: each taken pick moves the game on (rules),
// and each taken dismissal takes its box down (takeDismissal). The box that is up is the one
// thing the gate keeps (openBox).
bool admits(const rules::GameState& game, Box box, const Intent& intent);

// The one gate every intent passes, whichever path it came by: the table, read against the
// game being played (watchGame) and the box that is up.
bool admit(const Intent& intent);

// The game the gate reads: the window's own state, for as long as the window lives.
// With none, the gate reads a game still being laid.
void watchGame(const rules::GameState* game);
// The window goes: the gate no longer reads its game.
void unwatchGame(const rules::GameState* game);

// The box that is up, kept here alone; every box asks for it.
Box openBox();

// A box's dismissal through the gate: once taken, the box is Going, so that no other path
// dismisses it again, and nothing else is taken, while it closes.
bool takeDismissal(Box box);

// Marks a box as up for as long as it lives: made just before the box runs.
class BoxUp {
public:
    explicit BoxUp(Box box);
    ~BoxUp();
    BoxUp(const BoxUp&) = delete;
    BoxUp& operator=(const BoxUp&) = delete;
};

// Tells when a box has gone, so that whatever waited for it may come up now.
class BoxWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void boxClosed();
};

// The program's one watch, made with the application object and gone with it.
BoxWatch& boxWatch();

} // namespace intents
