#pragma once

#include "WorkStop.h"

#include <QRect>

#include <exception>
#include <memory>

class QPainter;

namespace pictures {

// The decoding a graphic still needs, taken out of it to run on another thread: it holds
// everything it works on, and the graphic waits for it to come back.
class Decoding {
public:
    virtual ~Decoding() = default;
    // Runs it to its end, on any one thread. Never throws: what it comes to is kept for
    // Graphic::finishDecoding.
    virtual void run() noexcept = 0;
    // Asks it to stop soon; what it then comes to is dropped.
    const WorkStop& stop() const { return stop_; }
    // What was thrown where it ran, outside what run() keeps: told by the graphic's next
    // drawing, and never tried again. Written where it ran, read once it is handed back.
    void failWith(std::exception_ptr failure) { failure_ = std::move(failure); }
    const std::exception_ptr& failure() const { return failure_; }

private:
    WorkStop stop_;
    std::exception_ptr failure_;
};

// Something a picture box can hold and draw into its area.
class Graphic {
public:
    virtual ~Graphic() = default;
    // Draws the graphic fitted into area, decoding it first, here, if no decoding was
    // taken out for it. May throw; the picture box reports it.
    virtual void draw(QPainter& painter, const QRect& area) = 0;
    // The part of the area the graphic is drawn into.
    virtual QRect drawnArea(const QRect& area) const = 0;
    // The decoding still needed before it can be drawn into area, for another thread to run;
    // null when there is none, or while one is out.
    virtual std::unique_ptr<Decoding> takeDecoding(const QRect& area) = 0;
    // Takes back, on the graphic's own thread, a decoding it handed out once it has run.
    virtual void finishDecoding(Decoding& done) = 0;
};

} // namespace pictures
