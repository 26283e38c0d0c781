#include "PictureLanes.h"

#include "LanePriority.h"
#include "LoadPicture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QRunnable>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <mutex>

namespace pictures {

namespace {

constexpr int laneCount = 4;

std::atomic<void (*)(LaneWork)> laneEntry{nullptr};

// One piece of work and its end.
struct Job {
    std::function<void()> work;
    QPointer<QObject> context; // read on the window's thread only
    std::function<void()> then;
    std::exception_ptr failure; // what `work` threw: thrown on the window's thread instead of `then`
};

// The toolkit's queues start a lane's run after it was queued, and deliver an event after it
// was posted, but a thread checker does not see that order inside the toolkit's own code. So
// each hand-over of a job passes this counter too: released by the thread that hands it over,
// before it does, and acquired by the thread that takes it, before it reads the job.
std::atomic<unsigned> handOvers{0};
void handingOver()
{
    handOvers.fetch_add(1, std::memory_order_release);
}
void handedOver()
{
    static_cast<void>(handOvers.load(std::memory_order_acquire));
}

// A job's end, posted by its lane to the window's thread.
const QEvent::Type jobEnded = static_cast<QEvent::Type>(QEvent::registerEventType());
struct JobEnded : QEvent {
    explicit JobEnded(std::shared_ptr<Job> ended) : QEvent(jobEnded), job(std::move(ended)) {}
    ~JobEnded() override { handedOver(); } // also when it is dropped undelivered
    std::shared_ptr<Job> job;
};

// On the window's thread, once the lane is done with the job.
void endJob(const Job& job)
{
    if (!job.context)
        return; // what it works for is gone: nothing of it reaches anything
    if (job.failure)
        std::rethrow_exception(job.failure);
    job.then();
}

// Where the lanes post the ends of their work, on the window's thread. It goes after the
// pool has waited for its lanes; the lock orders their last post before that.
std::mutex postMutex;
class Mailbox : public QObject {
public:
    using QObject::QObject;
    ~Mailbox() override { const std::lock_guard lock(postMutex); }

    bool event(QEvent* event) override
    {
        if (event->type() != jobEnded)
            return QObject::event(event);
        handedOver();
        endJob(*static_cast<JobEnded*>(event)->job);
        return true;
    }
};
Mailbox* mailbox = nullptr; // made with the pool, on the window's thread, before any lane

void runJob(const std::shared_ptr<Job>& job)
{
    lowerThisLane();
    try {
        job->work();
    } catch (...) {
        job->failure = std::current_exception();
    }
    auto ended = std::make_unique<JobEnded>(job);
    const std::lock_guard lock(postMutex);
    handingOver();
    QCoreApplication::postEvent(mailbox, ended.release());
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
    auto job = std::make_shared<Job>(Job{std::move(work), context, std::move(then), nullptr});
    // The runnable holds the job: should it not start, nothing of it is left anywhere.
    std::unique_ptr<QRunnable> lane(QRunnable::create([job] {
        handedOver();
        runJob(job);
    }));
    handingOver();
    lanes.start(lane.get());
    lane.release(); // the pool's now, which deletes it once it has run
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
