// Linked into a test build of the game: its random draws (the car's door in each game, the
// host's coin) come from VELNARY_TEST_DRAWS, a comma-separated list, so that an end-to-end
// test knows what stands where; past the end of the list a draw fails with an error box.
// With VELNARY_TEST_SEED instead, they come from the program's generator seeded with it, so
// that a long random run is the same each time.
#include "support/ScriptedSource.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

std::deque<std::int32_t> scriptedDraws()
{
    std::deque<std::int32_t> draws;
    const char* script = std::getenv("VELNARY_TEST_DRAWS");
    std::istringstream in(script ? script : "");
    for (std::string draw; std::getline(in, draw, ',');)
        draws.push_back(static_cast<std::int32_t>(std::stoi(draw)));
    return draws;
}

rules::RandomSource& testSource()
{
    if (const char* seed = std::getenv("VELNARY_TEST_SEED")) {
        static rules::TwisterSource seeded(static_cast<std::uint32_t>(std::stoul(seed)));
        return seeded;
    }
    static ScriptedSource scripted(scriptedDraws());
    return scripted;
}

const rules::ScopedRandomSource scripted(testSource());

} // namespace
