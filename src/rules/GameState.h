#pragma once

#include <cstdint>

namespace rules {

// Where a game stands. Which intent each phase takes is the gate's to say (intents/Gate.h).
enum class Phase : std::int8_t {
    Laying,      // a game is being laid: no door takes a pick yet
    FirstPick,   // "Choose a door:": every door takes the pick
    HostOpening, // the first pick is taken: the host is opening a goat door
    SecondPick,  // "Wanna Change?": the two doors still closed take the pick
    Finishing,   // the second pick is taken: the result is shown, then the next game is laid
};

// The game in progress and the tallies of finished games.
// Door indices are 0, 1, 2 for the first, second and third door.
struct GameState {
    std::int32_t carDoor = 0;     // the door hiding the car this game
    std::int32_t chosenDoor = 0;  // the player's latest pick
    std::int32_t hostCoin = 0;    // the host's last coin, tossed only when the first pick is the car's door
    std::int32_t wonGames = 0;
    std::int32_t lostGames = 0;
    Phase phase = Phase::Laying;  // the one record of where the game stands
    std::int32_t hostDoor = -1;   // the goat door the host opens this game; -1 before the first pick

    // From the first pick until endGame: the next pick is a second pick.
    bool changeAsked() const { return phase == Phase::HostOpening || phase == Phase::SecondPick || phase == Phase::Finishing; }
};

// Sets the won and lost tallies to zero; the game in progress goes on.
void clearTallies(GameState& game);
// Puts the finished game aside: the next game is being laid, and its next pick is a first pick.
void endGame(GameState& game);
// Places the car behind a random door (one draw).
void startGame(GameState& game);
// The game is laid: the doors take the first pick.
void gameLaid(GameState& game);
// Takes the player's first pick and returns the goat door the host opens.
std::int32_t firstPick(GameState& game, std::int32_t door);
// The host's door is open: the doors still closed take the second pick.
void hostOpened(GameState& game);
// Takes the second pick, counts the game and returns whether it was won.
bool secondPick(GameState& game, std::int32_t door);
// Won plus lost games.
std::int32_t totalGames(const GameState& game);

} // namespace rules
