#pragma once

#include <cstdint>

namespace rules {

// The game in progress and the tallies of finished games.
// Door indices are 0, 1, 2 for the first, second and third door.
struct GameState {
    std::int32_t carDoor = 0;     // the door hiding the car this game
    std::int32_t chosenDoor = 0;  // the player's latest pick
    std::int32_t hostCoin = 0;    // the host's last coin, tossed only when the first pick is the car's door
    std::int32_t wonGames = 0;
    std::int32_t lostGames = 0;
    bool changeAsked = false;     // true from the first pick until endGame
};

// Sets the won and lost tallies to zero; the game in progress goes on.
void clearTallies(GameState& game);
// Puts the finished game aside: the next pick is a first pick again.
void endGame(GameState& game);
// Places the car behind a random door (one draw).
void startGame(GameState& game);
// Takes the player's first pick and returns the goat door the host opens.
std::int32_t firstPick(GameState& game, std::int32_t door);
// Takes the second pick, counts the game and returns whether it was won.
bool secondPick(GameState& game, std::int32_t door);
// Won plus lost games.
std::int32_t totalGames(const GameState& game);

} // namespace rules
