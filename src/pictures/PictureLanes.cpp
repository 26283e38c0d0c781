#include "PictureLanes.h"

#include "LoadPicture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent>

namespace pictures {

namespace {

// A game reads two files and decodes two doors at most; work that was stopped may still
// be finishing beside them.
constexpr int laneCount = 4;

std::atomic<void (*)(LaneWork)> laneEntry{nullptr};

void enterLane(LaneWork work)
{
    if (void (*entry)(LaneWork) = laneEntry.load())
        entry(work);
}

} // namespace

QThreadPool& pictureLanes()
{
    static QPointer<QThreadPool> lanes;
    if (!lanes) {
        lanes = new QThreadPool(QCoreApplication::instance());
        lanes->setMaxThreadCount(laneCount);
        lanes->setThreadPriority(QThread::LowPriority);
    }
    return *lanes;
}

void setLaneEntry(void (*entry)(LaneWork))
{
    laneEntry.store(entry);
}

QFuture<void> readBeside(const QString& fileName, const WorkStop& stop, QObject* context,
                         std::function<void(ReadPicture&)> then)
{
    auto read = std::make_shared<ReadPicture>();
    auto work = [read, fileName, stop] {
        enterLane(LaneWork::Read);
        try {
            read->picture = loadPicture(fileName, stop);
        } catch (...) {
            read->failure = std::current_exception();
        }
        read->done.store(true, std::memory_order_release);
    };
    return QtConcurrent::run(&pictureLanes(), std::move(work)).then(context, [read, stop, then = std::move(then)] {
        if (read->done.load(std::memory_order_acquire) && !stop.stopRequested())
            then(*read);
    });
}

QFuture<void> decodeBeside(std::shared_ptr<Decoding> decoding, QObject* context,
                           std::function<void(const std::shared_ptr<Decoding>&)> then)
{
    return QtConcurrent::run(&pictureLanes(),
                             [decoding] {
                                 enterLane(LaneWork::Decode);
                                 decoding->run();
                             })
        .then(context, [decoding, then = std::move(then)] { then(decoding); });
}

} // namespace pictures
