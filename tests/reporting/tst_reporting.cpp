#include "support/ApplicationTestMain.h"
#include "app/Application.h"
#include "errors/Exception.h"
#include "errors/MemoryReserve.h"
#include "intents/Gate.h"
#include "reporting/ApplicationTitle.h"
#include "reporting/ErrorBox.h"
#include "support/ModalWatcher.h"
#include "support/QueuedEvents.h"
#include "support/StandardErrorCapture.h"

#include <QAbstractButton>
#include <QPainter>

#include <new>
#include <stdexcept>
#include <QtTest>

#include <optional>
#include <cstdlib>

#ifndef Q_OS_WIN
// On Windows the toolkit's libraries allocate with their own runtime's operator new, which a
// test program cannot replace: these tests stay with the systems where it can.
namespace {

// When set, the next allocation this thread makes fails, once.
thread_local bool failNextAllocation = false;

} // namespace

// Out of line, so that no compiler takes a delete inlined beside a new for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    if (failNextAllocation) {
        failNextAllocation = false;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
#endif

// Errors escaping the program's code, shown in the error box, and the title boxes carry.
class TestReporting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::setUpApplication(); }

    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();
    void errorsEscapingAnyEventAreShown_data();
    void errorsEscapingAnyEventAreShown();
    void secondErrorWhileTheBoxIsUpIsNotStacked();
    void aStepWithoutWhichThereIsNoGameIsTakenOnceMore_data();
    void aStepWithoutWhichThereIsNoGameIsTakenOnceMore();
    void theBoxButtonsDismissalPassesTheGate_data();
    void theBoxButtonsDismissalPassesTheGate();
    void theReserveIsGivenUpForMemoryAlone_data();
    void theReserveIsGivenUpForMemoryAlone();
#ifndef Q_OS_WIN
    void anErrorWithoutRoomForItsBoxGoesToStandardError_data();
    void anErrorWithoutRoomForItsBoxGoesToStandardError();
#endif
};

// Only the last part of the path counts, up to its first dot: "/x/Game.v2.exe" gives "Game", and
// the dots in "/a.b/c.d/" play no part. Letters after the first are lowered, so "MyGame" becomes
// "Mygame".
void TestReporting::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/velnary" << "velnary";
    QTest::newRow("capitals with an extension") << "/opt/VELNARY.BIN" << "Velnary";
    QTest::newRow("cut at the first dot") << "/x/Game.v2.exe" << "Game";
    QTest::newRow("dots in folders do not count") << "/a.b/c.d/MyGame" << "Mygame";
    QTest::newRow("no folder") << "GOAT" << "Goat";
    QTest::newRow("starts with a dot") << "/x/.hidden" << "";
}

void TestReporting::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(reporting::applicationTitleFromPath(path), title);
}

// Whether a stop is added hangs on the last character alone: "1" (0x31) sorts after "." (0x2E) and
// gets one, while a text that already ends in a stop is left as it is.
void TestReporting::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "JPEG error #53" << "JPEG error #53.";
    QTest::newRow("closing quote sorts before the dot") << "Cannot open \"x\"" << "Cannot open \"x\"";
    QTest::newRow("full stop already") << "Done." << "Done.";
    QTest::newRow("closing bracket sorts after") << "extension (.png)" << "extension (.png)";
    QTest::newRow("digit sorts after") << "code 1" << "code 1.";
    QTest::newRow("non-ASCII last byte sorts after") << QString::fromUtf8("Fehler ä") << QString::fromUtf8("Fehler ä.");
    QTest::newRow("empty") << "" << "";
}

void TestReporting::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(reporting::errorBoxText(message), shown);
}

// ---- errors escaping events ----

namespace {

// The tables carry these values as int, and the tests cast them back before raising.
enum class Thrown { OutOfMemory, ProgramError, LibraryError };

[[noreturn]] void raiseError(Thrown kind)
{
    switch (kind) {
    case Thrown::OutOfMemory:
        throw std::bad_alloc();
    case Thrown::ProgramError:
        throw errors::Exception("Cannot open file \"/x/varo.jpeg\". No such file or directory");
    // This kind is thrown after the switch, which leaves the function with no way to return, as
    // its attribute promises.
    case Thrown::LibraryError:
        break;
    }
    throw std::runtime_error("basic_string::_M_create");
}

// A widget whose paint raises, outside every control of the program's own.
class FailingPaint : public QWidget {
public:
    explicit FailingPaint(Thrown kind) : kind_(kind) {}
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Being local, the painter is destroyed during unwinding, so painting on the widget has
        // ended when the exception gets out.
        QPainter painter(this);
        ++paints;
        raiseError(kind_);
    }

private:
    Thrown kind_;
};

} // namespace

void TestReporting::errorsEscapingAnyEventAreShown_data()
{
    QTest::addColumn<bool>("inPaint");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const QString outOfMemory = "Out of memory.";
    // The thrown message has no final stop; the one expected here is added on the way to the box.
    const QString programError = "Cannot open file \"/x/varo.jpeg\". No such file or directory.";
    const QString libraryError = "The program met an unexpected error.";
    QTest::newRow("timer: out of memory") << false << int(Thrown::OutOfMemory) << outOfMemory;
    QTest::newRow("timer: the program's own error") << false << int(Thrown::ProgramError) << programError;
    QTest::newRow("timer: a library's exception") << false << int(Thrown::LibraryError) << libraryError;
    QTest::newRow("paint: out of memory") << true << int(Thrown::OutOfMemory) << outOfMemory;
    QTest::newRow("paint: a library's exception") << true << int(Thrown::LibraryError) << libraryError;
}

void TestReporting::errorsEscapingAnyEventAreShown()
{
    QFETCH(bool, inPaint);
    QFETCH(int, kind);
    QFETCH(QString, text);
    ModalWatcher boxes;
    std::unique_ptr<FailingPaint> widget;
    if (inPaint) {
        widget = std::make_unique<FailingPaint>(static_cast<Thrown>(kind));
        widget->resize(50, 50);
        widget->show();
    } else {
        QTimer::singleShot(0, [kind] { raiseError(static_cast<Thrown>(kind)); });
    }
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QCOMPARE(boxes.seen[0].name, QString("errorBox"));
    QCOMPARE(boxes.seen[0].text, text);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    // The loop goes on: later events are handled as ever.
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    QVERIFY(patience::waitFor([&] { return later; }));
    if (widget)
        widget->hide();
}

void TestReporting::secondErrorWhileTheBoxIsUpIsNotStacked()
{
    ModalWatcher boxes;
    StandardErrorCapture standardError;
    int boxesUpAtOnce = 0;
    bool toldOnStandardError = false;
    boxes.whileUp([&](const ModalWatcher::Seen&) {
        // A second error while the first box is up goes to standard error, not into a box.
        QTimer::singleShot(0, [] { raiseError(Thrown::OutOfMemory); });
        toldOnStandardError = patience::waitFor([&] { return standardError.written().contains("Out of memory."); });
        const QWidgetList windows = QApplication::topLevelWidgets();
        boxesUpAtOnce = static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* w) {
            return w->isVisible() && w->objectName() == QLatin1String("errorBox");
        }));
    });
    QTimer::singleShot(0, [] { raiseError(Thrown::ProgramError); });
    QCOMPARE(boxes.waitUntilSeen(1), std::size_t{1});
    QVERIFY(runQueuedEvents());
    QVERIFY(toldOnStandardError);
    QCOMPARE(boxes.seen.size(), std::size_t{1});
    QCOMPARE(boxesUpAtOnce, 1);
}

// The number of failures decides the rest: each failed attempt shows one box, and there are at
// most two attempts. With one failure the second attempt succeeds, giving two attempts and one
// box; with two the result is false and no third is made.
void TestReporting::aStepWithoutWhichThereIsNoGameIsTakenOnceMore_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("boxes");
    QTest::newRow("it succeeds") << 0 << true << 1 << 0;
    QTest::newRow("memory runs out once") << 1 << true << 2 << 1;
    QTest::newRow("memory runs out both times") << 2 << false << 2 << 2;
}

void TestReporting::aStepWithoutWhichThereIsNoGameIsTakenOnceMore()
{
    // Building the window and showing it: without them there is no game to go on with.
    QFETCH(int, failures);
    QFETCH(bool, succeeded);
    QFETCH(int, attempts);
    QFETCH(int, boxes);
    ModalWatcher watcher;
    // Makes sure the reserve is held at the start, which the check on the first attempt relies on.
    errors::holdReserve();
    int taken = 0;
    std::vector<bool> reserveHeldWhenTaken;
    const bool result = reporting::guardedWithOneRetry([&] {
        // Noted before the throw, so failed attempts are recorded too.
        reserveHeldWhenTaken.push_back(errors::reserveHeld());
        // With failures = 1, the first attempt compares 1 <= 1 and throws; the second compares 2
        // <= 1 and goes through.
        if (++taken <= failures)
            throw std::bad_alloc();
    });
    QCOMPARE(result, succeeded);
    QCOMPARE(taken, attempts);
    QCOMPARE(watcher.waitUntilSeen(std::size_t(boxes)), std::size_t(boxes));
    for (const ModalWatcher::Seen& box : watcher.seen)
        QCOMPARE(box.text, QString("Out of memory."));
    // The second try has the room that was kept back for errors; it is kept back again after.
    QCOMPARE(reserveHeldWhenTaken.front(), true);
    // With a single attempt, front and back are the same entry, which must be true, so this check
    // is for the retry alone.
    if (attempts == 2)
        QCOMPARE(reserveHeldWhenTaken.back(), false);
    // Holds for every row, even when both attempts failed.
    QVERIFY(errors::reserveHeld());
}

void TestReporting::theBoxButtonsDismissalPassesTheGate_data()
{
    QTest::addColumn<int>("path");
    QTest::newRow("OK clicked") << 0;
    QTest::newRow("Return") << 1;
    QTest::newRow("Escape") << 2;
    QTest::newRow("the frame's close button") << 3;
}

// However the error box goes, the gate has taken its dismissal: a second one, before the
// box has returned, is refused.
void TestReporting::theBoxButtonsDismissalPassesTheGate()
{
    QFETCH(int, path);
    bool dismissed = false;
    bool secondTaken = true;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (dismissed || !box || !box->isVisible())
            return;
        dismissed = true;
        switch (path) {
        case 0:
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        default:
            box->windowHandle()->close();
            break;
        }
        QVERIFY(!box->isVisible());
        secondTaken = intents::admit(intents::Intent::dismiss(intents::Box::Error));
    });
    poll.start();
    QTimer::singleShot(0, [] { raiseError(Thrown::ProgramError); });
    QVERIFY(patience::waitFor([&] { return dismissed && !QApplication::activeModalWidget(); }));
    QVERIFY(!secondTaken);
}

void TestReporting::theReserveIsGivenUpForMemoryAlone_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("heldWhileUp");
    QTest::addColumn<QString>("text");
    QTest::newRow("out of memory") << int(Thrown::OutOfMemory) << false << "Out of memory.";
    QTest::newRow("the program's own error") << int(Thrown::ProgramError) << true
                                             << "Cannot open file \"/x/varo.jpeg\". No such file or directory.";
    QTest::newRow("a library's exception") << int(Thrown::LibraryError) << true << "The program met an unexpected error.";
}

// When memory runs out, the room kept back for errors is given up for the box that tells it;
// no other error touches it. Once the box is gone, the room is kept back again.
void TestReporting::theReserveIsGivenUpForMemoryAlone()
{
    QFETCH(int, kind);
    QFETCH(bool, heldWhileUp);
    QFETCH(QString, text);
    errors::holdReserve();
    QVERIFY(errors::reserveHeld());
    ModalWatcher watcher;
    bool held = !heldWhileUp;
    watcher.whileUp([&](const ModalWatcher::Seen&) { held = errors::reserveHeld(); });
    try {
        raiseError(Thrown(kind));
    } catch (...) {
        reporting::reportError(std::current_exception(), false);
    }
    QCOMPARE(watcher.waitUntilSeen(1), std::size_t{1});
    QCOMPARE(watcher.seen.front().text, text);
    QCOMPARE(held, heldWhileUp);
    QVERIFY(errors::reserveHeld());
}

#ifndef Q_OS_WIN
void TestReporting::anErrorWithoutRoomForItsBoxGoesToStandardError_data()
{
    QTest::addColumn<bool>("underTheResultBox");
    QTest::newRow("no room for the error box") << false;
    QTest::newRow("no room to wait for the result box to go") << true;
}

// Memory runs out as the error box is made, or as its wait for the result box is set up:
// the error is written to standard error instead, and no box comes.
void TestReporting::anErrorWithoutRoomForItsBoxGoesToStandardError()
{
    QFETCH(bool, underTheResultBox);
    ModalWatcher boxes;
    StandardErrorCapture standardError;
    {
        std::optional<intents::BoxUp> resultBox;
        if (underTheResultBox)
            resultBox.emplace(intents::Box::Result);
        const QString message = QStringLiteral("Cannot open file \"/x/car.jpeg\". Permission denied");
        failNextAllocation = true;
        reporting::showErrorBox(message);
        QVERIFY2(!failNextAllocation, "no allocation was made");
    }
    QVERIFY(runQueuedEvents());
    QVERIFY2(standardError.written().contains("Cannot open file \"/x/car.jpeg\". Permission denied."),
             standardError.written().constData());
    QCOMPARE(boxes.seen.size(), std::size_t{0});
}
#endif

VELNARY_TEST_MAIN(TestReporting)
#include "tst_reporting.moc"
