/*
 * Stops one thread in the middle of a stage, so that another thread can act at a known point of
 * its work. arm hooks watch into pictures::stepWatch, and step then runs on each thread that calls
 * the hook; the other side polls holding, calls letGo and reads stepsAfter. One mutex guards the
 * fields they share, and reset both frees a held thread and unhooks the watch.
 */
#pragma once

#include "pictures/WorkStop.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// Holds the thread that takes the given step of a stage, counted on each thread on its own,
// until it is let go; then counts the steps of that stage the same thread still takes.
class StepLatch {
public:
    static StepLatch& the()
    {
        static StepLatch latch;
        return latch;
    }

    void arm(pictures::WorkStage stage, int atStep)
    {
        const std::lock_guard lock(mutex_);
        stage_ = stage;
        atStep_ = atStep;
        ++generation_;
        held_ = {};
        holding_ = false;
        letGo_ = false;
        after_ = 0;
        pictures::stepWatch.store(&StepLatch::watch);
    }
    bool holding() const
    {
        const std::lock_guard lock(mutex_);
        return holding_;
    }
    void letGo()
    {
        {
            const std::lock_guard lock(mutex_);
            letGo_ = true;
        }
        wake_.notify_all();
    }
    int stepsAfter() const
    {
        const std::lock_guard lock(mutex_);
        return after_;
    }
    void reset()
    {
        letGo();
        pictures::stepWatch.store(nullptr);
    }

private:
    static void watch(pictures::WorkStage stage) { the().step(stage); }
    void step(pictures::WorkStage stage)
    {
        thread_local int generation = 0;
        thread_local int steps = 0;
        std::unique_lock lock(mutex_);
        if (stage != stage_)
            return;
        // held_ keeps its thread after letGo, so no second thread is caught before the next arm.
        if (held_ != std::thread::id()) {
            if (held_ == std::this_thread::get_id())
                ++after_;
            return;
        }
        // arm cannot reach the counters of other threads, so each thread drops its old count here.
        // With atStep 3, a thread's first two steps pass and its third holds.
        if (generation != generation_) {
            generation = generation_;
            steps = 0;
        }
        if (++steps < atStep_)
            return;
        held_ = std::this_thread::get_id();
        holding_ = true;
        wake_.wait(lock, [this] { return letGo_; });
        holding_ = false;
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    pictures::WorkStage stage_ = pictures::WorkStage::Read;
    int atStep_ = 0;
    int generation_ = 0;
    std::thread::id held_;
    bool holding_ = false;
    bool letGo_ = false;
    int after_ = 0;
};
