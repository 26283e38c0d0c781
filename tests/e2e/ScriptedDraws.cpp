// Linked into a test build of the game: its random draws (the car's door in each game, the
// host's coin) come from VELNARY_TEST_DRAWS, a comma-separated list, so that an end-to-end
// test knows what stands where. Past the end of the list a draw fails with an error box.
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

ScriptedSource scriptedSource(scriptedDraws());
const rules::ScopedRandomSource scripted(scriptedSource);

} // namespace
