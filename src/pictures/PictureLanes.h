#pragma once

#include "Decoding.h"
#include "JpegPicture.h"
#include "WorkStop.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QThreadPool;

namespace pictures {

// The lanes beside the window where picture files are read and pictures decoded, each below
// the window's thread (LanePriority.h), so that the window never waits for a picture. Four:
// a game reads two files and decodes two at most, and work that was stopped may still be
// ending beside them. The pool belongs to the application object and waits, as that goes,
// for what still runs and what is queued; work asked to stop ends at its next step.
QThreadPool& pictureLanes();

// Runs `work` in a lane, then `then` on the window's thread, unless `context` is gone by
// then. What `work` wrote is what `then` reads, and a thread checker sees it so (the
// toolkit's own queues are not built for it to see). A lane is an entry into the program's
// code: what `work` throws is thrown on the window's thread in place of `then`, and what
// either throws goes to the event's boundary.
void runBeside(std::function<void()> work, QObject* context, std::function<void()> then);

// What a lane is doing, for tests that hold it at a latch.
enum class LaneWork { Read, Decode };
// For tests: called on the lane's thread before each piece of work starts; null for none.
void setLaneEntry(void (*entry)(LaneWork));

// A picture file read in a lane: the picture, or what went wrong.
struct ReadPicture {
    std::unique_ptr<JpegPicture> picture;
    std::exception_ptr failure; // null once read; WorkStopped when it was stopped
};

// Reads `fileName` in a lane, as loadPicture does, and hands what came of it to `then` on
// the window's thread, unless `stop` was asked for before then or `context` is gone.
void readBeside(const QString& fileName, const WorkStop& stop, QObject* context, std::function<void(ReadPicture&)> then);

// Runs `decoding` in a lane and hands it back to `then` on the window's thread, unless
// `context` is gone first.
void decodeBeside(const std::shared_ptr<Decoding>& decoding, QObject* context, std::function<void()> then);

} // namespace pictures
