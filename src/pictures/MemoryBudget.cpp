#include "MemoryBudget.h"

#include <algorithm>

namespace pictures {

namespace {

// The whole program stays under 1 GiB; this much of it is the program's own, its window,
// its libraries and the toolkit's, measured at about 60 MiB and rounded up.
constexpr std::uint64_t programBound = std::uint64_t{1} << 30;
constexpr std::uint64_t programOwn = std::uint64_t{128} << 20;

} // namespace

MemoryBudget& MemoryBudget::program()
{
    static MemoryBudget budget(programBound - programOwn);
    return budget;
}

MemoryBudget::Outcome MemoryBudget::take(std::uint64_t bytes, std::uint64_t kept, const WorkStop& stop)
{
    std::unique_lock lock(mutex_);
    if (bytes > bytes_ - std::min(kept, bytes_))
        return Outcome::Never;
    if (stop.stopRequested())
        return Outcome::Stopped;
    ++waiting_;
    // Bytes given back wake it, and so does whoever asks for its stop (wake()).
    given_.wait(lock, [&] { return taken_ + bytes <= bytes_ || stop.stopRequested(); });
    --waiting_;
    if (taken_ + bytes > bytes_)
        return Outcome::Stopped;
    taken_ += bytes;
    peak_ = std::max(peak_, taken_);
    return Outcome::Taken;
}

void MemoryBudget::give(std::uint64_t bytes)
{
    {
        const std::lock_guard lock(mutex_);
        taken_ -= std::min(bytes, taken_);
    }
    given_.notify_all();
}

void MemoryBudget::wake()
{
    {
        const std::lock_guard lock(mutex_); // a waiter between its look and its wait sees it
    }
    given_.notify_all();
}

std::uint64_t MemoryBudget::taken() const
{
    const std::lock_guard lock(mutex_);
    return taken_;
}

int MemoryBudget::waiting() const
{
    const std::lock_guard lock(mutex_);
    return waiting_;
}

std::uint64_t MemoryBudget::peak() const
{
    const std::lock_guard lock(mutex_);
    return peak_;
}

} // namespace pictures
