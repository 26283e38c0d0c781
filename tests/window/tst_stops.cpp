#include "support/ApplicationTestMain.h"
// Every stop of the work beside the window, in each stage the work can meet it in: a file
// read a piece at a time, its markers walked, a picture decoded. The work is held at one of
// its steps while the game ends, a door's picture goes, or the window closes; once let go,
// it must take no further step.
#include "Varo_Unit.h"
#include "app/Application.h"
#include "controls/CoverPanel.h"
#include "controls/PictureBox.h"
#include "controls/SpeedButton.h"
#include "pictures/PictureLanes.h"
#include "pictures/WorkStop.h"
#include "rules/RandomSource.h"
#include "support/JpegFixtures.h"
#include "support/LaneLatch.h"
#include "support/ModalWatcher.h"
#include "support/QueuedEvents.h"
#include "support/ScriptedSource.h"
#include "support/StepLatch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <ctime>
#include <memory>

namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

enum class Stop { NextGame, PictureReplaced, BoxGone, Exit };

// A picture, then this many more bytes of coded data in its scan, before its end marker: a
// stuffed 0xFF every 256 bytes, which the walk passes one by one, a megabyte to a step.
std::vector<std::uint8_t> withLongScan(std::vector<std::uint8_t> bytes, std::size_t extra)
{
    std::vector<std::uint8_t> coded(extra, std::uint8_t{0});
    for (std::size_t at = 0; at + 1 < extra; at += 256)
        coded[at] = 0xFF;
    bytes.insert(bytes.end() - 2, coded.begin(), coded.end());
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(pictures::WorkStage)
Q_DECLARE_METATYPE(Stop)

class TestStops : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void stoppedWorkTakesNoFurtherStep_data();
    void stoppedWorkTakesNoFurtherStep();

private:
    void click(TZodov& window, QWidget* control);

    QTemporaryDir dir_;
};

void TestStops::initTestCase()
{
    app::setUpApplication();
    QVERIFY(dir_.isValid());
    QVERIFY(QDir::setCurrent(dir_.path()));
}

void TestStops::cleanup()
{
    ModalWatcher drain;
    StepLatch::the().reset();
    LaneLatch::the().reset();
    QVERIFY2(pictures::pictureLanes().waitForDone(patience::milliseconds), "the picture lanes never ended their work");
    QVERIFY(runQueuedEvents());
}

void TestStops::click(TZodov& window, QWidget* control)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, control->geometry().center());
}

void TestStops::stoppedWorkTakesNoFurtherStep_data()
{
    QTest::addColumn<pictures::WorkStage>("stage");
    QTest::addColumn<Stop>("stop");
    using pictures::WorkStage;
    QTest::newRow("read, the next game") << WorkStage::Read << Stop::NextGame;
    QTest::newRow("read, Exit") << WorkStage::Read << Stop::Exit;
    QTest::newRow("walk, the next game") << WorkStage::Walk << Stop::NextGame;
    QTest::newRow("walk, Exit") << WorkStage::Walk << Stop::Exit;
    QTest::newRow("decoding, the next game") << WorkStage::Decode << Stop::NextGame;
    QTest::newRow("decoding, its door's picture replaced") << WorkStage::Decode << Stop::PictureReplaced;
    QTest::newRow("decoding, its picture box gone") << WorkStage::Decode << Stop::BoxGone;
    QTest::newRow("decoding, Exit") << WorkStage::Decode << Stop::Exit;
}

void TestStops::stoppedWorkTakesNoFurtherStep()
{
    QFETCH(pictures::WorkStage, stage);
    QFETCH(Stop, stop);
    const QColor goatColor(90, 160, 60);
    // The goat takes many steps in the stage held: 8 pieces of 4 MiB read, 32 megabytes of
    // its scan walked, or 250 rows of blocks decoded.
    if (stage == pictures::WorkStage::Decode) {
        fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(2000, 2000, goatColor));
    } else if (stage == pictures::WorkStage::Walk) {
        fixtures::writeFile("varo.jpeg", withLongScan(fixtures::solidJpeg(300, 200, goatColor), std::size_t{32} << 20));
    } else {
        fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(300, 200, goatColor));
        QFile padded("varo.jpeg");
        QVERIFY(padded.resize(qint64{32} << 20));
    }
    fixtures::writeFile("car.jpeg", fixtures::solidJpeg(200, 300, QColor(30, 60, 200)));
    ScriptedSource source({1, 1}); // the car behind Door2: a first pick on Door1 opens Door3
    rules::ScopedRandomSource scoped(source);
    ModalWatcher boxes;

    StepLatch& latch = StepLatch::the();
    if (stage != pictures::WorkStage::Decode)
        latch.arm(stage, 2);
    auto window = std::make_unique<TZodov>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (stage == pictures::WorkStage::Decode) {
        QVERIFY(patience::waitFor([&] { return !window->readingPictures(); }));
        latch.arm(stage, 5);
        click(*window, window->cover(0)); // the host opens Door3: its goat is decoded
    }
    QVERIFY2(patience::waitFor([&] { return latch.holding(); }), "the work never reached the step held");

    // The stop; what the next game starts is held before it begins.
    switch (stop) {
    case Stop::NextGame:
        LaneLatch::the().closeAll();
        if (stage != pictures::WorkStage::Decode)
            click(*window, window->cover(0));
        click(*window, window->cover(1));
        QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
        QVERIFY(patience::waitFor([&] { return window->cover(2)->isVisible(); }));
        break;
    case Stop::PictureReplaced:
        window->picture(2)->clear();
        break;
    case Stop::BoxGone:
        delete window->picture(2);
        break;
    case Stop::Exit:
        click(*window, window->ui().SpeedButton1);
        QVERIFY(!window->isVisible());
        window.reset();
        break;
    }
    const double cpuBefore = processCpuSeconds();
    latch.letGo();
    // Ended: no lane is busy but those held before the next game's work begins.
    QVERIFY2(patience::waitFor([] { return pictures::pictureLanes().activeThreadCount() == LaneLatch::the().waiting(); }),
             "the stopped work never ended");
    qInfo("after the stop: %d steps, %.3f s of processor time", latch.stepsAfter(), processCpuSeconds() - cpuBefore);
    QCOMPARE(latch.stepsAfter(), 0);
    if (stop == Stop::BoxGone)
        window.reset(); // a window with a box of its layout gone plays no more
    if (stop == Stop::PictureReplaced) {
        // A stop is no failure: the game goes on, and the goat door the player stays on, opened,
        // draws the goat with no error told: the result box comes up, and no other.
        click(*window, window->cover(0));
        QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
        QVERIFY(patience::waitFor([&] { return window->ui().Choose_text->isVisible() && !window->readingPictures(); }));
        QVERIFY2(pictures::pictureLanes().waitForDone(patience::milliseconds), "the picture lanes never ended their work");
        QVERIFY(runQueuedEvents());
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        QCOMPARE(boxes.seen.front().name, QString("resultBox"));
    }
}

VELNARY_TEST_MAIN(TestStops)
#include "tst_stops.moc"
