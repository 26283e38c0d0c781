#include "PictureLanes.h"

#include "LanePriority.h"
#include "LoadPicture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <mutex>

namespace pictures {

namespace {

constexpr int laneCount = 4;

std::atomic<void (*)(LaneWork)> laneEntry{nullptr};

// One piece of work and its end. The lane that runs it and the window's thread that ends it
// meet on `handOver`: the lane takes it up under the lock after it was made, and the window's
// thread reads it under the lock after the lane has let it go.
struct Job {
    std::function<void()> work;
    QPointer<QObject> context; // read on the window's thread only
    std::function<void()> then;
    std::exception_ptr failure; // what `work` threw: thrown on the window's thread instead of `then`
    std::mutex handOver;
};

// Where the lanes post the ends of their work, on the window's thread. It goes after the
// pool has waited for its lanes; the lock orders their last post before that.
std::mutex postMutex;
class Mailbox : public QObject {
public:
    using QObject::QObject;
    ~Mailbox() override { const std::lock_guard lock(postMutex); }
};
Mailbox* mailbox = nullptr; // made with the pool, on the window's thread, before any lane

// On the window's thread, once the lane is done with the job.
void endJob(const std::shared_ptr<Job>& job)
{
    const std::lock_guard lock(job->handOver);
    if (!job->context)
        return; // what it works for is gone: nothing of it reaches anything
    if (job->failure)
        std::rethrow_exception(job->failure);
    job->then();
}

void runJob(const std::shared_ptr<Job>& job)
{
    lowerThisLane();
    {
        const std::lock_guard lock(job->handOver);
        try {
            job->work();
        } catch (...) {
            job->failure = std::current_exception();
        }
    }
    const std::lock_guard lock(postMutex);
    QMetaObject::invokeMethod(mailbox, [job] { endJob(job); }, Qt::QueuedConnection);
}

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
        // The pool waits for its lanes as it goes, before its children: the mailbox outlives them.
        mailbox = new Mailbox(lanes);
    }
    return *lanes;
}

void runBeside(std::function<void()> work, QObject* context, std::function<void()> then)
{
    QThreadPool& lanes = pictureLanes();
    auto job = std::make_shared<Job>();
    {
        const std::lock_guard lock(job->handOver);
        job->work = std::move(work);
        job->context = context;
        job->then = std::move(then);
    }
    // The runnable holds the job: should it not start, nothing of it is left anywhere.
    lanes.start([job] { runJob(job); });
}

void setLaneEntry(void (*entry)(LaneWork))
{
    laneEntry.store(entry);
}

void readBeside(const QString& fileName, const WorkStop& stop, QObject* context, std::function<void(ReadPicture&)> then)
{
    auto read = std::make_shared<ReadPicture>();
    runBeside(
        [read, fileName, stop] {
            enterLane(LaneWork::Read);
            try {
                read->picture = loadPicture(fileName, stop);
            } catch (...) {
                read->failure = std::current_exception();
            }
        },
        context,
        [read, stop, then = std::move(then)] {
            if (!stop.stopRequested())
                then(*read);
        });
}

void decodeBeside(const std::shared_ptr<Decoding>& decoding, QObject* context, std::function<void()> then)
{
    runBeside(
        [decoding] {
            try {
                enterLane(LaneWork::Decode);
                decoding->run();
            } catch (...) {
                decoding->failWith(std::current_exception());
            }
        },
        context, std::move(then));
}

} // namespace pictures
