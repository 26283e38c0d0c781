#include "PictureLanes.h"

#include "LanePriority.h"
#include "LoadPicture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

namespace pictures {

namespace {

// A game reads two files and decodes two doors at most; work that was stopped may still
// be finishing beside them.
constexpr int laneCount = 4;

std::atomic<void (*)(LaneWork)> laneEntry{nullptr};

struct Job {
    std::function<void()> work;
    QPointer<QObject> context; // read on the window's thread only
    std::function<void()> then;
    std::exception_ptr failure; // what `work` threw: thrown on the window's thread instead of `then`
};

// Where work waits for a lane and its end waits for the window's thread.
std::mutex jobsMutex;
std::deque<std::shared_ptr<Job>> waitingJobs;
std::vector<std::shared_ptr<Job>> finishedJobs;

// Hands finished work on, on the window's thread.
class Mailbox : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // Gone after the pool has waited for its lanes, whose last call on it the lock orders
    // before this.
    ~Mailbox() override { const std::lock_guard lock(jobsMutex); }

public slots:
    void deliver()
    {
        std::vector<std::shared_ptr<Job>> finished;
        {
            const std::lock_guard lock(jobsMutex);
            finished.swap(finishedJobs);
        }
        std::exception_ptr first;
        for (const std::shared_ptr<Job>& job : finished) {
            if (!job->context)
                continue;
            try {
                if (job->failure)
                    std::rethrow_exception(job->failure);
                job->then();
            } catch (...) {
                if (!first)
                    first = std::current_exception();
            }
        }
        if (first)
            std::rethrow_exception(first);
    }
};

Mailbox* mailbox = nullptr; // made with the pool, on the window's thread, before any lane

// A lane's turn: the next waiting job, then its end posted to the mailbox. Nothing of the
// job passes through the toolkit's queues, only the call by its name.
void runNextJob()
{
    lowerThisLane();
    std::shared_ptr<Job> job;
    {
        const std::lock_guard lock(jobsMutex);
        job = std::move(waitingJobs.front());
        waitingJobs.pop_front();
    }
    // A lane is an entry into the program's code: what its work throws is told on the
    // window's thread, under the event's boundary, as everything else is.
    try {
        job->work();
    } catch (...) {
        job->failure = std::current_exception();
    }
    const std::lock_guard lock(jobsMutex);
    finishedJobs.push_back(std::move(job)); // the window's thread lets it go
    QMetaObject::invokeMethod(mailbox, "deliver", Qt::QueuedConnection);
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
    {
        const std::lock_guard lock(jobsMutex);
        waitingJobs.push_back(std::move(job));
    }
    lanes.start([] { runNextJob(); });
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

#include "PictureLanes.moc"
