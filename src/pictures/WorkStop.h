#pragma once

#include <atomic>
#include <exception>
#include <memory>

namespace pictures {

// Asks picture work running beside the window to stop: set on the window's thread when the
// work's game is over, read by the work between its steps. Copies share one flag.
class WorkStop {
public:
    WorkStop() : flag_(std::make_shared<std::atomic<bool>>(false)) {}

    void requestStop() const { flag_->store(true, std::memory_order_relaxed); }
    bool stopRequested() const { return flag_->load(std::memory_order_relaxed); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

// Thrown by a load that was asked to stop: its game is over and nobody waits for it.
class WorkStopped : public std::exception {
public:
    const char* what() const noexcept override { return "picture work stopped"; }
};

// The stages of picture work, each of which looks at its stop between its steps: a piece of
// the file read, a megabyte of its markers walked, a stretch of rows decoded.
enum class WorkStage { Read, Walk, Decode };

// For tests: called on the working thread at each step of a stage, just before the stop is
// looked at; null for none.
inline std::atomic<void (*)(WorkStage)> stepWatch{nullptr};

inline void stepTaken(WorkStage stage)
{
    if (void (*watch)(WorkStage) = stepWatch.load(std::memory_order_relaxed))
        watch(stage);
}

} // namespace pictures
