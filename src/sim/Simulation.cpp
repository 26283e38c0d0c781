/*
 * Plays large numbers of games on several threads and merges them into one result per strategy.
 * The games are cut into numbered tasks, one block of one strategy each; threads claim task
 * numbers from a shared atomic counter and write each outcome to that task's own slot. Merging
 * starts only after the threads have been joined and goes by slot, so scheduling cannot change the
 * totals. Helpers choose the game counts to record and put a confidence interval around a measured
 * rate.
 */
#include "Simulation.h"

#include "rules/GameState.h"
#include "rules/RandomSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <exception>
#include <mutex>
#include <thread>

namespace sim {

namespace {

struct Facts {
    const char* name;
    double rate;
    const char* fraction;
};

const Facts& factsOf(Strategy strategy)
{
    // Indexed by the enumerator's value, so the rows must stay in the order Stay, Switch, Random.
    static constexpr Facts facts[] = {{"stay", 1.0 / 3.0, "1/3"}, {"switch", 2.0 / 3.0, "2/3"}, {"random", 0.5, "1/2"}};
    return facts[static_cast<std::size_t>(strategy)];
}

} // namespace

std::string nameOf(Strategy strategy)
{
    return factsOf(strategy).name;
}

double exactRate(Strategy strategy)
{
    return factsOf(strategy).rate;
}

std::string exactFraction(Strategy strategy)
{
    return factsOf(strategy).fraction;
}

std::uint32_t blockSeed(std::uint64_t seed, Strategy strategy, std::int64_t block)
{
    const auto b = static_cast<std::uint64_t>(block);
    // The 64-bit values go in as two halves because seed_seq keeps 32 bits of each element.
    // Changing the elements or their order changes the games a given seed produces.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(strategy), static_cast<std::uint32_t>(b),
                           static_cast<std::uint32_t>(b >> 32)};
    std::uint32_t value = 0;
    sequence.generate(&value, &value + 1);
    return value;
}

namespace {

// The second pick a strategy takes, given the first pick and the door the host opened.
std::int32_t secondPickOf(Strategy strategy, std::int32_t first, std::int32_t opened, rules::RandomSource& source)
{
    // The door indices add up to 3: with first 0 and opened 2, the other is 1.
    const std::int32_t other = 3 - first - opened; // the other closed door
    switch (strategy) {
    case Strategy::Stay:
        return first;
    case Strategy::Switch:
        return other;
    case Strategy::Random:
        return source.drawBelow(2) == 0 ? first : other;
    }
    return first;
}

// Both counts start from zero at the block's first game; simulate turns them into counts for the
// whole run.
struct BlockResult {
    std::int64_t won = 0;
    std::vector<std::int64_t> wonAtCheckpoints; // for the checkpoints inside the block, in order
};

// Plays games first+1 .. first+count of one strategy with the rules, on a source of the block's own.
BlockResult playBlock(Strategy strategy, std::uint64_t seed, std::int64_t block, std::int64_t first,
                      std::int64_t count, const std::vector<std::int64_t>& checkpoints)
{
    rules::TwisterSource source(blockSeed(seed, strategy, block));
    // Sends the rules' own draws, the car and the host's coin, to this block's source. The active
    // source is per thread, so other workers are unaffected. Declared after source, it is
    // destroyed first and puts the old source back while this one still exists.
    rules::ScopedRandomSource scoped(source);
    rules::GameState game;
    rules::endGame(game);
    rules::clearTallies(game);
    BlockResult result;
    // Finds the first checkpoint beyond the games already played. A checkpoint at exactly 65536
    // belongs to block 0, which records it after its last game, so block 1 skips it.
    auto checkpoint = std::upper_bound(checkpoints.begin(), checkpoints.end(), first);
    for (std::int64_t i = 1; i <= count; ++i) {
        // The car must be placed before firstPick, which needs it to choose the host's door. The
        // order of draws is part of what a seed reproduces.
        rules::startGame(game);
        const std::int32_t firstDoor = source.drawBelow(3); // the player's first pick, uniform
        const std::int32_t opened = rules::firstPick(game, firstDoor);
        rules::secondPick(game, secondPickOf(strategy, firstDoor, opened, source));
        rules::endGame(game);
        // A loop rather than a test, so that a repeated checkpoint gets an entry each time and
        // wonAt stays in step with the list.
        for (; checkpoint != checkpoints.end() && *checkpoint == first + i; ++checkpoint)
            result.wonAtCheckpoints.push_back(game.wonGames);
    }
    result.won = game.wonGames;
    return result;
}

} // namespace

std::vector<Result> simulate(const Run& run, const std::function<void(std::int64_t)>& progress)
{
    // Rounded up: 1000000 games make 16 blocks, the last holding the remaining 16960.
    const std::int64_t blocks = (run.games + blockGames - 1) / blockGames;
    const std::int64_t tasks = blocks * static_cast<std::int64_t>(strategies.size());
    // Sized before the threads start and not resized afterwards, so workers can fill different
    // slots without a lock.
    std::vector<BlockResult> done(static_cast<std::size_t>(tasks));
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> gamesDone{0};

    auto work = [&] {
        for (std::int64_t task = next++; task < tasks; task = next++) {
            // Tasks run through all blocks of one strategy before the next: with 16 blocks, task
            // 20 is block 4 of Switch. Without games there are no tasks, so the division by zero
            // blocks is not reached.
            const Strategy strategy = strategies[static_cast<std::size_t>(task / blocks)];
            const std::int64_t block = task % blocks;
            const std::int64_t first = block * blockGames;
            const std::int64_t count = std::min(blockGames, run.games - first);
            done[static_cast<std::size_t>(task)] = playBlock(strategy, run.seed, block, first, count, run.checkpoints);
            // Each total is exact, but threads may report theirs out of order, so progress can see
            // a smaller number after a larger one.
            const std::int64_t total = gamesDone += count;
            if (progress)
                progress(total);
        }
    };
    // What a worker raised ends the run: the others stop at their next task, and the
    // first failure is raised again once every thread has ended.
    std::exception_ptr failure;
    std::mutex failureLock;
    // An exception leaving a thread's function would terminate the program, so it is caught here
    // and kept for the calling thread.
    auto guardedWork = [&] {
        try {
            work();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            next = tasks;
        }
    };
    const int threads = std::max(1, run.threads);
    std::vector<std::thread> workers;
    try {
        // Starts at 1 because the calling thread works too: 4 threads means 3 new ones.
        for (int i = 1; i < threads; ++i)
            workers.emplace_back(guardedWork);
    } catch (...) {
        // A thread that cannot be made: the ones made are stopped and waited for.
        next = tasks;
        // Destroying a thread that is still joinable terminates the program, and the workers use
        // this function's locals by reference.
        for (auto& worker : workers)
            worker.join();
        throw;
    }
    guardedWork();
    for (auto& worker : workers)
        worker.join();
    if (failure)
        std::rethrow_exception(failure);

    // Put the blocks together in game order, whichever thread played them.
    std::vector<Result> results;
    for (std::size_t s = 0; s < strategies.size(); ++s) {
        Result result;
        result.strategy = strategies[s];
        result.games = run.games;
        for (std::int64_t block = 0; block < blocks; ++block) {
            const BlockResult& part = done[s * static_cast<std::size_t>(blocks) + static_cast<std::size_t>(block)];
            for (std::int64_t won : part.wonAtCheckpoints)
                result.wonAt.push_back(result.won + won);
            result.won += part.won;
        }
        results.push_back(std::move(result));
    }
    return results;
}

std::vector<std::int64_t> logCheckpoints(std::int64_t games, int count)
{
    std::vector<std::int64_t> checkpoints;
    if (games < 1 || count < 2)
        return checkpoints;
    const double top = std::log(static_cast<double>(games));
    for (int i = 0; i < count; ++i) {
        // Equal steps in the logarithm: 100 games and 3 points give 1, 10 and 100. Small counts
        // can round to the same number, and the test below drops the repeats: 4 games and 5 points
        // give 1, 2, 3, 4.
        const auto at = static_cast<std::int64_t>(std::llround(std::exp(top * i / (count - 1))));
        if (checkpoints.empty() || at > checkpoints.back())
            checkpoints.push_back(std::min(at, games));
    }
    return checkpoints;
}

Interval wilson(std::int64_t won, std::int64_t games)
{
    // Without games nothing is known about the rate, so the interval is the whole range.
    if (games <= 0)
        return {0, 1};
    constexpr double z = 1.959963984540054;
    const double n = static_cast<double>(games);
    const double p = static_cast<double>(won) / n;
    const double denominator = 1 + z * z / n;
    // The centre is pulled from p towards one half, more strongly for few games. For 50 wins in
    // 100 games the interval is about 0.404 to 0.596; for 0 wins in 10 it still reaches up to
    // about 0.278.
    const double centre = (p + z * z / (2 * n)) / denominator;
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
    return {centre - half, centre + half};
}

} // namespace sim
