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
    QTest::addColumn<QString>("car");  // the same for the car: "padded" or "progressive"
    QTest::addColumn<bool>("goatDraws");
    // The second pick: "switch" to the car once the host's door is drawn; "stay" at once, both
    // goat doors open while the goat decodes; "switch at once", the car's door opening while
    // the goat decodes. The result box then stays up until the doors are drawn.
    QTest::addColumn<QString>("second");
    QTest::newRow("goat file just under the size limit") << "padded" << "padded" << true << "switch";
    QTest::newRow("10000 x 10000 grey baseline") << "baseline" << "padded" << true << "switch";
    // Its 499 passes over 3.75 million blocks take longer than the time it is given here.
    QTest::newRow("20000 wide progressive, 499 scans") << "progressive" << "padded" << false << "switch";
    QTest::newRow("20000 wide progressive, 499 scans, both goat doors") << "progressive" << "padded" << false << "stay";
    // About 550 MB of coefficients each, more than the bound lets two have at once: the car's
    // decoding waits for the goat's memory.
    QTest::newRow("21000 wide progressive goat and car at once") << "larger progressive" << "larger progressive" << false
                                                                  << "switch at once";
}

void TestMemory::wholeGameStaysUnderTheBound()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer's shadow memory and quarantine make the peak say nothing");
#endif
    QFETCH(QString, goat);
    QFETCH(QString, car);
    QFETCH(bool, goatDraws);
    QFETCH(QString, second);
    const auto write = [](const QString& name, const QString& kind) {
        if (kind == "padded")
            writePaddedPicture(name, pictures::pictureFileLimit - 4096);
        else if (kind == "baseline")
            fixtures::writeFile(name, fixtures::claimedSizeWithEmptyScans(10000, 10000, 1, false));
        else if (kind == "progressive")
            fixtures::writeFile(name, fixtures::claimedSizeWithEmptyScans(20000, 12000, 499, true));
        else
            fixtures::writeFile(name, fixtures::claimedSizeWithEmptyScans(21000, 13000, 499, true));
    };
    write("varo.jpeg", goat);
    // The car: a file just under the limit too, the worst a game can hold, or a claim as large.
    write("car.jpeg", car);
    // Long enough to decode the others, short enough to end the 499 scans: all of its
    // coefficients are made before the first scan is read.
    pictures::setDrawTimeLimit(std::chrono::seconds(3));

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

    // First pick on a goat: the host opens door 3.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, window.cover(1)->geometry().center());
    QVERIFY(!window.cover(2)->isVisible());
    const bool stay = second == "stay";
    bool drawnUnderTheBox = false;
    if (second == "switch") {
        QVERIFY(decodedBehind(window, 2));
    } else {
        boxes.whileUp([&](const ModalWatcher::Seen& seen) {
            if (seen.name != "resultBox")
                return;
            drawnUnderTheBox = window.picture(stay ? 1 : 0)->decoding() && decodedBehind(window, 2) &&
                               decodedBehind(window, stay ? 1 : 0) && runQueuedEvents();
        });
    }
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, window.cover(stay ? 1 : 0)->geometry().center());
    QVERIFY(boxes.waitUntilSeen(1) >= 1);
    QCOMPARE(drawnUnderTheBox, second != "switch");
    QVERIFY(runQueuedEvents()); // any error box of the drawing comes after the paint
    const auto* result = [&]() -> const ModalWatcher::Seen* {
        for (const auto& seen : boxes.seen)
            if (seen.name == "resultBox")
                return &seen;
        return nullptr;
    }();
    QVERIFY(result);
    QCOMPARE(result->text, stay ? QString("You loose!") : QString("You win!"));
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
