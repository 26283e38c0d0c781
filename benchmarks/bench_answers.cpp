// How long the window takes to answer an input while a picture is read and decoded
// beside it: for each file, a game is laid with it as the goat, the first pick opens a
// goat door, and the window is sent a key every 10 ms until that door's decoding has come
// to its end (drawn, or ended with an error). Each key's answer is the time from its
// posting, from a thread of its own, to its handling.
//   bench_answers FILE.jpeg...
// Each line: "answers while FILE is read and decoded: longest X ms over N inputs, read in
// R s, decoded in D s (drawn | the error)".
#include "Varo_Unit.h"
#include "app/Application.h"
#include "controls/CoverPanel.h"
#include "controls/PictureBox.h"
#include "pictures/JpegPicture.h"
#include "pictures/PictureLanes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

// Times each probe key from its posting to its arrival at the window. The keys are posted
// from a thread of their own, so that a window that does not take events still gets them
// queued, each stamped with the moment it was posted.
class AnswerClock : public QObject {
public:
    explicit AnswerClock(QWidget* window) : window_(window)
    {
        window->installEventFilter(this);
        // Asked for here: the first ask makes the device, which belongs to the window's thread.
        const QInputDevice* keyboard = QInputDevice::primaryKeyboard();
        poster_ = std::thread([this, keyboard] {
            while (!done_.load()) {
                auto* key = new QKeyEvent(QEvent::KeyPress, Qt::Key_F13, Qt::NoModifier, 0, 0, 0, QString(), false, 1,
                                          keyboard);
                key->setTimestamp(static_cast<quint64>(now()));
                QCoreApplication::postEvent(window_, key);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~AnswerClock() override
    {
        done_.store(true);
        poster_.join();
        QCoreApplication::removePostedEvents(window_, QEvent::KeyPress);
    }
    AnswerClock(const AnswerClock&) = delete;
    AnswerClock& operator=(const AnswerClock&) = delete;

    double longestMs() const { return static_cast<double>(longestNs_) / 1e6; }
    int answered() const { return answered_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F13)
            return false;
        const auto posted = static_cast<qint64>(static_cast<QKeyEvent*>(event)->timestamp());
        longestNs_ = std::max(longestNs_, now() - posted);
        ++answered_;
        return true;
    }

private:
    static qint64 now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    QWidget* window_;
    std::atomic<bool> done_{false};
    std::thread poster_;
    qint64 longestNs_ = 0;
    int answered_ = 0;
};

// Dismisses every box that comes up, noting the error an error box told.
void dismissBoxes(QString& told)
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (box->icon() == QMessageBox::Critical)
            told = box->text();
        box->done(QMessageBox::Ok);
    }
}

template <typename Condition>
void waitFor(Condition done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char* argv[])
{
    app::Application application(argc, argv);
    app::setUpApplication();
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_answers FILE.jpeg...\n");
        return 2;
    }
    QTemporaryDir dir;
    QStringList files;
    for (int i = 1; i < argc; ++i)
        files << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath(); // before any folder changes
    double slowest = 0;
    QString slowestFile;
    for (int i = 1; i < argc; ++i) {
        const QString& file = files.at(i - 1);
        const QString folder = dir.filePath(QString::number(i));
        QDir().mkpath(folder);
        QFile::remove(folder + "/varo.jpeg");
        QFile::remove(folder + "/car.jpeg");
        if (!QFile::link(file, folder + "/varo.jpeg") || !QFile::link(file, folder + "/car.jpeg"))
            return 1;
        QDir::setCurrent(folder);

        QString told;
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [&told] { dismissBoxes(told); });
        boxes.start(20);
        QElapsedTimer read;
        read.start();
        auto window = std::make_unique<TZodov>();
        window->show();
        auto answers = std::make_unique<AnswerClock>(window.get()); // gone before the window
        AnswerClock& clock = *answers;
        waitFor([&] { return !window->readingPictures(); });
        const double readSeconds = static_cast<double>(read.nsecsElapsed()) / 1e9;

        // The first pick: the host opens a goat door, whose picture is this file.
        QElapsedTimer decoded;
        decoded.start();
        window->cover(window->game().carDoor == 0 ? 1 : 0)->click();
        int hostDoor = -1;
        for (int door = 0; door < 3; ++door)
            hostDoor = window->cover(door)->isVisible() ? hostDoor : door;
        const auto* goat = hostDoor < 0 ? nullptr : dynamic_cast<pictures::JpegPicture*>(window->picture(hostDoor)->graphic());
        waitFor([&] { return !goat || goat->decodings() > 0 || !told.isEmpty(); });
        const double decodeSeconds = static_cast<double>(decoded.nsecsElapsed()) / 1e9;
        // The keys posted while it decoded are answered now, if they were not before.
        const int posted = clock.answered();
        waitFor([&] { return clock.answered() > posted + 2; });
        std::printf("answers while %s is read and decoded: longest %.1f ms over %d inputs, read in %.2f s, "
                    "decoded in %.2f s (%s)\n",
                    argv[i], clock.longestMs(), clock.answered(), readSeconds, decodeSeconds,
                    told.isEmpty() ? "drawn" : qPrintable(told));
        std::fflush(stdout);
        if (clock.longestMs() > slowest) {
            slowest = clock.longestMs();
            slowestFile = file;
        }
        answers.reset();
        window.reset();
        pictures::pictureLanes().waitForDone();
    }
    std::printf("longest answer over the picture set: %.1f ms (%s)\n", slowest, qPrintable(slowestFile));
    return 0;
}
