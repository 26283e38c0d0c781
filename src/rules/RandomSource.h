#pragma once

#include <cstdint>
#include <random>

namespace rules {

// Where the game's random draws come from. The program has exactly one source;
// tests put a seeded or scripted one in its place with ScopedRandomSource.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer uniformly distributed over 0 .. n-1 (n >= 1).
    virtual std::int32_t drawBelow(std::int32_t n) = 0;
};

// Mersenne twister with a uniform distribution (no modulo bias).
class TwisterSource final : public RandomSource {
public:
    explicit TwisterSource(std::uint32_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint32_t value) { engine_.seed(value); }
    std::int32_t drawBelow(std::int32_t n) override;

private:
    std::mt19937 engine_;
};

// A seed from a high-resolution clock.
std::uint64_t clockSeed();
// Seeds the program's own generator from the clock.
void seedFromClock();
// One draw from the current source.
std::int32_t drawBelow(std::int32_t n);

// Puts another source in place for as long as this object lives.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& replacement);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* previous_;
};

} // namespace rules
