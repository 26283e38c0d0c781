#include "support/ApplicationTestMain.h"
// The window never waits for a picture: files are read and pictures decoded in lanes
// beside it. Here a lane is held at a latch while the player goes on by every path; the
// next game stops what it holds, and nothing it comes to reaches a door; what a lane finds
// wrong is told in the error box, after the result box when that is up.
#include "Varo_Unit.h"
#include "app/Application.h"
#include "controls/CoverPanel.h"
#include "controls/PictureBox.h"
#include "controls/SpeedButton.h"
#include "intents/Gate.h"
#include "pictures/JpegPicture.h"
#include "pictures/PictureLanes.h"
#include "rules/RandomSource.h"
#include "support/DoorPictures.h"
#include "support/JpegFixtures.h"
#include "support/LaneLatch.h"
#include "support/ModalWatcher.h"
#include "support/QueuedEvents.h"
#include "support/ScriptedSource.h"

#include <QAccessible>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace {

const QColor goatColor(90, 160, 60);
const QColor carColor(30, 60, 200);

const pictures::JpegPicture* pictureBehind(TZodov& window, int door)
{
    return pictureShownBy(window.picture(door));
}

// The middle of what a door's picture box shows now, over the window's cream.
QColor shownNow(TZodov& window, int door)
{
    controls::PictureBox* box = window.picture(door);
    QImage drawn(box->size(), QImage::Format_RGB32);
    drawn.fill(window.palette().color(QPalette::Window));
    box->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    return drawn.pixelColor(drawn.rect().center());
}

bool near(QColor shown, QColor expected)
{
    return qAbs(shown.red() - expected.red()) <= 8 && qAbs(shown.green() - expected.green()) <= 8 &&
           qAbs(shown.blue() - expected.blue()) <= 8;
}

} // namespace

class TestBeside : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void heldDecodingKeepsNoInputWaiting();
    void exitWhileADecodingIsHeld();
    void nextGameStopsWhatItsDoorsDecode();
    void nextGameStopsWhatTheLastOneReads();
    void whatALaneThrowsIsTold_data();
    void whatALaneThrowsIsTold();
    void errorFoundBesideIsToldAfterTheResultBox_data();
    void errorFoundBesideIsToldAfterTheResultBox();

private:
    std::unique_ptr<TZodov> openWindow();
    void click(TZodov& window, QWidget* control);

    QTemporaryDir dir_;
    std::unique_ptr<ScriptedSource> source_;
    std::unique_ptr<rules::ScopedRandomSource> scoped_;
};

void TestBeside::initTestCase()
{
    app::setUpApplication();
    QVERIFY(dir_.isValid());
    QVERIFY(QDir::setCurrent(dir_.path()));
}

void TestBeside::init()
{
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(300, 200, goatColor));
    fixtures::writeFile("car.jpeg", fixtures::solidJpeg(200, 300, carColor));
    source_ = std::make_unique<ScriptedSource>();
    scoped_ = std::make_unique<rules::ScopedRandomSource>(*source_);
}

void TestBeside::cleanup()
{
    // What the last row's lanes found after it ended is told, and dismissed, here.
    ModalWatcher drain;
    LaneLatch::the().reset();
    QVERIFY2(pictures::pictureLanes().waitForDone(patience::milliseconds), "the picture lanes never ended their work");
    QVERIFY(runQueuedEvents());
    scoped_.reset();
    source_.reset();
}

std::unique_ptr<TZodov> TestBeside::openWindow()
{
    auto window = std::make_unique<TZodov>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get(), patience::milliseconds))
        qWarning("the window did not become active");
    return window;
}

void TestBeside::click(TZodov& window, QWidget* control)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, control->geometry().center());
}

// While the host's door decodes, held at a latch, every path is taken at once: the door
// shows its empty box, and a click, a key, a press action and the result box all answer.
void TestBeside::heldDecodingKeepsNoInputWaiting()
{
    source_->push(1); // the car behind Door2
    source_->push(0); // the next game's car, behind Door1
    ModalWatcher boxes;
    auto window = openWindow();
    QVERIFY(patience::waitFor([&] { return !window->readingPictures(); }));
    LaneLatch::the().close(pictures::LaneWork::Decode);

    click(*window, window->cover(0)); // a goat: the host opens Door3
    QVERIFY(!window->cover(2)->isVisible());
    QVERIFY(patience::waitFor([] { return LaneLatch::the().waiting() == 1; }));
    QVERIFY(window->picture(2)->decoding());
    QCOMPARE(shownNow(*window, 2), window->palette().color(QPalette::Window)); // the empty door
    QVERIFY(window->ui().change_text->isVisible());

    // A press action on the cover the host opened is not taken: its cover is gone.
    QAccessible::queryAccessibleInterface(window->cover(2))->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QVERIFY(runQueuedEvents());
    QVERIFY(boxes.seen.empty());

    // The second pick by key, while the host's door is still held.
    QTest::keyClick(window->windowHandle(), Qt::Key_2);
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QCOMPARE(boxes.seen[0].text, QString("You win!"));
    QVERIFY(patience::waitFor([&] { return window->cover(1)->isVisible(); })); // the next game is laid
    QCOMPARE(window->ui().a_text->caption(), QString("1"));
    // Both opened doors' decodings held all along (the second one's lane may start late).
    QVERIFY(patience::waitFor([] { return LaneLatch::the().waiting() == 2; }));
    QCOMPARE(LaneLatch::the().held(), 2);

    // And the next game is picked by an assistive tool's press action, all still held.
    QAccessible::queryAccessibleInterface(window->cover(1))->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QVERIFY(patience::waitFor([&] { return window->game().changeAsked(); }));
    QCOMPARE(window->game().phase, rules::Phase::SecondPick);
    QVERIFY(!window->cover(2)->isVisible()); // the car is behind Door1: the host opens Door3
    QVERIFY(patience::waitFor([] { return LaneLatch::the().waiting() == 3; }));
    LaneLatch::the().open();
    QVERIFY(patience::waitFor([&] { return !window->picture(2)->decoding(); }));
    QVERIFY(near(shownNow(*window, 2), goatColor)); // drawn the moment it came
}

// Exit is taken at once, with a decoding held; let go, the held work ends with the window gone.
void TestBeside::exitWhileADecodingIsHeld()
{
    source_->push(1);
    auto window = openWindow();
    QVERIFY(patience::waitFor([&] { return !window->readingPictures(); }));
    LaneLatch::the().close(pictures::LaneWork::Decode);
    click(*window, window->cover(0));
    QVERIFY(patience::waitFor([] { return LaneLatch::the().waiting() == 1; }));
    click(*window, window->ui().SpeedButton1);
    QVERIFY(!window->isVisible());
    window.reset();
    LaneLatch::the().open();
    QVERIFY2(pictures::pictureLanes().waitForDone(patience::milliseconds), "the picture lanes never ended their work");
    QCOMPARE(LaneLatch::the().held(), 1);
}

// A decoding held past its game is stopped by the next one: let go, it reaches no door.
void TestBeside::nextGameStopsWhatItsDoorsDecode()
{
    source_->push(1);
    source_->push(1); // the next game's car, behind Door2 again
    ModalWatcher boxes;
    auto window = openWindow();
    QVERIFY(patience::waitFor([&] { return !window->readingPictures(); }));
    LaneLatch::the().close(pictures::LaneWork::Decode);
    click(*window, window->cover(0));
    click(*window, window->cover(1));
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QVERIFY(patience::waitFor([&] { return window->cover(2)->isVisible() && !window->readingPictures(); }));
    QVERIFY(patience::waitFor([] { return LaneLatch::the().waiting() == 2; }));
    for (int door = 0; door < 3; ++door)
        QVERIFY(!window->picture(door)->decoding());

    LaneLatch::the().open();
    QVERIFY2(pictures::pictureLanes().waitForDone(patience::milliseconds), "the picture lanes never ended their work");
    QVERIFY(runQueuedEvents());
    // The new game's pictures, all covered, were never decoded: nothing of the old reached them.
    for (int door = 0; door < 3; ++door) {
        QVERIFY(pictureBehind(*window, door));
        QCOMPARE(pictureBehind(*window, door)->decodings(), 0);
        QVERIFY(pictureBehind(*window, door)->drawn().isNull());
    }
}

// The files of a game are read beside it, while it is played; the next game reads them
// anew, and what the last one read, let go after that, reaches no door.
void TestBeside::nextGameStopsWhatTheLastOneReads()
{
    source_->push(1);
    source_->push(1);
    ModalWatcher boxes;
    LaneLatch::the().close(pictures::LaneWork::Read, 2); // the first game's two files only
    auto window = openWindow();
    QVERIFY(patience::waitFor([] { return LaneLatch::the().waiting() == 2; }));
    QVERIFY(window->readingPictures());
    // The game is played while its files are read: the doors show nothing yet.
    click(*window, window->cover(0));
    QVERIFY(!window->cover(2)->isVisible());
    QVERIFY(!window->picture(2)->graphic());
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(64, 48, goatColor));
    click(*window, window->cover(1));
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QVERIFY(patience::waitFor([&] { return window->cover(2)->isVisible() && !window->readingPictures(); }));
    QCOMPARE(pictureBehind(*window, 0)->width(), 64);

    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(32, 24, goatColor)); // what a late read would find
    LaneLatch::the().reset(); // the first game's files, let go now
    QVERIFY2(pictures::pictureLanes().waitForDone(patience::milliseconds), "the picture lanes never ended their work");
    QVERIFY(runQueuedEvents());
    for (int door : {0, 2}) {
        QVERIFY(pictureBehind(*window, door));
        QCOMPARE(pictureBehind(*window, door)->width(), 64); // this game's file, not the last one's
    }
    QCOMPARE(pictureBehind(*window, 1)->width(), 200);
    QCOMPARE(boxes.seen.size(), std::size_t{1});
}

void TestBeside::whatALaneThrowsIsTold_data()
{
    QTest::addColumn<int>("stage"); // the lane's work that throws, once
    QTest::newRow("reading the next game's goat") << static_cast<int>(pictures::LaneWork::Read);
    QTest::newRow("decoding the host's goat door") << static_cast<int>(pictures::LaneWork::Decode);
}

// A lane is an entry into the program's code: what a lane throws, of any kind, comes up in
// the error box, and the game goes on.
void TestBeside::whatALaneThrowsIsTold()
{
    QFETCH(int, stage);
    const bool reading = stage == static_cast<int>(pictures::LaneWork::Read);
    for (int game = 0; game < 2; ++game) {
        source_->push(1); // the car behind Door2: a first pick on Door1 opens Door3
        source_->push(1);
    }
    ModalWatcher boxes;
    auto window = openWindow();
    QVERIFY(patience::waitFor([&] { return !window->readingPictures(); }));
    // From now on, once: reading the next game's goat, or decoding the host's goat door.
    static std::atomic<int> throwAt;
    static std::atomic<bool> thrown;
    throwAt = stage;
    thrown = false;
    pictures::setLaneEntry([](pictures::LaneWork work) {
        if (static_cast<int>(work) == throwAt.load() && !thrown.exchange(true))
            throw std::logic_error("a lane's own fault");
    });
    click(*window, window->cover(0));
    std::size_t boxesBefore = 0;
    if (reading) {
        click(*window, window->cover(1)); // the game ends, and the next one reads its files
        boxesBefore = 1;
    }
    QCOMPARE(boxes.waitUntilSeen(boxesBefore + 1), boxesBefore + 1);
    QVERIFY(thrown.load());
    QCOMPARE(boxes.seen[boxesBefore].name, QString("errorBox"));
    QCOMPARE(boxes.seen[boxesBefore].text, QString("The program met an unexpected error."));
    QVERIFY(patience::waitFor([] { return !QApplication::activeModalWidget(); }));
    // The game goes on to its end.
    if (reading)
        click(*window, window->cover(0));
    click(*window, window->cover(1));
    QCOMPARE(boxes.waitUntilSeen(boxesBefore + 2), boxesBefore + 2);
    QCOMPARE(boxes.seen[boxesBefore + 1].name, QString("resultBox"));
}

void TestBeside::errorFoundBesideIsToldAfterTheResultBox_data()
{
    QTest::addColumn<QString>("file");   // the file that fails
    QTest::addColumn<bool>("missing");   // true: gone, failing its load; false: empty, failing its first drawing (#42)
    QTest::addColumn<bool>("underTheResultBox");
    QTest::newRow("a load, the window free") << "car.jpeg" << true << false;
    QTest::newRow("a load, under the result box") << "car.jpeg" << true << true;
    QTest::newRow("a decoding, the window free") << "varo.jpeg" << false << false;
    QTest::newRow("a decoding, under the result box") << "car.jpeg" << false << true;
}

// What a lane finds wrong comes up in the error box once the lane is let go: at once, or
// once the result box that is up then has gone. A file that fails to load empties its doors.
void TestBeside::errorFoundBesideIsToldAfterTheResultBox()
{
    QFETCH(QString, file);
    QFETCH(bool, missing);
    QFETCH(bool, underTheResultBox);
    source_->push(1); // the car behind Door2: a first pick on Door1 opens Door3
    source_->push(1);
    if (missing)
        QFile::remove(file);
    else
        fixtures::writeFile(file, QByteArray());
    const QString expected = missing ? QString("Cannot open file \"%1/%2\". No such file or directory.").arg(dir_.path(), file)
                                     : QString("JPEG error #42.");

    ModalWatcher boxes;
    LaneLatch::the().close(missing ? pictures::LaneWork::Read : pictures::LaneWork::Decode);
    auto window = openWindow();
    click(*window, window->cover(0));
    QVERIFY(!window->cover(2)->isVisible());
    if (!underTheResultBox) {
        QVERIFY(patience::waitFor([] { return LaneLatch::the().waiting() > 0; }));
        QVERIFY(runQueuedEvents());
        QVERIFY2(boxes.seen.empty(), qPrintable(boxes.seen.empty() ? QString() : boxes.seen[0].text)); // nothing is found while the lane is held
        LaneLatch::the().reset();
        QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
        QCOMPARE(boxes.seen[0].text, expected);
    } else {
        // The car's door opens under the result box, and the lane is let go while that is up.
        bool foundWhileUp = false;
        boxes.whileUp([&](const ModalWatcher::Seen& seen) {
            if (seen.name != "resultBox")
                return;
            // The car's door is drawn under the box, in its own time: its decoding is held
            // beside the host's goat door before the lane is let go.
            if (!patience::waitFor([] { return LaneLatch::the().held() >= 2; }))
                return;
            LaneLatch::the().reset();
            foundWhileUp = patience::waitFor([&] { return !window->readingPictures() && !window->picture(1)->decoding(); });
            foundWhileUp = foundWhileUp && runQueuedEvents() && QApplication::activeModalWidget(); // the error waited
        });
        click(*window, window->cover(1));
        QCOMPARE(boxes.waitUntilSeen(2), std::size_t{2});
        QVERIFY(foundWhileUp);
        QCOMPARE(boxes.seen[0].name, QString("resultBox"));
        QCOMPARE(boxes.seen[1].name, QString("errorBox"));
        QCOMPARE(boxes.seen[1].text, expected);
    }
    if (missing) {
        // The file's doors are empty, and say nothing of a picture.
        QVERIFY(patience::waitFor([&] { return !window->readingPictures(); }));
        QVERIFY(!window->picture(window->game().carDoor)->graphic());
        QVERIFY(window->picture(window->game().carDoor)->pictureName().isEmpty());
    }
}

VELNARY_TEST_MAIN(TestBeside)
#include "tst_beside.moc"
