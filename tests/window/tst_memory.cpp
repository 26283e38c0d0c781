#include "support/ApplicationTestMain.h"
// Peak memory of whole games with picture files that push the limits. Each row runs in
// a process of its own (see tests/CMakeLists.txt), since the peak is the process's.
#include "Varo_Unit.h"
#include "pictures/DecodeLimits.h"
#include "pictures/JpegPicture.h"
#include "controls/CoverPanel.h"
#include "controls/PictureBox.h"
#include "rules/RandomSource.h"
#include "support/DoorPictures.h"
#include "support/JpegFixtures.h"
#include "support/QueuedEvents.h"
#include "support/ModalWatcher.h"
#include "support/ScriptedSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <string>

namespace {

constexpr double boundMiB = 1024.0;

// The peak resident memory of this process so far, in MiB.
double peakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return -1;
}

// A small real picture, then zeros up to `size` bytes: a sparse file on disk, every
// byte of it read into memory (libjpeg stops at the end marker).
void writePaddedPicture(const QString& name, std::size_t size)
{
    fixtures::writeFile(name, fixtures::solidJpeg(300, 200, QColor(90, 160, 60)));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(static_cast<qint64>(size)));
}

// Waits until the door's picture, decoded beside the window, has come to its end, whatever that is.
bool decodedBehind(TZodov& window, int door)
{
    return patience::waitFor(
        [&] {
            const auto* shown = pictureShownBy(window.picture(door));
            return shown && shown->decodings() > 0;
        },
        120'000);
}

} // namespace

class TestMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeGameStaysUnderTheBound_data();
    void wholeGameStaysUnderTheBound();

private:
    QTemporaryDir dir_;
};

void TestMemory::initTestCase()
{
    app::setUpApplication();
    QVERIFY(dir_.isValid());
    QVERIFY(QDir::setCurrent(dir_.path()));
}

void TestMemory::wholeGameStaysUnderTheBound_data()
{
    QTest::addColumn<QString>("goat"); // what the goat file holds
    QTest::addColumn<bool>("goatDraws");
    QTest::newRow("goat file just under the size limit") << "padded" << true;
    QTest::newRow("10000 x 10000 grey baseline") << "baseline" << true;
    // Its 499 passes over 3.75 million blocks take longer than the time it is given here.
    QTest::newRow("20000 wide progressive, 499 scans") << "progressive" << false;
}

void TestMemory::wholeGameStaysUnderTheBound()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer's shadow memory and quarantine make the peak say nothing");
#endif
    QFETCH(QString, goat);
    QFETCH(bool, goatDraws);
    if (goat == "padded")
        writePaddedPicture("varo.jpeg", pictures::pictureFileLimit - 4096);
    else if (goat == "baseline")
        fixtures::writeFile("varo.jpeg", fixtures::claimedSizeWithEmptyScans(10000, 10000, 1, false));
    else
        fixtures::writeFile("varo.jpeg", fixtures::claimedSizeWithEmptyScans(20000, 12000, 499, true));
    // Long enough to decode the others, short enough to end the 499 scans: all of its
    // coefficients are made before the first scan is read.
    pictures::setDrawTimeLimit(std::chrono::seconds(3));
    // The car: a file just under the limit too, the worst a game can hold.
    writePaddedPicture("car.jpeg", pictures::pictureFileLimit - 4096);

    ScriptedSource source({0, 1}); // the car behind door 1; the next game's behind door 2
    rules::ScopedRandomSource scoped(source);
    ModalWatcher boxes;
    TZodov window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(patience::waitFor([&] { return !window.readingPictures(); }, 60'000));
    // The goat file is held once, however many doors show it.
    auto bytesOf = [](controls::PictureBox* box) {
        return pictureShownBy(box)->fileBytes().data();
    };
    QCOMPARE(bytesOf(window.picture(1)), bytesOf(window.picture(2)));

    // First pick on a goat: the host opens door 3; switch to door 1, the car.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, window.cover(1)->geometry().center());
    QVERIFY(!window.cover(2)->isVisible());
    QVERIFY(decodedBehind(window, 2));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, window.cover(0)->geometry().center());
    QVERIFY(boxes.waitUntilSeen(1) >= 1);
    QVERIFY(runQueuedEvents()); // any error box of the drawing comes after the paint
    const auto* result = [&]() -> const ModalWatcher::Seen* {
        for (const auto& seen : boxes.seen)
            if (seen.name == "resultBox")
                return &seen;
        return nullptr;
    }();
    QVERIFY(result);
    QCOMPARE(result->text, QString("You win!"));
    const bool goatError = std::any_of(boxes.seen.begin(), boxes.seen.end(), [](const auto& seen) {
        return seen.name == "errorBox";
    });
    QCOMPARE(goatError, !goatDraws);

    const double peak = peakResidentMiB();
    qInfo("peak resident memory: %.1f MiB", peak);
    QVERIFY2(peak > 0 && peak < boundMiB, qPrintable(QString("peak %1 MiB").arg(peak)));
}

VELNARY_TEST_MAIN(TestMemory)
#include "tst_memory.moc"
