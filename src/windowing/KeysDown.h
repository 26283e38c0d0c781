#pragma once

#include <bitset>
#include <optional>

namespace windowing {

// The keys held down on the keyboard now, by X key code, as the X server tells it; none
// where the program does not run on X.
std::optional<std::bitset<256>> keysDown();

} // namespace windowing
