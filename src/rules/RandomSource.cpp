#include "RandomSource.h"

#include <chrono>

namespace rules {

namespace {
TwisterSource programSource;
// Per thread: the game has one thread; a simulation gives each of its threads a source of its own.
thread_local RandomSource* activeSource = &programSource;
} // namespace

std::int32_t TwisterSource::drawBelow(std::int32_t n)
{
    std::uniform_int_distribution<std::int32_t> distribution(0, n - 1);
    return distribution(engine_);
}

std::uint64_t clockSeed()
{
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Fold the whole counter into the seed so that runs started within the same second differ.
    std::seed_seq sequence{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    std::uint32_t halves[2] = {};
    sequence.generate(halves, halves + 2);
    return std::uint64_t{halves[0]} << 32 | halves[1];
}

void seedFromClock()
{
    programSource.seed(static_cast<std::uint32_t>(clockSeed()));
}

std::int32_t drawBelow(std::int32_t n)
{
    return activeSource->drawBelow(n);
}

ScopedRandomSource::ScopedRandomSource(RandomSource& replacement) : previous_(activeSource)
{
    activeSource = &replacement;
}

ScopedRandomSource::~ScopedRandomSource()
{
    activeSource = previous_;
}

} // namespace rules
