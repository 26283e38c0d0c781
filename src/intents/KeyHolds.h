#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace intents {

// The keys held down, kept from the keyboard's own reports in the order they come: a press of
// a key already down is a repeat. Where the keyboard repeats a key as a release and a press
// stamped with one time, that press is a repeat too. No report is guessed from the clock.
class KeyHolds {
public:
    // Where repeats come as a release and a press stamped alike.
    explicit KeyHolds(bool repeatsInPairs) : repeatsInPairs_(repeatsInPairs) {}

    // Takes a press; whether it repeats a key held down. A press the keyboard flags as a
    // repeat is one, and tells that its key is down.
    bool press(std::uint64_t key, std::uint32_t time, bool flagged);
    void release(std::uint64_t key, std::uint32_t time);
    // The keyboard says which of the keys 0 to 255 are down, and nothing else is.
    void onlyDown(const std::bitset<256>& down);
    void clear();

    void setRepeatsInPairs(bool inPairs) { repeatsInPairs_ = inPairs; }

    // What was said of a press taken lately, looked up by its key and time: a press comes
    // to a window first as a question to its shortcuts, then as the press itself.
    std::optional<bool> verdict(std::uint64_t key, std::uint32_t time) const;

private:
    struct Verdict {
        std::uint64_t key;
        std::uint32_t time;
        bool repeat;
    };

    bool repeatsInPairs_;
    std::unordered_set<std::uint64_t> down_;
    std::unordered_map<std::uint64_t, std::uint32_t> releasedAt_;
    std::deque<Verdict> verdicts_;
};

} // namespace intents
