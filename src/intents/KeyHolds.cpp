#include "KeyHolds.h"

#include <algorithm>

namespace intents {

namespace {

// The verdicts kept for presses the toolkit has yet to hand on: it hands each on with the
// batch of the X server's events it was read in.
constexpr std::size_t verdictsKept = 256;

} // namespace

bool KeyHolds::press(std::uint64_t key, std::uint32_t time, bool flagged)
{
    const auto released = releasedAt_.find(key);
    const bool pairedWithRelease = repeatsInPairs_ && released != releasedAt_.end() && released->second == time;
    const bool repeat = flagged || down_.contains(key) || pairedWithRelease;
    down_.insert(key);
    verdicts_.push_back({key, time, repeat});
    if (verdicts_.size() > verdictsKept)
        verdicts_.pop_front();
    return repeat;
}

void KeyHolds::release(std::uint64_t key, std::uint32_t time)
{
    down_.erase(key);
    releasedAt_.insert_or_assign(key, time);
}

void KeyHolds::onlyDown(const std::bitset<256>& down)
{
    std::erase_if(down_, [&down](std::uint64_t key) { return key >= down.size() || !down.test(key); });
    for (std::size_t code = 0; code < down.size(); ++code)
        if (down.test(code))
            down_.insert(code);
}

void KeyHolds::clear()
{
    down_.clear();
}

std::optional<bool> KeyHolds::verdict(std::uint64_t key, std::uint32_t time) const
{
    const auto found = std::find_if(verdicts_.rbegin(), verdicts_.rend(),
                                    [&](const Verdict& v) { return v.key == key && v.time == time; });
    if (found == verdicts_.rend())
        return std::nullopt;
    return found->repeat;
}

} // namespace intents
