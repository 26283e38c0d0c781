// Prints how fast the simulator plays: on one thread against a loop that makes the same
// random draws and nothing else (the most any simulation could do), and its speed-up
// from one thread to two. Pairs are measured side by side, interleaved; medians.
//   bench_sim [GAMES [RUNS]]
#include "Figures.h"
#include "rules/RandomSource.h"
#include "sim/Simulation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

volatile std::int64_t sink = 0; // keeps the work from being optimised away

// The same random draws a simulated game makes, with no rules and no tallies: what the
// rules cost is measured against this. Returns a checksum so that nothing is optimised out.
std::int64_t drawsOnlyOf(std::int64_t games, std::uint64_t seed)
{
    std::int64_t sum = 0;
    const std::int64_t blocks = (games + sim::blockGames - 1) / sim::blockGames;
    for (sim::Strategy strategy : sim::strategies) {
        for (std::int64_t block = 0; block < blocks; ++block) {
            rules::TwisterSource source(sim::blockSeed(seed, strategy, block));
            const std::int64_t count = std::min(sim::blockGames, games - block * sim::blockGames);
            for (std::int64_t i = 0; i < count; ++i) {
                const std::int32_t car = source.drawBelow(3);
                const std::int32_t first = source.drawBelow(3);
                if (car == first)
                    sum += source.drawBelow(2);
                if (strategy == sim::Strategy::Random)
                    sum += source.drawBelow(2);
                sum += car + first;
            }
        }
    }
    return sum;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::int64_t games = argc > 1 ? std::atoll(argv[1]) : 2'000'000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    std::vector<double> oneThread, drawsOnly, twoThreads;
    for (int i = 0; i < runs; ++i) {
        oneThread.push_back(seconds([&] { sink = sink + sim::simulate({.games = games, .seed = 1, .threads = 1, .checkpoints = {}})[0].won; }));
        drawsOnly.push_back(seconds([&] { sink = sink + drawsOnlyOf(games, 1); }));
        twoThreads.push_back(seconds([&] { sink = sink + sim::simulate({.games = games, .seed = 1, .threads = 2, .checkpoints = {}})[0].won; }));
    }
    report("simulator, one thread, against the same draws alone", oneThread, drawsOnly);
    std::printf("  %.1f million games a second on one thread (three strategies of %lld games each)\n",
                3.0 * static_cast<double>(games) / median(oneThread) / 1e6, static_cast<long long>(games));
    std::printf("simulator speed-up from one thread to two: %.2f\n", median(oneThread) / median(twoThreads));
    return 0;
}
