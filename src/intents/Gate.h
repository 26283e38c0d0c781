#pragma once

#include <QObject>

namespace intents {

// The boxes that can stand over the game window, one at a time.
enum class Box { None, Result, Error };

// The game as the gate sees it. Which intents each phase takes is decided in one
// place, Gate::admit.
enum class Phase {
    Laying,      // a game is being laid: no door takes a pick yet
    FirstPick,   // "Choose a door:": every door takes the pick
    HostOpening, // the first pick is taken: the host is opening a goat door
    SecondPick,  // "Wanna Change?": the two doors still closed take the pick
    Finishing,   // the second pick is taken: the result is shown, then the next game is laid
};

// What a player can ask of the program, by mouse, key, assistive tool or box button.
struct Intent {
    enum class Kind { PickDoor, Reset, Exit, Dismiss };
    Kind kind;
    int door = -1;      // the door picked, from 0
    Box box = Box::None; // the box dismissed

    static Intent pickDoor(int door) { return {Kind::PickDoor, door, Box::None}; }
    static Intent reset() { return {Kind::Reset}; }
    static Intent exit() { return {Kind::Exit}; }
    static Intent dismiss(Box box) { return {Kind::Dismiss, -1, box}; }
};

// The one gate every intent passes, whichever path it came by. It knows the game's
// phase and the box that is up, and takes an intent only where the game can act on it:
// while a box is up nothing but that box's dismissal, a door only while it takes a pick,
// and each pick and each dismissal once. It also keeps a held key to one press (HeldKeys).
class Gate : public QObject {
    Q_OBJECT

public:
    explicit Gate(QObject* parent);

    // Whether the intent is taken now. A taken pick or dismissal moves the gate on at
    // once, so that the same pick or the same box's end cannot be taken twice.
    bool admit(const Intent& intent);

    Phase phase() const { return phase_; }
    Box openBox() const { return box_; }

    // The game tells how it goes on.
    void layingGame();
    void gameLaid();
    void hostOpened(int door);

    // Marks a box as up for as long as it lives: made just before the box runs.
    class BoxUp {
    public:
        explicit BoxUp(Box box);
        ~BoxUp();
        BoxUp(const BoxUp&) = delete;
        BoxUp& operator=(const BoxUp&) = delete;

    private:
        Box previous_;
        bool previousDismissed_;
    };

signals:
    // A box has gone: whatever waited for it may come up now.
    void boxClosed();

private:
    bool admitPick(int door);
    bool admitDismissal(Box box);

    Phase phase_ = Phase::Laying;
    int hostsDoor_ = -1;
    Box box_ = Box::None;
    bool boxDismissed_ = false;
};

// The program's one gate, made with the application object and gone with it.
Gate& gate();

} // namespace intents
