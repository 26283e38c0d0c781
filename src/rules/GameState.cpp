#include "GameState.h"

#include "RandomSource.h"

namespace rules {

namespace {

// The host opens a door that is neither the player's nor the car's. When the
// player stands on the car, both others hide goats and a coin picks between them:
// 0 the lower-numbered door, 1 the higher-numbered one.
std::int32_t hostRule(GameState& game)
{
    if (game.carDoor != game.chosenDoor)
        return 3 - game.carDoor - game.chosenDoor;

    game.hostCoin = drawBelow(2);
    const std::int32_t lower = game.chosenDoor == 0 ? 1 : 0;
    const std::int32_t higher = game.chosenDoor == 2 ? 1 : 2;
    return game.hostCoin == 0 ? lower : higher;
}

} // namespace

void clearTallies(GameState& game)
{
    game.wonGames = 0;
    game.lostGames = 0;
}

void endGame(GameState& game)
{
    game.phase = Phase::Laying;
    game.hostDoor = -1;
}

void startGame(GameState& game)
{
    game.carDoor = drawBelow(3);
}

void gameLaid(GameState& game)
{
    game.phase = Phase::FirstPick;
}

std::int32_t firstPick(GameState& game, std::int32_t door)
{
    game.chosenDoor = door;
    game.phase = Phase::HostOpening;
    game.hostDoor = hostRule(game);
    return game.hostDoor;
}

void hostOpened(GameState& game)
{
    game.phase = Phase::SecondPick;
}

bool secondPick(GameState& game, std::int32_t door)
{
    game.chosenDoor = door;
    game.phase = Phase::Finishing;
    const bool won = game.chosenDoor == game.carDoor;
    if (won)
        ++game.wonGames;
    else
        ++game.lostGames;
    return won;
}

std::int32_t totalGames(const GameState& game)
{
    return game.wonGames + game.lostGames;
}

} // namespace rules
