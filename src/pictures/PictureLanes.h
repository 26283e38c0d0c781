#pragma once

#include "JpegPicture.h"
#include "WorkStop.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThreadPool;

namespace pictures {

// The lanes beside the window where picture files are read and pictures decoded: a thread
// for each picture at work, below the window's priority, so that the window never waits
// for a picture. The pool belongs to the application object and waits, as that goes, for
// what still runs; work asked to stop ends soon.
QThreadPool& pictureLanes();

// What a lane is doing, for tests that hold it at a latch.
enum class LaneWork { Read, Decode };
// For tests: called on the lane's thread before each piece of work starts; null for none.
void setLaneEntry(void (*entry)(LaneWork));

// A picture file read in a lane: the picture, or what went wrong.
struct ReadPicture {
    std::unique_ptr<JpegPicture> picture;
    std::exception_ptr failure; // null once read; WorkStopped when it was stopped

    // Set last by the lane, read first by the window: what the lane wrote is seen whole.
    std::atomic<bool> done{false};
};

// Reads `fileName` in a lane, as loadPicture does, and hands what came of it to `then` on
// `context`'s thread, unless `stop` was asked for before then or `context` is gone.
QFuture<void> readBeside(const QString& fileName, const WorkStop& stop, QObject* context,
                         std::function<void(ReadPicture&)> then);

// Runs `decoding` in a lane and hands it back to `then` on `context`'s thread, unless
// `context` is gone first.
QFuture<void> decodeBeside(std::shared_ptr<Decoding> decoding, QObject* context,
                           std::function<void(const std::shared_ptr<Decoding>&)> then);

} // namespace pictures
