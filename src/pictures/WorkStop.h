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

} // namespace pictures
