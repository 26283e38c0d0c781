#pragma once

#include "WorkStop.h"

#include <exception>

namespace pictures {

// The decoding a picture still needs, taken out of it to run on another thread: it holds
// everything it works on, and the picture waits for it to come back.
class Decoding {
public:
    virtual ~Decoding() = default;
    // Runs it to its end, on any one thread. Never throws: what it comes to is kept for
    // the picture to take back.
    virtual void run() noexcept = 0;
    // Asks it to stop soon; what it then comes to is dropped.
    const WorkStop& stop() const { return stop_; }
    // What was thrown where it ran, outside what run() keeps: told by the picture's next
    // drawing, and never tried again. Written where it ran, read once it is handed back.
    void failWith(std::exception_ptr failure) { failure_ = std::move(failure); }
    const std::exception_ptr& failure() const { return failure_; }

private:
    WorkStop stop_;
    std::exception_ptr failure_;
};

} // namespace pictures
