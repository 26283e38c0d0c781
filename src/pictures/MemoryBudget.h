#pragma once

#include "WorkStop.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace pictures {

// The program's one memory bound for its pictures: every picture file held and every
// decoding running takes its bytes from here, whichever game it belongs to. The program
// stays under 1 GiB: the pictures get what the rest of the program leaves of it.
class MemoryBudget {
public:
    // The program's own budget.
    static MemoryBudget& program();

    explicit MemoryBudget(std::uint64_t bytes) : bytes_(bytes) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    enum class Outcome { Taken, Never, Stopped };
    // Takes `bytes`. While they do not fit beside what is taken, it waits until enough is
    // given back. Work whose `stop` is asked for, before or while it waits (and the budget
    // woken after), takes nothing (Stopped). Bytes that could never fit, more than the whole
    // budget less `kept` (what is held, and will stay held, beside the work that asks), are
    // refused at once (Never).
    Outcome take(std::uint64_t bytes, std::uint64_t kept, const WorkStop& stop);
    void give(std::uint64_t bytes);
    // Wakes whatever waits, to look at its stop: called after every stop asked for.
    void wake();

    std::uint64_t bytes() const { return bytes_; }
    std::uint64_t taken() const;
    // How many takers wait now, and the most taken at once so far.
    int waiting() const;
    std::uint64_t peak() const;

private:
    const std::uint64_t bytes_;
    mutable std::mutex mutex_;
    std::condition_variable given_;
    std::uint64_t taken_ = 0;
    std::uint64_t peak_ = 0;
    int waiting_ = 0;
};

// Bytes taken from the program's budget, given back when it goes.
class MemoryCharge {
public:
    MemoryCharge() = default;
    explicit MemoryCharge(std::uint64_t bytes) : bytes_(bytes) {}
    ~MemoryCharge() { release(); }
    MemoryCharge(MemoryCharge&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = 0; }
    MemoryCharge& operator=(MemoryCharge&& other) noexcept
    {
        if (this != &other) {
            release();
            bytes_ = other.bytes_;
            other.bytes_ = 0;
        }
        return *this;
    }
    // Leaves the bytes to whoever gives them back now.
    std::uint64_t handOver()
    {
        const std::uint64_t bytes = bytes_;
        bytes_ = 0;
        return bytes;
    }
    void release()
    {
        if (bytes_)
            MemoryBudget::program().give(bytes_);
        bytes_ = 0;
    }

private:
    std::uint64_t bytes_ = 0;
};

} // namespace pictures
