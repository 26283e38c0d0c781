#pragma once

// Many games by the game's own rules, for each way of taking the second pick.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sim {

enum class Strategy { Stay, Switch, Random };
inline constexpr std::array<Strategy, 3> strategies{Strategy::Stay, Strategy::Switch, Strategy::Random};

std::string nameOf(Strategy strategy);
// The exact probability of winning, and how it is written as a fraction.
double exactRate(Strategy strategy);
std::string exactFraction(Strategy strategy);

// Games are played in fixed blocks, each with a generator of its own seeded from the run's
// seed, the strategy and the block's number: the same seed gives the same games whatever
// the number of threads.
inline constexpr std::int64_t blockGames = 1 << 16;
std::uint32_t blockSeed(std::uint64_t seed, Strategy strategy, std::int64_t block);

struct Result {
    Strategy strategy = Strategy::Stay;
    std::int64_t games = 0;
    std::int64_t won = 0;
    // Games won after each of the run's checkpoints (game counts, rising), for the plot.
    std::vector<std::int64_t> wonAt;
};

struct Run {
    std::int64_t games = 0;
    std::uint64_t seed = 0;
    int threads = 1;
    std::vector<std::int64_t> checkpoints; // game counts, rising, each at most `games`
};

// Plays `run.games` games for every strategy. `progress` (may be empty) is told from time
// to time how many of all the games are done; it is called from the worker threads.
std::vector<Result> simulate(const Run& run, const std::function<void(std::int64_t done)>& progress = {});

// About `count` game counts from 1 to `games`, evenly spread on a logarithmic scale.
std::vector<std::int64_t> logCheckpoints(std::int64_t games, int count);

// The 95 % Wilson score interval of `won` wins in `games` games.
struct Interval {
    double low = 0;
    double high = 0;
};
Interval wilson(std::int64_t won, std::int64_t games);

} // namespace sim
