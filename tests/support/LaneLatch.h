#pragma once

#include "pictures/PictureLanes.h"

#include <condition_variable>
#include <mutex>

// Holds the picture lanes that start work of the kinds it is closed for, up to a count,
// until it is opened: a file that takes its time to read, a picture that takes its time
// to decode. Counts what it held.
class LaneLatch {
public:
    static LaneLatch& the()
    {
        static LaneLatch latch;
        return latch;
    }

    void close(pictures::LaneWork kind, int count = 1000) { close(kind == pictures::LaneWork::Read, kind == pictures::LaneWork::Decode, count); }
    void closeAll(int count = 1000) { close(true, true, count); }
    void open()
    {
        {
            const std::lock_guard lock(mutex_);
            closed_ = false;
        }
        opened_.notify_all();
    }
    bool isClosed() const
    {
        const std::lock_guard lock(mutex_);
        return closed_;
    }
    int held() const
    {
        const std::lock_guard lock(mutex_);
        return held_;
    }
    int waiting() const
    {
        const std::lock_guard lock(mutex_);
        return waiting_;
    }
    // Opens it and lets the lanes be.
    void reset()
    {
        open();
        pictures::setLaneEntry(nullptr);
        const std::lock_guard lock(mutex_);
        held_ = 0;
    }

private:
    void close(bool reads, bool decodes, int count)
    {
        const std::lock_guard lock(mutex_);
        reads_ = reads;
        decodes_ = decodes;
        closed_ = true;
        count_ = held_ + count;
        pictures::setLaneEntry(&LaneLatch::enter);
    }
    static void enter(pictures::LaneWork kind) { the().wait(kind); }
    void wait(pictures::LaneWork kind)
    {
        std::unique_lock lock(mutex_);
        const bool holds = kind == pictures::LaneWork::Read ? reads_ : decodes_;
        if (!closed_ || !holds || held_ >= count_)
            return;
        ++held_;
        ++waiting_;
        opened_.wait(lock, [this] { return !closed_; });
        --waiting_;
    }

    mutable std::mutex mutex_;
    std::condition_variable opened_;
    bool reads_ = false;
    bool decodes_ = false;
    bool closed_ = false;
    int count_ = 0;
    int held_ = 0;
    int waiting_ = 0;
};
