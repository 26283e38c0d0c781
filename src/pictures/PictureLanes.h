#pragma once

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
// the window's thread (LanePriority.h), so that the window never waits for a picture. The pool belongs to the application object and waits, as that goes, for
// what still runs; work asked to stop ends soon.
QThreadPool& pictureLanes();

// Runs `work` in a lane, then `then` on the window's thread, unless `context` is gone by
// then. Work and its end meet under one lock: what `work` wrote is what `then` reads, and a
// thread checker sees it so (the toolkit's own queues are not built for it to see).
// What `then` throws goes to the event's boundary, once every finished work is handed on;
// so does what `work` throws, in place of `then`.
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
