#include "support/Patience.h"
#include "controls/PictureBox.h"
#include "pictures/DecodeLimits.h"
#include "pictures/FitRule.h"
#include "pictures/JpegDecoder.h"
#include "pictures/GamePictures.h"
#include "pictures/JpegPicture.h"
#include "pictures/LoadPicture.h"
#include "pictures/MemoryBudget.h"
#include "pictures/PictureLanes.h"
#include "pictures/PictureErrors.h"
#include "pictures/SampledRows.h"
#include "pictures/ScanWalk.h"
#include "support/JpegFixtures.h"
#include "support/LaneLatch.h"
#include "support/ModalWatcher.h"
#include "support/ThreadChecks.h"

#include <QFile>
#include <QSet>
#include <QThreadPool>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <jerror.h>
#include <jpeglib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_DECLARE_METATYPE(fixtures::JpegOptions)

using namespace pictures;

namespace {

// Ends the test with a message when what it watches runs past its limit: a wait that can
// never end, a lock never let go, is told, never left to hang.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, QByteArray what)
        : thread_([this, limit, what = std::move(what)] {
              std::unique_lock lock(mutex_);
              if (!woken_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "watchdog: %s took longer than %lld s\n", what.constData(),
                               static_cast<long long>(limit.count()));
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread thread_;
};

const QColor cream(255, 251, 240);

// The message of the program's error a step raises; empty when it raises none.
QString errorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const errors::Exception& error) {
        return QString::fromStdString(error.message());
    }
    return {};
}

// Runs `work` on a thread of its own and waits for its end within the tests' patience. Work
// that never ends is left behind, so that the test fails rather than waits: it keeps what it
// needs and what it writes in what it holds.
template <typename Work>
bool endsWithinPatience(Work work)
{
    const auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread([work = std::move(work), ended] {
        work();
        *ended = true;
    }).detach();
    return patience::waitFor([&] { return ended->load(); });
}

// As the window does: the control takes the picture once it has loaded.
void loadInto(controls::PictureBox& control, const QString& fileName)
{
    control.setGraphic(loadPicture(fileName));
}

// Calls `painted` as each paint of a widget begins.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<void()> painted) : painted_(std::move(painted))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> painted_;
};

// As the window does: a game reads its files, here both the same, and the door shows the goat.
std::unique_ptr<GamePictures> showInDoor(controls::PictureBox& door, const QString& fileName)
{
    auto game = std::make_unique<GamePictures>([](GamePictures::File) {});
    game->read(GamePictures::goat, fileName);
    game->read(GamePictures::car, fileName);
    if (!patience::waitFor([&] { return !game->reading(); }))
        qWarning("the files were not read");
    door.setGraphic(game->doorPicture(GamePictures::goat));
    return game;
}

// Draws a picture into a door-sized area over a cream background, as the window does.
QImage drawInDoor(JpegPicture& picture, QSize area = {129, 145})
{
    QImage canvas(area, QImage::Format_RGB32);
    canvas.fill(cream);
    QPainter painter(&canvas);
    picture.draw(painter, canvas.rect());
    return canvas;
}

bool near(QRgb pixel, QColor expected, int tolerance = 4)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

FileBytes bytesOf(const std::vector<std::uint8_t>& bytes)
{
    return FileBytes::copyOf(bytes.data(), bytes.size());
}

QString describe(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void init();

    void fitRule_data();
    void fitRule();
    void fitRuleAtEveryBoundary();

    void loadErrors_data();
    void loadErrors();
    void extensionIsCaseBlindAndTakenAfterTheLastDot_data();
    void extensionIsCaseBlindAndTakenAfterTheLastDot();
    void strangeFileSystemObjectsAreRefused_data();
    void strangeFileSystemObjectsAreRefused();
    void aFileWhoseReadFailsIsToldSo();
    void failedLoadKeepsThePreviousPicture();
    void fileCutWhileReadEndsTheRead_data();
    void fileCutWhileReadEndsTheRead();
    void memoryBudgetWaitsRefusesAndStops();
    void decodingWaitsForMemoryHeldElsewhere();
    void doorsOfOneFileDrawOneDecoding();
    void loadReadsTheHeaderOnly();
    void headerIsReadOncePerLoad();
    void paddingBuysNoWork_data();
    void paddingBuysNoWork();

    void emptyFileFailsAtFirstDrawingOnly();
    void truncatedPictureShowsItsUpperPartAndGreyBelow();
    void segmentsTheDecoderPassesOverAreSkipped_data();
    void segmentsTheDecoderPassesOverAreSkipped();
    void restartMarkersOutOfOrderAreResynced();
    void aStoppedDecodingIsTakenUpAgainByTheNextDoor();
    void aDecodingGivesItsMemoryBackOnceDone();
    void aDecodingLetsGoOfItsDecoderWhereItRan();
    void rowsADecodingNeverReachedStayBlack();
    void aStopWhileTheHeaderIsReadIsMetAtTheNextPiece();
    void oneDecodingOfAPictureIsOutAtATime();
    void aDecodingThatFailedWhereItRanIsToldOnceAndNotTriedAgain();
    void aPictureNeverPaintsOutsideItsArea();
    void aPaletteDisplayGetsAtMost236Colours();
    void rowsNobodySeesAreNotRead();
    void decodesOnFirstSightOnlyAndOnce();
    void decodingOfAReplacedPictureReachesNoOther();
    void fourLanesRunBelowTheWindow();
    void drawnFittedWithCreamBands_data();
    void drawnFittedWithCreamBands();
    void colourClaimIsCountedInThreeBytesOnAnyDisplay_data();
    void colourClaimIsCountedInThreeBytesOnAnyDisplay();
    void hugeClaimedSizeIsRefusedNotAllocated_data();
    void hugeClaimedSizeIsRefusedNotAllocated();
    void scansAreCountedAsTheDecoderReadsThem_data();
    void scansAreCountedAsTheDecoderReadsThem();
    void frameUnitsAreTheBlocksTheDecoderKeeps_data();
    void frameUnitsAreTheBlocksTheDecoderKeeps();
    void losslessFramesAreCountedInSamples_data();
    void losslessFramesAreCountedInSamples();
    void theDecoderIsHandedTheFileAsLibjpegsOwnSourceWould_data();
    void theDecoderIsHandedTheFileAsLibjpegsOwnSourceWould();
    void aLongWalkLooksAtItsStopEveryMegabyte_data();
    void aLongWalkLooksAtItsStopEveryMegabyte();
    void largeValidPhotosDraw_data();
    void largeValidPhotosDraw();
    void hostileContentEndsInOneError_data();
    void hostileContentEndsInOneError();
    void costlyPicturesEndAtTheTimeLimit_data();
    void costlyPicturesEndAtTheTimeLimit();
    void grayscaleAndProgressiveAndArithmeticPicturesDecode_data();
    void grayscaleAndProgressiveAndArithmeticPicturesDecode();
    void drawnAsAnIndependentDecodeFitsIt_data();
    void drawnAsAnIndependentDecodeFitsIt();
    void everySamplingLayoutDrawnAsDjpegDecodesIt_data();
    void everySamplingLayoutDrawnAsDjpegDecodesIt();
    void rowsAreSkippedOnlyWhereTheRuleAllows_data();
    void rowsAreSkippedOnlyWhereTheRuleAllows();

private:
    QTemporaryDir dir_;
};

namespace {

// A taker that waits for memory past twice the tests' patience waits for bytes that were
// never given back: the run ends there, saying so, rather than waiting for ever.
class BudgetWatchdog {
public:
    BudgetWatchdog()
        : thread_([](std::stop_token stop) {
              std::chrono::steady_clock::time_point since{};
              while (!stop.stop_requested()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  if (MemoryBudget::program().waiting() == 0) {
                      since = {};
                      continue;
                  }
                  const auto now = std::chrono::steady_clock::now();
                  if (since == std::chrono::steady_clock::time_point{})
                      since = now;
                  else if (now - since > std::chrono::milliseconds(2 * patience::milliseconds))
                      qFatal("watchdog: memory was waited for over %d s: what was taken was never given back",
                             2 * patience::milliseconds / 1000);
              }
          })
    {
    }

private:
    std::jthread thread_;
};

} // namespace

void TestPictures::init()
{
    QVERIFY(dir_.isValid());
    QVERIFY(QDir::setCurrent(dir_.path()));
    static_cast<void>(MemoryBudget::program()); // made before the watchdog, so that it goes after it
    static BudgetWatchdog watchdog;
}

void TestPictures::fitRule_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn");

    QTest::newRow("640 x 480, wide") << QSize(640, 480) << QRect(0, 24, 129, 96);
    QTest::newRow("square") << QSize(129, 129) << QRect(0, 8, 129, 129);
    QTest::newRow("100 x 300, tall") << QSize(100, 300) << QRect(40, 0, 48, 145);
    QTest::newRow("129 x 100, extended precision") << QSize(129, 100) << QRect(0, 23, 129, 99);
    QTest::newRow("small square is enlarged") << QSize(10, 10) << QRect(0, 8, 129, 129);
    QTest::newRow("wide but taller than the area") << QSize(101, 100) << QRect(0, 9, 129, 127);
    QTest::newRow("no pixels") << QSize(0, 0) << QRect(0, 0, 129, 145);
    QTest::newRow("no height") << QSize(300, 0) << QRect(0, 0, 129, 145);
    QTest::newRow("one pixel high strip") << QSize(65500, 1) << QRect(0, 72, 129, 0);
    // Tall: 145 x 17 / 19 is 129.7, which does not pass the area's width.
    QTest::newRow("17 x 19, just within the width") << QSize(17, 19) << QRect(0, 0, 129, 145);
}

void TestPictures::fitRule()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, drawn);
    QCOMPARE(fittedRect(picture.width(), picture.height(), 129, 145), drawn);
}

// Every size at a boundary of the rule's branches and truncations, in the door's area and in
// one as wide as the door is high, against the place worked out with exact fractions by the
// tests' own tool (tests/pictures/fit_reference.py).
void TestPictures::fitRuleAtEveryBoundary()
{
    QProcess reference;
    reference.start("/usr/bin/python3", {VELNARY_FIT_REFERENCE});
    QVERIFY2(reference.waitForFinished(patience::milliseconds), "the reference did not end");
    QCOMPARE(reference.exitCode(), 0);
    const QList<QByteArray> lines = reference.readAllStandardOutput().trimmed().split('\n');
    QVERIFY(lines.size() > 10'000);
    QStringList differences;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> f = line.split(' ');
        QCOMPARE(f.size(), 8);
        const QRect expected(f[4].toInt(), f[5].toInt(), f[6].toInt(), f[7].toInt());
        const QRect drawn = fittedRect(f[2].toInt(), f[3].toInt(), f[0].toInt(), f[1].toInt());
        if (drawn != expected && differences.size() < 10)
            differences << QStringLiteral("%1 x %2 in %3 x %4: (%5, %6, %7 x %8), not (%9, %10, %11 x %12)")
                               .arg(QString(f[2]), QString(f[3]), QString(f[0]), QString(f[1]))
                               .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                               .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height());
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join("; ")));
}

void TestPictures::loadErrors_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QString>("message");    // %1 stands for the folder

    QTest::newRow("missing file") << "varo.jpeg" << QByteArray() << "Cannot open file \"%1/varo.jpeg\". No such file or directory";
    QTest::newRow("text file") << "car.jpeg" << QByteArray("this is no picture\n") << "JPEG error #53";
    QTest::newRow("unknown extension") << "car.png" << QByteArray("x") << "Unknown picture file extension (.png)";
    QTest::newRow("extension as written") << "car.Gif" << QByteArray("x") << "Unknown picture file extension (.Gif)";
    QTest::newRow("no extension") << "car" << QByteArray("x") << "Unknown picture file extension (.)";
    QTest::newRow("start marker, then nothing") << "car.jpeg" << QByteArray("\xFF\xD8", 2) << "JPEG error #51";
}

void TestPictures::loadErrors()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    if (!content.isNull())
        fixtures::writeFile(fileName, content);

    controls::PictureBox control;
    QCOMPARE(errorOf([&] { loadInto(control, fileName); }), QString(message).replace("%1", dir_.path()));
    QVERIFY(!control.graphic());
}

void TestPictures::strangeFileSystemObjectsAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1 stands for the folder

    const QString cannotOpen = "Cannot open file \"%1/varo.jpeg\". ";
    QTest::newRow("folder") << "folder" << cannotOpen + "Is a directory";
    // Reading a pipe would wait for a writer for ever; a device may never end.
    QTest::newRow("named pipe") << "pipe" << cannotOpen + "No such device";
    QTest::newRow("link to an endless device") << "zero" << cannotOpen + "No such device";
    QTest::newRow("socket") << "socket" << cannotOpen + "No such device or address";
    QTest::newRow("dangling link") << "dangling" << cannotOpen + "No such file or directory";
    // At the limit the file is read (and, all zeros, is no JPEG); one byte more is refused unread.
    QTest::newRow("file at the size limit") << "at the limit" << QStringLiteral("JPEG error #%1").arg(JERR_NO_SOI);
    QTest::newRow("file one byte past the size limit") << "past the limit" << "Out of memory";
}

void TestPictures::strangeFileSystemObjectsAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFile::remove("varo.jpeg");
    if (kind == "folder")
        QVERIFY(QDir().mkdir("varo.jpeg"));
    else if (kind == "pipe")
        QCOMPARE(::mkfifo("varo.jpeg", 0600), 0);
    else if (kind == "zero")
        QVERIFY(QFile::link("/dev/zero", "varo.jpeg"));
    else if (kind == "socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, "varo.jpeg");
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd); // the socket file stays
    }
    else if (kind == "dangling")
        QVERIFY(QFile::link("nowhere.jpeg", "varo.jpeg"));
    else if (kind.endsWith("the limit")) {
        QFile file("varo.jpeg"); // sparse: takes no room on the disk
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize((qint64{256} << 20) + (kind == "past the limit" ? 1 : 0))); // 256 MiB, as docs/pictures.md says
    }

    controls::PictureBox control;
    QCOMPARE(errorOf([&] { loadInto(control, "varo.jpeg"); }), QString(message).replace("%1", dir_.path()));
    QVERIFY(!control.graphic());
    // The next test gets a clean folder.
    QDir().rmdir("varo.jpeg");
    QFile::remove("varo.jpeg");
}

// A regular file whose read fails (the loopback network device's speed: the kernel answers
// "invalid argument") ends its load with a read error, never a read tried again for ever.
void TestPictures::aFileWhoseReadFailsIsToldSo()
{
    const char* unreadable = "/sys/class/net/lo/speed";
    QFile probe(unreadable);
    if (!probe.open(QIODevice::ReadOnly) || probe.size() == 0 || probe.read(1).size() != 0)
        QSKIP("this machine has no regular file whose read fails");
    QFile::remove("varo.jpeg");
    QVERIFY(QFile::link(unreadable, "varo.jpeg"));
    const auto message = std::make_shared<QString>();
    QVERIFY2(endsWithinPatience([message] { *message = errorOf([] { loadPicture("varo.jpeg"); }); }),
             "the failing read never ended");
    QCOMPARE(*message, QString("Stream read error"));
    QFile::remove("varo.jpeg");
}

void TestPictures::extensionIsCaseBlindAndTakenAfterTheLastDot_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");
    QTest::newRow("jpeg") << "varo.jpeg" << "jpeg";
    QTest::newRow("capitals") << "CAR.JPG" << "JPG";
    QTest::newRow("last dot") << "a.b.jpg" << "jpg";
    QTest::newRow("dot in a folder") << "pics.jpeg/car" << "";
    QTest::newRow("no dot") << "car" << "";
}

void TestPictures::extensionIsCaseBlindAndTakenAfterTheLastDot()
{
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    QCOMPARE(fileExtension(fileName), extension);
    if (!extension.isEmpty()) {
        QDir().mkpath(QFileInfo(fileName).path());
        fixtures::writeFile(fileName, fixtures::solidJpeg(4, 3, Qt::red));
        controls::PictureBox control;
        loadInto(control, fileName);
        QVERIFY(control.graphic());
    }
}

void TestPictures::failedLoadKeepsThePreviousPicture()
{
    fixtures::writeFile("car.jpeg", fixtures::solidJpeg(8, 8, Qt::red));
    controls::PictureBox control;
    loadInto(control, "car.jpeg");
    controls::Graphic* before = control.graphic();
    QVERIFY(before);

    fixtures::writeFile("car.jpeg", QByteArray("plain text"));
    QVERIFY_THROWS_EXCEPTION(EJPEG, loadInto(control, "car.jpeg"));
    QVERIFY_THROWS_EXCEPTION(EFOpenError, loadInto(control, "gone.jpeg"));
    QCOMPARE(control.graphic(), before);
}

void TestPictures::fileCutWhileReadEndsTheRead_data()
{
    QTest::addColumn<qint64>("cutTo"); // the file's size once its second piece is to be read
    QTest::newRow("cut inside the second piece") << (qint64{5} << 20);
    QTest::newRow("cut at the first piece's end") << (qint64{4} << 20);
    QTest::newRow("cut to nothing") << qint64{0};
}

// A file that turns out shorter than its size said, cut while it is read, ends its read with
// an error, never a read that waits for bytes that do not come.
void TestPictures::fileCutWhileReadEndsTheRead()
{
    QFETCH(qint64, cutTo);
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(40, 30, Qt::blue));
    QVERIFY(QFile::resize("varo.jpeg", qint64{32} << 20)); // eight pieces to read
    static qint64 cut;
    static int steps;
    cut = cutTo;
    steps = 0;
    pictures::stepWatch.store([](WorkStage stage) {
        if (stage != WorkStage::Read)
            return;
        if (++steps == 2 && !QFile::resize("varo.jpeg", cut))
            throw std::runtime_error("the file could not be cut");
        if (steps > 64)
            throw std::runtime_error("the read went on past the file's end");
    });
    QString message;
    try {
        message = errorOf([] { loadPicture("varo.jpeg"); });
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    pictures::stepWatch.store(nullptr);
    QCOMPARE(message, QString("Stream read error"));
    QVERIFY(steps <= 3);
}

// The program's one memory bound: what fits is taken at once; what does not fit now waits
// until enough is given back, or until its work is stopped; what could never fit beside what
// stays held is refused at once.
void TestPictures::memoryBudgetWaitsRefusesAndStops()
{
    // A taker that never lets go of the budget's lock would hold the test for ever: told.
    const Watchdog watchdog(std::chrono::seconds(2 * patience::milliseconds / 1000), "the memory budget's takers");
    MemoryBudget budget(100);
    const WorkStop going;
    const WorkStop stopped; // asked for at once: a take that would wait ends instead
    stopped.requestStop();
    QCOMPARE(budget.take(60, 0, going), MemoryBudget::Outcome::Taken);
    QCOMPARE(budget.take(81, 20, stopped), MemoryBudget::Outcome::Never); // 81 beside 20 kept: never
    QCOMPARE(budget.take(50, 0, stopped), MemoryBudget::Outcome::Stopped); // would fit once given back
    QCOMPARE(budget.taken(), std::uint64_t{60});

    // 50 more do not fit beside the 60: it waits until 20 are given back, then again until
    // its stop. Whatever happens, the takers end before the test does.
    const WorkStop sooner;
    const WorkStop later;
    std::atomic<MemoryBudget::Outcome> first{MemoryBudget::Outcome::Never};
    std::atomic<MemoryBudget::Outcome> second{MemoryBudget::Outcome::Never};
    std::jthread firstTaker;
    std::jthread secondTaker;
    const auto ending = qScopeGuard([&] { // before the takers are joined
        sooner.requestStop();
        later.requestStop();
        budget.give(100);
    });
    firstTaker = std::jthread([&] { first = budget.take(50, 0, sooner); });
    QVERIFY(patience::waitFor([&] { return budget.waiting() == 1; }));
    QCOMPARE(budget.taken(), std::uint64_t{60});
    budget.give(20);
    QVERIFY(patience::waitFor([&] { return budget.waiting() == 0; }));
    firstTaker.join();
    QCOMPARE(first.load(), MemoryBudget::Outcome::Taken);
    QCOMPARE(budget.taken(), std::uint64_t{90});

    secondTaker = std::jthread([&] { second = budget.take(30, 0, later); });
    QVERIFY(patience::waitFor([&] { return budget.waiting() == 1; }));
    later.requestStop();
    budget.wake();
    QVERIFY(patience::waitFor([&] { return budget.waiting() == 0; }));
    secondTaker.join();
    QCOMPARE(second.load(), MemoryBudget::Outcome::Stopped);
    QCOMPARE(budget.taken(), std::uint64_t{90});
    QCOMPARE(budget.peak(), std::uint64_t{90});
}

// A decoding whose memory is held by other work waits for it beside the window, the door
// empty meanwhile, and is drawn once the memory is given back.
void TestPictures::decodingWaitsForMemoryHeldElsewhere()
{
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(50, 60, Qt::green));
    controls::PictureBox door;
    door.resize(129, 145);
    const std::unique_ptr<GamePictures> game = showInDoor(door, "varo.jpeg");
    MemoryBudget& budget = MemoryBudget::program();
    const std::uint64_t free = budget.bytes() - budget.taken();
    QCOMPARE(budget.take(free, 0, WorkStop()), MemoryBudget::Outcome::Taken); // all of it, elsewhere
    auto givenBack = qScopeGuard([&] { budget.give(free); });
    door.grab();
    QVERIFY(patience::waitFor([&] { return budget.waiting() == 1; }));
    QVERIFY(door.decoding());
    givenBack.dismiss();
    budget.give(free);
    QVERIFY(patience::waitFor([&] { return !door.decoding(); }));
    QVERIFY(near(door.grab().toImage().pixel(64, 72), Qt::green, 8));
    QCOMPARE(game->picture(GamePictures::goat)->decodings(), 1);
}

// Both goat doors show the game's one goat: the file read once, decoded once when the first
// of them is drawn, and the same picture drawn in both.
void TestPictures::doorsOfOneFileDrawOneDecoding()
{
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(40, 30, Qt::blue));
    int read = 0;
    GamePictures game([&read](GamePictures::File) { ++read; });
    game.read(GamePictures::goat, "varo.jpeg");
    game.read(GamePictures::car, "gone.jpeg");
    QVERIFY(patience::waitFor([&] { return !game.reading(); }));
    QCOMPARE(read, 2);
    QVERIFY(game.hasPicture(GamePictures::goat));
    QVERIFY(!game.hasPicture(GamePictures::car));
    QVERIFY(game.firstFailure());

    std::array<controls::PictureBox, 2> doors;
    for (controls::PictureBox& door : doors) {
        door.resize(129, 145);
        door.setGraphic(game.doorPicture(GamePictures::goat));
    }
    const auto shown = [](controls::PictureBox& door) {
        QImage drawn(door.size(), QImage::Format_RGB32);
        drawn.fill(cream);
        door.render(&drawn);
        return drawn;
    };
    shown(doors[0]); // the first drawing sends the decoding beside the window
    QVERIFY(doors[0].decoding());
    QVERIFY(!doors[1].decoding()); // not drawn yet: it waits for nothing
    QVERIFY(patience::waitFor([&] { return !doors[0].decoding(); }));
    const QImage first = shown(doors[0]);
    QVERIFY(near(first.pixel(64, 72), Qt::blue, 8));
    QCOMPARE(shown(doors[1]), first);
    QCOMPARE(game.picture(GamePictures::goat)->decodings(), 1);
    QCOMPARE(game.picture(GamePictures::goat)->headerReads(), 1);
}

void TestPictures::loadReadsTheHeaderOnly()
{
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(40, 30, Qt::blue, {.grayscale = true, .progressive = true}));
    controls::PictureBox control;
    loadInto(control, "varo.jpeg");
    auto* picture = dynamic_cast<JpegPicture*>(control.graphic());
    QVERIFY(picture);
    QCOMPARE(picture->width(), 40);
    QCOMPARE(picture->height(), 30);
    QVERIFY(picture->isGrayscale());
    QVERIFY(picture->isProgressive());
    QCOMPARE(picture->decodings(), 0);
    QVERIFY(picture->drawn().isNull());
}

void TestPictures::emptyFileFailsAtFirstDrawingOnly()
{
    JpegPicture picture(FileBytes{});
    QCOMPARE(picture.width(), 0);
    QCOMPARE(picture.height(), 0);
    try {
        drawInDoor(picture);
        QFAIL("drawing an empty picture raised nothing");
    } catch (const EJPEG& error) {
        QCOMPARE(error.code(), 42);
        QCOMPARE(error.message(), std::string("JPEG error #42"));
    }
    // Told once, never decoded again, and nothing is drawn.
    const QImage again = drawInDoor(picture);
    QCOMPARE(picture.decodings(), 1);
    QCOMPARE(again.pixel(64, 72), cream.rgb());
}

void TestPictures::truncatedPictureShowsItsUpperPartAndGreyBelow()
{
    QImage image(129, 145, QImage::Format_RGB888);
    image.fill(QColor(200, 30, 30));
    std::vector<std::uint8_t> bytes = fixtures::encodeJpeg(image, {.quality = 100});
    // Keep the headers and half of the image data after the start-of-scan marker.
    const std::size_t scan = fixtures::findMarker(bytes, 0xDA);
    QVERIFY(scan < bytes.size());
    bytes.resize(scan + (bytes.size() - scan) / 2);

    JpegPicture picture(bytesOf(bytes));
    const QImage drawn = drawInDoor(picture); // no error
    QVERIFY2(near(drawn.pixel(64, 2), QColor(200, 30, 30)), qPrintable(describe(drawn.pixel(64, 2))));
    QCOMPARE(drawn.pixel(64, 142), qRgb(128, 128, 128));
    QCOMPARE(drawn.pixel(2, 142), qRgb(128, 128, 128));
}

void TestPictures::segmentsTheDecoderPassesOverAreSkipped_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("length"); // of each segment, its two length bytes included
    QTest::newRow("one comment") << 0xFE << 1 << 60000;
    QTest::newRow("comments past the decoder's first megabyte") << 0xFE << 17 << 65535;
    QTest::newRow("application segments past the first megabyte") << 0xE9 << 17 << 65535;
    QTest::newRow("many small comments") << 0xFE << 3000 << 400;
}

// Comments and application segments the decoder does not read are passed over by their
// lengths, wherever they end, whatever they hold: the picture is drawn as it is without them.
void TestPictures::segmentsTheDecoderPassesOverAreSkipped()
{
    QFETCH(int, marker);
    QFETCH(int, segments);
    QFETCH(int, length);
    const std::vector<std::uint8_t> plain = fixtures::encodeJpeg(fixtures::texturedImage(300, 200), {.quality = 90});
    std::vector<std::uint8_t> padded(plain.begin(), plain.begin() + 2); // the start of the image
    // Each segment holds what would be read as a frame of 7 x 5 pixels, were it not passed over.
    const std::vector<std::uint8_t> falseFrame = {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x05, 0x00, 0x07, 0x03,
                                                  0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
    for (int i = 0; i < segments; ++i) {
        padded.insert(padded.end(), {0xFF, std::uint8_t(marker), std::uint8_t(length >> 8), std::uint8_t(length & 0xFF)});
        std::vector<std::uint8_t> payload(std::size_t(length - 2), std::uint8_t('a' + i % 26));
        std::copy(falseFrame.begin(), falseFrame.end(), payload.begin() + std::ptrdiff_t(payload.size() / 2));
        padded.insert(padded.end(), payload.begin(), payload.end());
    }
    padded.insert(padded.end(), plain.begin() + 2, plain.end());
    JpegPicture expected(bytesOf(plain));
    JpegPicture picture(bytesOf(padded));
    QCOMPARE(picture.width(), 300);
    QCOMPARE(picture.height(), 200);
    QCOMPARE(drawInDoor(picture), drawInDoor(expected));
}

// A restart marker out of its order is found again as libjpeg finds it: the picture is drawn,
// its damaged stretch in grey, and nothing fails.
void TestPictures::restartMarkersOutOfOrderAreResynced()
{
    QImage image(64, 64, QImage::Format_RGB888);
    image.fill(QColor(200, 30, 30));
    std::vector<std::uint8_t> bytes = fixtures::encodeJpeg(image, {.restartRows = 1, .quality = 100});
    const std::size_t scan = fixtures::findMarker(bytes, 0xDA);
    QVERIFY(scan < bytes.size());
    // The second restart marker after the scan's start, RST1, told as RST5.
    std::size_t at = scan;
    int found = 0;
    for (; at + 1 < bytes.size(); ++at) {
        if (bytes[at] == 0xFF && bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7 && ++found == 2)
            break;
    }
    QVERIFY2(at + 1 < bytes.size(), "no second restart marker");
    bytes[at + 1] = 0xD5;
    JpegPicture picture(bytesOf(bytes));
    const QImage drawn = drawInDoor(picture); // no error
    const QPoint top = picture.drawnArea(QRect(0, 0, 129, 145)).topLeft() + QPoint(32, 2);
    QVERIFY2(near(drawn.pixel(top), QColor(200, 30, 30)), qPrintable(describe(drawn.pixel(top))));
}

// A decoding stopped because its only door went is not a failure: the next door to show the
// file decodes it afresh and draws it, with no error.
void TestPictures::aStoppedDecodingIsTakenUpAgainByTheNextDoor()
{
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(50, 60, Qt::green));
    QWidget window;
    window.resize(400, 200);
    controls::PictureBox first(&window);
    first.setGeometry(10, 10, 129, 145);
    controls::PictureBox second(&window);
    second.setGeometry(200, 10, 129, 145);
    LaneLatch::the().close(pictures::LaneWork::Decode);
    const auto letGo = qScopeGuard([] { LaneLatch::the().reset(); });
    std::unique_ptr<GamePictures> game = showInDoor(first, "varo.jpeg");
    window.grab();
    QVERIFY(patience::waitFor([] { return LaneLatch::the().waiting() == 1; }));
    first.clear(); // its door goes: the decoding no door waits for is stopped
    LaneLatch::the().open();
    QVERIFY(patience::waitFor([&] { return !game->decoding(GamePictures::goat); }));
    ModalWatcher boxes; // an error the drawing raises comes up in a box once the paint is over
    second.setGraphic(game->doorPicture(GamePictures::goat));
    window.grab();
    QVERIFY(patience::waitFor([&] { return !game->decoding(GamePictures::goat); }));
    const QImage shown = window.grab().toImage();
    QCoreApplication::processEvents();
    QCOMPARE(boxes.seen.size(), std::size_t{0});
    QVERIFY2(near(shown.pixel(200 + 64, 10 + 70), Qt::green), qPrintable(describe(shown.pixel(264, 80))));
}

// What a decoding takes from the program's memory budget goes back once it is done.
void TestPictures::aDecodingGivesItsMemoryBackOnceDone()
{
    JpegPicture picture(bytesOf(fixtures::encodeJpeg(fixtures::texturedImage(400, 300), {.progressive = true})));
    const std::uint64_t before = MemoryBudget::program().taken();
    const QImage drawn = drawInDoor(picture);
    QCOMPARE(picture.decodings(), 1);
    QCOMPARE(MemoryBudget::program().taken(), before);
    QCOMPARE(MemoryBudget::program().waiting(), 0);
    // Nor does the decoder keep any of the C library's memory: fifty more decodings leave the
    // memory in use where it was, give or take what the allocator keeps for itself. A decoder
    // never destroyed keeps over 2 KiB. (Under a sanitizer, which counts on its own, the
    // allocator tells nothing here.)
    const auto inUse = [] { return mallinfo2().uordblks; };
    const std::size_t settled = inUse();
    for (int i = 0; i < 50; ++i) {
        JpegPicture again(bytesOf(fixtures::encodeJpeg(fixtures::texturedImage(400, 300), {.progressive = true})));
        drawInDoor(again);
    }
    qInfo("%lld bytes more in use after fifty decodings", static_cast<long long>(inUse()) - static_cast<long long>(settled));
    QVERIFY2(inUse() < settled + (std::size_t{32} << 10),
             qPrintable(QString("%1 bytes more in use after fifty decodings").arg(inUse() - settled)));
}

void TestPictures::decodesOnFirstSightOnlyAndOnce()
{
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(50, 60, Qt::green));
    QWidget window;
    window.resize(200, 200);
    controls::PictureBox control(&window);
    control.setGeometry(10, 10, 129, 145);
    const std::unique_ptr<GamePictures> game = showInDoor(control, "varo.jpeg");
    const JpegPicture* picture = game->picture(GamePictures::goat);

    control.hide();
    window.grab();
    QCOMPARE(picture->decodings(), 0);
    QVERIFY(!game->decoding(GamePictures::goat));

    // Seen, it is decoded beside the window: the box shows nothing until the picture comes,
    // is drawn again on the screen the moment it comes, and later paints decode nothing again.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool drawnOnceDecoded = false;
    PaintWatch watch(control, [&] { drawnOnceDecoded = drawnOnceDecoded || picture->decodings() == 1; });
    control.show();
    QVERIFY2(patience::waitFor([&] { return drawnOnceDecoded; }), "the door was not drawn again when its picture came");
    QVERIFY(!control.decoding());
    QCOMPARE(picture->decodings(), 1);
    QVERIFY(near(window.grab().toImage().pixel(74, 82), Qt::green, 8));
    window.grab();
    QCOMPARE(picture->decodings(), 1);
    QVERIFY(!control.decoding());
}

// A decoding that has ended, but whose end the game has not yet taken, when the next game's
// picture takes the box: what it came to belongs to no picture the box holds.
void TestPictures::decodingOfAReplacedPictureReachesNoOther()
{
    fixtures::writeFile("varo.jpeg", fixtures::solidJpeg(50, 60, Qt::green));
    QWidget window;
    window.resize(200, 200);
    controls::PictureBox control(&window);
    control.setGeometry(10, 10, 129, 145);
    std::unique_ptr<GamePictures> game = showInDoor(control, "varo.jpeg");
    window.grab();
    QVERIFY(control.decoding());
    QVERIFY2(pictures::pictureLanes().waitForDone(patience::milliseconds), "the picture lanes never ended their work"); // ended, its end waiting in the event queue
    game.reset(); // the next game, as the window lays it
    game = showInDoor(control, "varo.jpeg");
    QVERIFY(!control.decoding());
    QCoreApplication::processEvents();
    QCOMPARE(game->picture(GamePictures::goat)->decodings(), 0);
    QVERIFY(game->picture(GamePictures::goat)->drawn().isNull());
}

// A game's two reads and two decodings each run in a lane of their own, all at once, and no
// more lanes than that are made. The system gives the window's thread the processor before
// any lane's: on Linux, a nice value above the window's, in every lane.
void TestPictures::fourLanesRunBelowTheWindow()
{
    const auto niceOfThisThread = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))); };
    const int window = niceOfThisThread();
    if (window >= 19)
        QSKIP("the tests run at the lowest priority there is: no lane can stand below them");
    // Four pieces of work, each held until all have started: each runs in a lane of its own,
    // and reads that lane's value.
    constexpr int pieces = 4;
    QCOMPARE(pictures::pictureLanes().maxThreadCount(), pieces);
    std::vector<int> lanes(static_cast<std::size_t>(pieces), window);
    std::latch allStarted(pieces);
    QObject context;
    int ended = 0;
    for (int i = 0; i < pieces; ++i)
        pictures::runBeside(
            [&lanes, &allStarted, niceOfThisThread, i] {
                allStarted.arrive_and_wait();
                lanes[static_cast<std::size_t>(i)] = niceOfThisThread();
            },
            &context, [&ended] { ++ended; });
    QVERIFY(patience::waitFor([&] { return ended == pieces; }));
    for (int lane : lanes)
        QVERIFY2(lane > window, qPrintable(QStringLiteral("a lane at nice %1, the window at %2").arg(lane).arg(window)));
}

void TestPictures::drawnFittedWithCreamBands_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("drawn");
    QTest::newRow("wide") << QSize(200, 100) << QRect(0, 40, 129, 64);
    QTest::newRow("tall") << QSize(60, 180) << QRect(40, 0, 48, 145);
}

void TestPictures::drawnFittedWithCreamBands()
{
    QFETCH(QSize, size);
    QFETCH(QRect, drawn);
    const QColor blue(20, 40, 220);
    JpegPicture picture(bytesOf(fixtures::solidJpeg(size.width(), size.height(), blue)));
    const QImage canvas = drawInDoor(picture);

    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb pixel = canvas.pixel(x, y);
            const bool inside = drawn.contains(x, y);
            QVERIFY2(inside ? near(pixel, blue) : pixel == cream.rgb(),
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(describe(pixel))));
        }
    }
}

void TestPictures::colourClaimIsCountedInThreeBytesOnAnyDisplay_data()
{
    QTest::addColumn<bool>("paletteDisplay");
    QTest::addColumn<QString>("message");
    // A colour claim of 19000 x 19000: 1.08 GB of bitmap at 3 bytes a pixel, past the limit.
    // A palette display's bitmap has 1 byte a pixel, but a colour picture is counted at the
    // decoder's 3 output colours there too, and refused the same.
    QTest::newRow("full colour display") << false << "Out of memory";
    QTest::newRow("palette display") << true << "Out of memory";
}

void TestPictures::colourClaimIsCountedInThreeBytesOnAnyDisplay()
{
    QFETCH(bool, paletteDisplay);
    QFETCH(QString, message);
    std::vector<std::uint8_t> bytes = fixtures::solidJpeg(16, 16, Qt::red);
    const std::size_t frame = fixtures::findMarker(bytes, 0xC0);
    QVERIFY(frame + 8 < bytes.size());
    bytes[frame + 5] = bytes[frame + 7] = 0x4A; // height and width, high bytes
    bytes[frame + 6] = bytes[frame + 8] = 0x38; // 0x4A38 = 19000
    JpegPicture picture(bytesOf(bytes));
    QCOMPARE(picture.width(), 19000);
    JpegPicture::setPaletteDisplay(paletteDisplay);
    const auto before = pictures::drawTimeLimit();
    pictures::setDrawTimeLimit(std::chrono::milliseconds(100)); // let through, it ends soon

    const QString shown = errorOf([&] { drawInDoor(picture); });
    pictures::setDrawTimeLimit(before);
    JpegPicture::setPaletteDisplay(false);
    QCOMPARE(shown, message);
}

void TestPictures::hugeClaimedSizeIsRefusedNotAllocated_data()
{
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<QString>("message");
    QTest::newRow("baseline: no room for the bitmap") << false << "Out of memory";
    // The decoder itself refuses the coefficients of a whole progressive picture.
    QTest::newRow("progressive: no room for the decoder") << true << QStringLiteral("JPEG error #%1").arg(JERR_NO_BACKING_STORE);
}

void TestPictures::hugeClaimedSizeIsRefusedNotAllocated()
{
    QFETCH(bool, progressive);
    QFETCH(QString, message);
    // A tiny file whose frame header claims 65000 x 65000 pixels (12 GiB of bitmap).
    std::vector<std::uint8_t> bytes = fixtures::solidJpeg(16, 16, Qt::red, {.progressive = progressive});
    const std::size_t frame = fixtures::findMarker(bytes, progressive ? 0xC2 : 0xC0);
    QVERIFY(frame + 8 < bytes.size());
    bytes[frame + 5] = bytes[frame + 7] = 0xFD; // height and width, high bytes
    bytes[frame + 6] = bytes[frame + 8] = 0xE8; // 0xFDE8 = 65000

    JpegPicture picture(bytesOf(bytes));
    QCOMPARE(picture.width(), 65000);
    QCOMPARE(errorOf([&] { drawInDoor(picture); }), message);
    QCOMPARE(picture.decodings(), 1);
}

namespace {

QByteArray asBytes(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A small colour picture with one byte of its frame header (after the SOF marker) changed.
QByteArray withFrameByte(std::size_t offset, std::uint8_t value)
{
    std::vector<std::uint8_t> bytes = fixtures::solidJpeg(32, 32, Qt::red);
    const std::size_t frame = fixtures::findMarker(bytes, 0xC0);
    bytes.at(frame + offset) = value;
    return asBytes(bytes);
}

// A progressive picture whose last scan is sent again and again.
QByteArray withRepeatedLastScan(int times)
{
    std::vector<std::uint8_t> bytes = fixtures::solidJpeg(64, 64, Qt::red, {.progressive = true});
    std::size_t lastScan = 0;
    for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xDA)
            lastScan = at;
    }
    const std::vector<std::uint8_t> scan(bytes.begin() + static_cast<std::ptrdiff_t>(lastScan), bytes.end() - 2); // without the end marker
    std::vector<std::uint8_t> result(bytes.begin(), bytes.end() - 2);
    for (int i = 0; i < times; ++i)
        result.insert(result.end(), scan.begin(), scan.end());
    result.push_back(0xFF);
    result.push_back(0xD9);
    return asBytes(result);
}

QByteArray claimedSizeWithEmptyScans(int width, int height, int scans, bool progressive)
{
    return asBytes(fixtures::claimedSizeWithEmptyScans(width, height, scans, progressive));
}

QString jpegError(int code)
{
    return QStringLiteral("JPEG error #%1").arg(code);
}

// libjpeg's errors, taken back to where the decoding began.
struct ErrorsBack {
    jpeg_error_mgr errors;
    std::jmp_buf back;
};

// How many scans libjpeg itself reads in the file, decoding it in buffered-image mode, up to
// its end or to the error the decoder stops at.
int scansByTheDecoder(const QByteArray& content)
{
    jpeg_decompress_struct decoder{};
    ErrorsBack errors{};
    decoder.err = jpeg_std_error(&errors.errors);
    errors.errors.emit_message = [](j_common_ptr, int) {};
    errors.errors.error_exit = [](j_common_ptr common) { std::longjmp(reinterpret_cast<ErrorsBack*>(common->err)->back, 1); };
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(content.constData()), static_cast<unsigned long>(content.size()));
    if (setjmp(errors.back) == 0) {
        jpeg_read_header(&decoder, TRUE);
        decoder.buffered_image = TRUE;
        jpeg_start_decompress(&decoder);
        while (jpeg_consume_input(&decoder) != JPEG_REACHED_EOI) {
        }
    }
    const int scans = decoder.input_scan_number;
    jpeg_destroy_decompress(&decoder);
    return scans;
}

// The blocks libjpeg keeps for every component of the file's frame, once it has read the
// header.
std::uint64_t blocksByTheDecoder(const QByteArray& content)
{
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(content.constData()), static_cast<unsigned long>(content.size()));
    jpeg_read_header(&decoder, TRUE);
    std::uint64_t blocks = 0;
    for (int i = 0; i < decoder.num_components; ++i)
        blocks += std::uint64_t{decoder.comp_info[i].width_in_blocks} * decoder.comp_info[i].height_in_blocks;
    jpeg_destroy_decompress(&decoder);
    return blocks;
}

// Bytes copied to the end of memory that a page no one may read follows: a walk that reads
// past their end crashes the test there and then.
class BytesAtPageEnd {
public:
    explicit BytesAtPageEnd(const QByteArray& bytes) : size_(static_cast<std::size_t>(bytes.size()))
    {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        mapped_ = (size_ + page - 1) / page * page + page;
        void* memory = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            qFatal("no memory for %zu bytes", mapped_);
        base_ = static_cast<std::uint8_t*>(memory);
        if (mprotect(base_ + mapped_ - page, page, PROT_NONE) != 0)
            qFatal("the page after the bytes cannot be closed");
        std::memcpy(base_ + mapped_ - page - size_, bytes.constData(), size_);
    }
    ~BytesAtPageEnd() { munmap(base_, mapped_); }
    BytesAtPageEnd(const BytesAtPageEnd&) = delete;
    BytesAtPageEnd& operator=(const BytesAtPageEnd&) = delete;

    const std::uint8_t* data() const { return base_ + mapped_ - static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) - size_; }
    std::size_t size() const { return size_; }
    ScanWalk walk(const WorkStop& stop = {}) const { return walkScans(data(), size_, stop); }

private:
    std::size_t size_;
    std::size_t mapped_ = 0;
    std::uint8_t* base_ = nullptr;
};

// Decodes the bytes to RGB rows with the program's own source, or with libjpeg's memory
// source; the decoder's message code when it fails, else 0.
int decodeToRows(jpeg::Decompressor& owner, const std::uint8_t* data, std::size_t size, bool programsSource,
                 std::vector<std::uint8_t>& pixels)
{
    jpeg_decompress_struct& decoder = owner.decoder;
    if (setjmp(owner.errors.escape))
        return owner.errors.base.msg_code;
    jpeg_create_decompress(&decoder);
    if (programsSource)
        jpeg::readFromMemory(owner, data, size);
    else
        jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decoder, TRUE);
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    const std::size_t rowBytes = std::size_t{decoder.output_width} * 3;
    pixels.assign(rowBytes * decoder.output_height, 0);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = pixels.data() + rowBytes * decoder.output_scanline;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    return 0;
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}

// Where the `n`th marker 0xFF `code` stands, counted from 1.
qsizetype nthMarker(const QByteArray& bytes, std::uint8_t code, int n)
{
    qsizetype at = -1;
    for (int i = 0; i < n; ++i) {
        at = bytes.indexOf(bytesOf({0xFF, code}), at + 1);
        if (at < 0)
            qFatal("the file has no marker %02X number %d", code, n);
    }
    return at;
}

// The file with bytes put in right before its `scan`th scan header.
QByteArray beforeScan(QByteArray content, int scan, const QByteArray& inserted)
{
    return content.insert(nthMarker(content, 0xDA, scan), inserted);
}

// The file with bytes put in at the start of its `scan`th scan's coded data.
QByteArray intoScan(QByteArray content, int scan, const QByteArray& inserted)
{
    const qsizetype header = nthMarker(content, 0xDA, scan);
    const int length = std::uint8_t(content[header + 2]) << 8 | std::uint8_t(content[header + 3]);
    return content.insert(header + 2 + length, inserted);
}

// The file with its `scan`th scan header (from its marker to its last byte) replaced.
QByteArray withScanHeader(QByteArray content, int scan, const QByteArray& header)
{
    const qsizetype at = nthMarker(content, 0xDA, scan);
    const int length = std::uint8_t(content[at + 2]) << 8 | std::uint8_t(content[at + 3]);
    return content.replace(at, 2 + length, header);
}

// The file with the frame header's segment length changed by `change`, its bytes kept.
QByteArray withFrameLength(QByteArray content, std::uint8_t frameCode, int change)
{
    const qsizetype at = nthMarker(content, frameCode, 1);
    const int length = (std::uint8_t(content[at + 2]) << 8 | std::uint8_t(content[at + 3])) + change;
    content[at + 2] = char(length >> 8);
    content[at + 3] = char(length & 0xFF);
    return content;
}

// A colour picture whose second component is called 255 in its frame and in every scan, so
// that each header naming it holds the byte FF.
QByteArray withComponentCalled255(QByteArray content)
{
    const qsizetype frame = nthMarker(content, 0xC2, 1);
    if (content[frame + 10 + 3] != char(2))
        qFatal("the second component is not called 2");
    content[frame + 10 + 3] = char(0xFF);
    for (qsizetype at = content.indexOf(bytesOf({0xFF, 0xDA})); at >= 0; at = content.indexOf(bytesOf({0xFF, 0xDA}), at + 2)) {
        const int count = std::uint8_t(content[at + 4]);
        for (int i = 0; i < count; ++i) {
            if (content[at + 5 + 2 * i] == char(2))
                content[at + 5 + 2 * i] = char(0xFF);
        }
    }
    return content;
}

// Comment segments of 65,000 bytes each, `count` of them, right after the start of image:
// bytes that buy the decoder no work.
QByteArray withCommentPadding(QByteArray content, int count)
{
    QByteArray comment("\xFF\xFE", 2);
    comment.append(char(65002 >> 8)).append(char(65002 & 0xFF)).append(QByteArray(65000, 'p'));
    content.insert(2, comment.repeated(count));
    return content;
}

// A progressive grey picture with restart markers whose first scan holds an invalid marker
// (FF 02) right before a restart marker, followed by `scans` more scans. The decoder
// resyncs at the restart marker and reads every scan; a walk that took the invalid marker
// for a segment would jump 65 KB and miss them.
QByteArray scansBehindAnInvalidMarker(int scans)
{
    std::vector<std::uint8_t> bytes = fixtures::claimedSizeWithEmptyScans(2000, 2000, 1, true);
    bytes.resize(bytes.size() - 2); // without the end marker
    const std::size_t scan = fixtures::findMarker(bytes, 0xDA);
    const std::vector<std::uint8_t> header(bytes.begin() + static_cast<std::ptrdiff_t>(scan), bytes.end());
    const std::uint8_t restarts[] = {0xFF, 0xDD, 0x00, 0x04, 0x00, 0x01}; // every MCU
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(scan), std::begin(restarts), std::end(restarts));
    const std::uint8_t hidden[] = {0x00, 0x00, 0xFF, 0x02, 0xFF, 0xD0, 0x00, 0x00};
    bytes.insert(bytes.end(), std::begin(hidden), std::end(hidden));
    for (int i = 0; i < scans; ++i)
        bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.push_back(0xFF);
    bytes.push_back(0xD9);
    return asBytes(bytes);
}

// A grey baseline header claiming width x height, then `size` bytes of junk coded data
// (no marker in it) and the end of image.
QByteArray junkDataClaiming(int width, int height, int size)
{
    QByteArray content = claimedSizeWithEmptyScans(width, height, 1, false);
    content.chop(2);
    QByteArray junk(size, '\0');
    std::uint32_t state = 12345;
    for (char& byte : junk) {
        state = state * 1664525u + 1013904223u;
        byte = char((state >> 24) == 0xFF ? 0xFE : (state >> 24));
    }
    return content + junk + QByteArray("\xFF\xD9", 2);
}

// A baseline picture carrying a whole progressive picture, its scans too, in an APP1
// segment before its own frame, as a camera's thumbnail rides in its EXIF data.
QByteArray withThumbnailInside()
{
    const std::vector<std::uint8_t> thumbnail = fixtures::solidJpeg(40, 30, Qt::blue, {.progressive = true});
    const std::vector<std::uint8_t> main = fixtures::solidJpeg(64, 48, Qt::red);
    const std::size_t length = 2 + thumbnail.size();
    std::vector<std::uint8_t> bytes{0xFF, 0xD8, 0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                                    static_cast<std::uint8_t>(length & 0xFF)};
    bytes.insert(bytes.end(), thumbnail.begin(), thumbnail.end());
    bytes.insert(bytes.end(), main.begin() + 2, main.end());
    return asBytes(bytes);
}

} // namespace

void TestPictures::headerIsReadOncePerLoad()
{
    JpegPicture picture(bytesOf(fixtures::solidJpeg(40, 30, Qt::blue, {.progressive = true})));
    QCOMPARE(picture.headerReads(), 1);
    drawInDoor(picture);
    drawInDoor(picture);
    QCOMPARE(picture.decodings(), 1);
    QCOMPARE(picture.headerReads(), 1); // the first drawing goes on from the load's reading
}

void TestPictures::paddingBuysNoWork_data()
{
    QTest::addColumn<QByteArray>("padded");
    const QByteArray claim = claimedSizeWithEmptyScans(3000, 3000, 3, true);
    QTest::newRow("comments") << withCommentPadding(claim, 20);
    QByteArray application = claim;
    application.insert(2, (QByteArray("\xFF\xE5\xFF\xFF", 4) + QByteArray(65533, 'a')).repeated(20));
    QTest::newRow("application segments") << application;
    QTest::newRow("bytes after the end") << claim + QByteArray(1 << 20, 'z');
    QTest::newRow("fill bytes between segments") << QByteArray(claim).insert(2, QByteArray(1 << 20, '\xFF'));
}

// What a file can pad the decoder passes over: the walk finds the scans of the bare file.
void TestPictures::paddingBuysNoWork()
{
    QFETCH(QByteArray, padded);
    const QByteArray bare = claimedSizeWithEmptyScans(3000, 3000, 3, true);
    JpegPicture withoutPadding(FileBytes::copyOf(bare.constData(), std::size_t(bare.size())));
    JpegPicture withPadding(FileBytes::copyOf(padded.constData(), std::size_t(padded.size())));
    QVERIFY(withoutPadding.scanWalk().frameUnits > 0);
    QCOMPARE(withPadding.scanWalk().scans, withoutPadding.scanWalk().scans);
    QCOMPARE(withPadding.scanWalk().frameUnits, withoutPadding.scanWalk().frameUnits);
}

void TestPictures::scansAreCountedAsTheDecoderReadsThem_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("baseline colour") << asBytes(fixtures::solidJpeg(64, 48, Qt::red));
    QTest::newRow("progressive colour") << asBytes(fixtures::solidJpeg(64, 48, Qt::red, {.progressive = true}));
    QTest::newRow("progressive grey") << asBytes(fixtures::solidJpeg(64, 48, Qt::gray, {.grayscale = true, .progressive = true}));
    QTest::newRow("progressive textured, restart markers")
        << asBytes(fixtures::encodeJpeg(fixtures::texturedImage(120, 90), {.progressive = true, .restartRows = 1}));
    QTest::newRow("a few hundred scans") << withRepeatedLastScan(300);
    QTest::newRow("empty scans") << claimedSizeWithEmptyScans(64, 64, 40, true);
    QTest::newRow("a progressive thumbnail inside") << withThumbnailInside();
    QTest::newRow("scans behind an invalid marker, restarts on") << scansBehindAnInvalidMarker(30);
    QTest::newRow("comment padding") << withCommentPadding(asBytes(fixtures::solidJpeg(64, 48, Qt::red, {.progressive = true})), 3);

    // Segments between scans: those the decoder passes over, and markers it stops at.
    const QByteArray progressive = asBytes(fixtures::solidJpeg(64, 48, Qt::red, {.progressive = true}));
    const QList<std::pair<const char*, QByteArray>> between = {
        {"arithmetic conditioning", bytesOf({0xFF, 0xCC, 0x00, 0x04, 0x00, 0x10})},
        {"quantization tables", bytesOf({0xFF, 0xDB, 0x00, 0x43, 0x00}) + QByteArray(64, '\x01')},
        {"the number of lines", bytesOf({0xFF, 0xDC, 0x00, 0x04, 0x00, 0x30})},
        {"a restart interval", bytesOf({0xFF, 0xDD, 0x00, 0x04, 0x00, 0x00})},
        {"a comment", bytesOf({0xFF, 0xFE, 0x00, 0x05, 'v', 'a', 'r'})},
        {"the first application segment", bytesOf({0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00})},
        {"an application segment", bytesOf({0xFF, 0xE7, 0x00, 0x04, 0x00, 0x00})},
        {"the last application segment", bytesOf({0xFF, 0xEF, 0x00, 0x04, 0x00, 0x00})},
        {"a restart marker", bytesOf({0xFF, 0xD3})},
        {"a temporary marker", bytesOf({0xFF, 0x01})},
        {"bytes of no marker", bytesOf({0x12, 0x34, 0x56})},
        {"an unknown marker", bytesOf({0xFF, 0xF0, 0x00, 0x04, 0x00, 0x00})},
        {"a second start of image", bytesOf({0xFF, 0xD8})},
        {"a second frame", progressive.mid(nthMarker(progressive, 0xC2, 1), 19)},
    };
    for (const auto& [what, segment] : between)
        QTest::addRow("between scans: %s", what) << beforeScan(progressive, 3, segment);
    QTest::newRow("a scan before the frame") << progressive.left(2) + progressive.mid(nthMarker(progressive, 0xDA, 1), 12) + progressive.mid(2);
    QByteArray frameOfNone = progressive;
    frameOfNone.replace(nthMarker(progressive, 0xC2, 1), 19, bytesOf({0xFF, 0xC2, 0x00, 0x08, 0x08, 0x00, 0x30, 0x00, 0x40, 0x00}));
    QTest::newRow("a frame of no components") << frameOfNone;
    QTest::newRow("a frame header shorter than its components") << withFrameLength(progressive, 0xC2, -3);
    QTest::newRow("a frame header longer than its components") << withFrameLength(progressive, 0xC2, 3);
    const qsizetype frame = nthMarker(progressive, 0xC2, 1);
    QTest::newRow("a frame header of six bytes before the frame")
        << QByteArray(progressive).insert(frame, bytesOf({0xFF, 0xC2, 0x00, 0x06, 0x08, 0x00, 0x30, 0x00}));
    QTest::newRow("a frame header shorter than its components before the frame")
        << QByteArray(progressive).insert(frame, withFrameLength(progressive, 0xC2, -3).mid(frame, 19));
    QTest::newRow("a scan of no components") << withScanHeader(progressive, 2, bytesOf({0xFF, 0xDA, 0x00, 0x06, 0x00, 0x00, 0x3F, 0x00}));
    QTest::newRow("a scan of five components")
        << withScanHeader(progressive, 2, bytesOf({0xFF, 0xDA, 0x00, 0x10, 0x05, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0x00, 0x3F, 0x00}));
    QTest::newRow("a scan header shorter than its components") << withScanHeader(progressive, 2, bytesOf({0xFF, 0xDA, 0x00, 0x07, 0x01, 0x01, 0x00, 0x01, 0x05}));
    QTest::newRow("a component called 255") << withComponentCalled255(progressive);
    QByteArray filled = progressive;
    filled.replace(bytesOf({0xFF, 0xDA}), bytesOf({0xFF, 0xFF, 0xDA}));
    QTest::newRow("a fill byte before every scan") << filled;

    // Inside coded data: what ends a scan's data, with restarts on and off.
    const QByteArray restarting = asBytes(fixtures::encodeJpeg(fixtures::texturedImage(64, 48), {.progressive = true, .restartRows = 1}));
    const QByteArray invalid = bytesOf({0xFF, 0x50, 0x22});
    QTest::newRow("restarts on: a stuffed byte, an invalid marker") << intoScan(restarting, 1, bytesOf({0xFF, 0x00}) + invalid);
    QTest::newRow("restarts on: a restart marker, an invalid marker") << intoScan(restarting, 1, bytesOf({0xFF, 0xD3}) + invalid);
    QTest::newRow("restarts on: a temporary marker, an invalid marker") << intoScan(restarting, 1, bytesOf({0xFF, 0x01}) + invalid);
    QTest::newRow("restarts on: fill bytes, an invalid marker") << intoScan(restarting, 1, bytesOf({0xFF, 0xFF, 0xFF, 0x50, 0x22}));
    QTest::newRow("restarts on: a byte of no marker, an invalid marker") << intoScan(restarting, 1, bytesOf({0x11, 0xE0}) + invalid);
    QTest::newRow("restarts off: an invalid marker") << intoScan(progressive, 1, invalid);
    QTest::newRow("restarts at an interval of none: an invalid marker")
        << intoScan(beforeScan(progressive, 1, bytesOf({0xFF, 0xDD, 0x00, 0x04, 0x00, 0x00})), 1, invalid);
    QTest::newRow("restarts off, a comment like an interval: an invalid marker")
        << intoScan(beforeScan(progressive, 1, bytesOf({0xFF, 0xFE, 0x00, 0x04, 0x00, 0x01})), 1, invalid);
    QTest::newRow("restarts turned off between scans: an invalid marker")
        << intoScan(beforeScan(restarting, 2, bytesOf({0xFF, 0xDD, 0x00, 0x04, 0x00, 0x00})), 2, invalid);

    // Files that end early.
    const QByteArray textured = asBytes(fixtures::encodeJpeg(fixtures::texturedImage(64, 48), {.progressive = true}));
    QTest::newRow("cut inside the last scan's data") << textured.chopped(40);
    QTest::newRow("cut after a marker") << bytesOf({0xFF, 0xD8, 0xFF, 0xFE});
    QTest::newRow("cut inside a segment's length") << bytesOf({0xFF, 0xD8, 0xFF, 0xFE, 0x00});
    QTest::newRow("cut inside a restart interval") << bytesOf({0xFF, 0xD8, 0xFF, 0xDD, 0x00, 0x04, 0x00});
    QTest::newRow("cut at a frame header of six bytes") << bytesOf({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x06, 0x08, 0x00, 0x30, 0x00});
    QTest::newRow("cut inside the frame's components") << progressive.left(nthMarker(progressive, 0xC2, 1) + 12);
    QTest::newRow("cut at a scan header of two bytes") << progressive.left(nthMarker(progressive, 0xDA, 2)) + bytesOf({0xFF, 0xDA, 0x00, 0x02});
    QTest::newRow("cut inside a scan header") << progressive.left(nthMarker(progressive, 0xDA, 2) + 5);
}

// Whatever the file holds, the walk counts the scans libjpeg reads before it ends or stops,
// and reads nothing past the file's end.
void TestPictures::scansAreCountedAsTheDecoderReadsThem()
{
    QFETCH(QByteArray, content);
    QCOMPARE(BytesAtPageEnd(content).walk().scans, scansByTheDecoder(content));
}

void TestPictures::frameUnitsAreTheBlocksTheDecoderKeeps_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("grey, one pixel") << asBytes(fixtures::solidJpeg(1, 1, Qt::gray, {.grayscale = true}));
    QTest::newRow("4:4:4, 64 x 48") << asBytes(fixtures::solidJpeg(64, 48, Qt::red, {.lumaH = 1, .lumaV = 1}));
    QTest::newRow("4:2:0, 17 x 9") << asBytes(fixtures::solidJpeg(17, 9, Qt::red));
    QTest::newRow("4:2:2, 65 x 33") << asBytes(fixtures::solidJpeg(65, 33, Qt::red, {.lumaH = 2, .lumaV = 1}));
    QTest::newRow("4:1:1 progressive, 33 x 17") << asBytes(fixtures::solidJpeg(33, 17, Qt::red, {.progressive = true, .lumaH = 4, .lumaV = 1}));
    QTest::newRow("1 x 2 sampling, 23 x 31") << asBytes(fixtures::solidJpeg(23, 31, Qt::red, {.lumaH = 1, .lumaV = 2}));
    QTest::newRow("four components, 19 x 7") << asBytes(fixtures::solidJpeg(19, 7, Qt::red, {.cmyk = true}));
}

// The blocks of the frame's components, whose coefficients a many-scan decoding keeps: as
// many as libjpeg lays out.
void TestPictures::frameUnitsAreTheBlocksTheDecoderKeeps()
{
    QFETCH(QByteArray, content);
    const ScanWalk walk = BytesAtPageEnd(content).walk();
    QCOMPARE(walk.frameUnits, blocksByTheDecoder(content));
    QVERIFY(!walk.lossless);
}

void TestPictures::losslessFramesAreCountedInSamples_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("lossless");
    QTest::addColumn<int>("units");
    // One grey component of 20 x 10: 200 samples; 3 x 2 blocks of 8 x 8 when not lossless.
    QTest::newRow("extended sequential") << 0xC1 << false << 6;
    QTest::newRow("lossless") << 0xC3 << true << 200;
    QTest::newRow("differential lossless") << 0xC7 << true << 200;
    QTest::newRow("arithmetic lossless") << 0xCB << true << 200;
    QTest::newRow("differential arithmetic lossless") << 0xCF << true << 200;
    QTest::newRow("differential arithmetic progressive") << 0xCE << false << 6;
}

// A lossless picture keeps no coefficients: its units are its samples.
void TestPictures::losslessFramesAreCountedInSamples()
{
    QFETCH(int, frame);
    QFETCH(bool, lossless);
    QFETCH(int, units);
    const QByteArray content = bytesOf({0xFF, 0xD8, 0xFF, frame, 0x00, 0x0B, 0x08, 0x00, 0x0A, 0x00, 0x14, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9});
    const ScanWalk walk = BytesAtPageEnd(content).walk();
    QCOMPARE(walk.lossless, lossless);
    QCOMPARE(walk.frameUnits, std::uint64_t(units));
}

// The decoder's memory, coefficients and all, goes as the decoding ends on its own thread,
// before the window takes the decoding back, also when it ends part-way (here at its time
// limit): the budget it gave back is truly free.
void TestPictures::aDecodingLetsGoOfItsDecoderWhereItRan()
{
    // A progressive 2000 x 2000 photo keeps 12 MB of coefficients while its scans are read.
    JpegPicture picture(bytesOf(fixtures::encodeJpeg(fixtures::texturedImage(2000, 2000), {.progressive = true, .quality = 75})));
    const std::chrono::milliseconds limit = drawTimeLimit();
    setDrawTimeLimit(std::chrono::milliseconds(1));
    const auto restore = qScopeGuard([limit] { setDrawTimeLimit(limit); });
    const auto inUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const std::size_t before = inUse();
    const std::unique_ptr<Decoding> decoding = picture.takeDecoding(QRect(0, 0, 129, 145), 0);
    QVERIFY(decoding);
    decoding->run();
    const std::size_t ran = inUse();
    picture.finishDecoding(*decoding);
    QCOMPARE(errorOf([&] { drawInDoor(picture); }), QStringLiteral("The picture \"\" takes too long to draw"));
    QVERIFY2(ran < before + (std::size_t{1} << 20), qPrintable(QString("%1 bytes more in use once it ran").arg(qint64(ran) - qint64(before))));
}

// A decoding ended part-way keeps the rows it drew, and the rows it never reached are
// black, never whatever the memory held.
void TestPictures::rowsADecodingNeverReachedStayBlack()
{
    JpegPicture picture(bytesOf(fixtures::encodeJpeg(fixtures::texturedImage(4000, 3000), {.quality = 75})));
    const std::chrono::milliseconds limit = drawTimeLimit();
    setDrawTimeLimit(std::chrono::milliseconds(1));
    mallopt(M_PERTURB, 0xAB); // memory handed out is filled, not left as it was
    const auto restore = qScopeGuard([limit] {
        mallopt(M_PERTURB, 0);
        setDrawTimeLimit(limit);
    });
    QCOMPARE(errorOf([&] { drawInDoor(picture); }), QStringLiteral("The picture \"\" takes too long to draw"));
    const QImage& drawn = picture.drawn();
    QVERIFY(!drawn.isNull());
    QCOMPARE(describe(drawn.pixel(drawn.width() / 2, drawn.height() - 1)), describe(qRgb(0, 0, 0)));
}

// A stop asked for while a long header is read is met at the next piece of the file, never
// after the whole header.
void TestPictures::aStopWhileTheHeaderIsReadIsMetAtTheNextPiece()
{
    // Sixteen megabytes of application segments before the frame.
    QByteArray content = asBytes(fixtures::solidJpeg(32, 32, Qt::red));
    content.insert(2, (bytesOf({0xFF, 0xE3, 0xFF, 0xFF}) + QByteArray(65533, 'a')).repeated(256));
    static int pieces;
    static WorkStop stop;
    pieces = 0;
    stop = WorkStop();
    pictures::stepWatch.store([](WorkStage stage) {
        if (stage == WorkStage::Decode && ++pieces == 1)
            stop.requestStop();
    });
    bool stopped = false;
    try {
        JpegPicture picture(FileBytes::copyOf(reinterpret_cast<const std::uint8_t*>(content.constData()), std::size_t(content.size())), "varo.jpeg", stop);
    } catch (const WorkStopped&) {
        stopped = true;
    }
    pictures::stepWatch.store(nullptr);
    QVERIFY(stopped);
    QCOMPARE(pieces, 1);
}

// While a picture's decoding is out, no second one is handed out for it, at that size or any.
void TestPictures::oneDecodingOfAPictureIsOutAtATime()
{
    JpegPicture picture(bytesOf(fixtures::solidJpeg(50, 60, Qt::green)));
    std::unique_ptr<Decoding> decoding = picture.takeDecoding(QRect(0, 0, 129, 145), 0);
    QVERIFY(decoding);
    QVERIFY(!picture.takeDecoding(QRect(0, 0, 129, 145), 0));
    QVERIFY(!picture.takeDecoding(QRect(0, 0, 60, 70), 0));
    decoding->run();
    picture.finishDecoding(*decoding);
    QVERIFY(!picture.takeDecoding(QRect(0, 0, 129, 145), 0)); // decoded at that size
    QVERIFY(picture.takeDecoding(QRect(0, 0, 60, 70), 0));
}

// What was thrown where a decoding ran is told by the next drawing, once, and that size is
// never decoded again.
void TestPictures::aDecodingThatFailedWhereItRanIsToldOnceAndNotTriedAgain()
{
    JpegPicture picture(bytesOf(fixtures::solidJpeg(50, 60, Qt::green)));
    const std::unique_ptr<Decoding> decoding = picture.takeDecoding(QRect(0, 0, 129, 145), 0);
    QVERIFY(decoding);
    decoding->failWith(std::make_exception_ptr(EOutOfMemory(QT_TRANSLATE_NOOP("pictures", "Out of memory"))));
    picture.finishDecoding(*decoding);
    QCOMPARE(errorOf([&] { drawInDoor(picture); }), QString("Out of memory"));
    QCOMPARE(errorOf([&] { drawInDoor(picture); }), QString());
    QCOMPARE(picture.decodings(), 0);
    QVERIFY(!picture.takeDecoding(QRect(0, 0, 129, 145), 0));
}

// Drawn into an empty area, a picture paints nothing, even while it keeps a bitmap of
// another size and a decoding for this one is out.
void TestPictures::aPictureNeverPaintsOutsideItsArea()
{
    JpegPicture picture(bytesOf(fixtures::solidJpeg(50, 60, Qt::green)));
    drawInDoor(picture);
    QVERIFY(!picture.drawn().isNull());
    const QRect empty(10, 10, 0, 0);
    const std::unique_ptr<Decoding> decoding = picture.takeDecoding(empty, 0);
    QImage canvas(200, 200, QImage::Format_RGB32);
    canvas.fill(cream);
    {
        QPainter painter(&canvas);
        picture.drawDecoded(painter, empty);
    }
    QImage clean(200, 200, QImage::Format_RGB32);
    clean.fill(cream);
    QVERIFY(canvas == clean);
}

// On a display of 8 bits per pixel or fewer, a colour photo is drawn in the quantizer's 236
// colours at most; elsewhere in its own.
void TestPictures::aPaletteDisplayGetsAtMost236Colours()
{
    const std::vector<std::uint8_t> photo = fixtures::encodeJpeg(fixtures::texturedImage(300, 200));
    const auto coloursDrawn = [&](bool paletteDisplay) {
        JpegPicture::setPaletteDisplay(paletteDisplay);
        JpegPicture picture(bytesOf(photo));
        const QImage drawn = drawInDoor(picture);
        JpegPicture::setPaletteDisplay(false);
        QSet<QRgb> colours;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                colours.insert(drawn.pixel(x, y));
        }
        return colours.size();
    };
    const qsizetype palette = coloursDrawn(true);
    const qsizetype full = coloursDrawn(false);
    QVERIFY2(palette <= 236 + 1, qPrintable(QString::number(palette))); // and the cream around
    QVERIFY2(full > 1000, qPrintable(QString::number(full)));
}

// Where the rule allows it, the rows nobody sees are passed over: a large photo drawn in a
// door reads fewer rows than it has (the decoder still reads some near each drawn row). With
// skipping off, every row is read. Each read row looks at the limits once.
void TestPictures::rowsNobodySeesAreNotRead()
{
    const std::vector<std::uint8_t> photo = fixtures::encodeJpeg(fixtures::texturedImage(1600, 1200), {.quality = 75});
    static int rowsRead;
    pictures::stepWatch.store([](WorkStage stage) {
        if (stage == WorkStage::Decode)
            ++rowsRead;
    });
    const auto rowsReadFor = [&](bool skipping) {
        JpegPicture::setRowSkipping(skipping);
        JpegPicture picture(bytesOf(photo));
        rowsRead = 0;
        drawInDoor(picture);
        JpegPicture::setRowSkipping(true);
        return rowsRead;
    };
    const int skipped = rowsReadFor(true);
    const int every = rowsReadFor(false);
    pictures::stepWatch.store(nullptr);
    qInfo("looks at the limits: %d with rows skipped, %d with every row read", skipped, every);
    QVERIFY2(every >= 1200, qPrintable(QString::number(every)));
    QVERIFY2(skipped < 1200, qPrintable(QString::number(skipped)));
}

void TestPictures::theDecoderIsHandedTheFileAsLibjpegsOwnSourceWould_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray photo = asBytes(fixtures::encodeJpeg(fixtures::texturedImage(64, 48)));
    const QByteArray application = bytesOf({0xFF, 0xE3, 0x03, 0xEA}) + QByteArray(1000, 'a');
    QTest::newRow("whole") << photo;
    QTest::newRow("an application segment passed over") << QByteArray(photo).insert(2, application);
    QTest::newRow("an application segment passed over, cut inside the scan") << QByteArray(photo).insert(2, application).chopped(30);
    QTest::newRow("cut inside an application segment") << QByteArray(photo).insert(2, application).left(500);
    QTest::newRow("cut inside the scan") << photo.chopped(30);
    QTest::newRow("an application segment past a piece of 4 MiB")
        << QByteArray(photo).insert(2, (bytesOf({0xFF, 0xE3, 0xFF, 0xFF}) + QByteArray(65533, 'a')).repeated(70));
}

// The program hands libjpeg a file a piece at a time; whatever the file holds, wherever it
// ends, the decoder reads what libjpeg's own memory source would give it, and nothing past the
// file's end. On a thread the test does not wait on for ever.
void TestPictures::theDecoderIsHandedTheFileAsLibjpegsOwnSourceWould()
{
    QFETCH(QByteArray, content);
    std::vector<std::uint8_t> expected;
    jpeg::Decompressor reference;
    const int expectedCode = decodeToRows(reference, reinterpret_cast<const std::uint8_t*>(content.constData()),
                                          static_cast<std::size_t>(content.size()), false, expected);
    struct Decoded {
        int code = 0;
        std::vector<std::uint8_t> pixels;
    };
    const auto decoded = std::make_shared<Decoded>();
    const auto bytes = std::make_shared<BytesAtPageEnd>(content);
    QVERIFY2(endsWithinPatience([decoded, bytes] {
                 jpeg::Decompressor owner;
                 decoded->code = decodeToRows(owner, bytes->data(), bytes->size(), true, decoded->pixels);
             }),
             "the decoding never ended");
    QCOMPARE(decoded->code, expectedCode);
    QVERIFY(decoded->pixels == expected);
}

void TestPictures::aLongWalkLooksAtItsStopEveryMegabyte_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray junk(3 << 20, '\x12');
    QTest::newRow("between segments") << bytesOf({0xFF, 0xD8}) + junk;
    QTest::newRow("inside a scan's coded data") << claimedSizeWithEmptyScans(64, 64, 1, false).chopped(2) + junk;
}

// Three megabytes walked are three or four looks at the stop, one at the start and one a
// megabyte; a stop asked for is met at the next.
void TestPictures::aLongWalkLooksAtItsStopEveryMegabyte()
{
    QFETCH(QByteArray, content);
    const BytesAtPageEnd bytes(content);
    static int looks;
    static WorkStop stop;
    static int stopAt;
    looks = 0;
    stop = WorkStop();
    stopAt = 0;
    pictures::stepWatch.store([](WorkStage stage) {
        if (stage == WorkStage::Walk && ++looks == stopAt)
            stop.requestStop();
    });
    bytes.walk(stop);
    const int looksWhole = looks;
    looks = 0;
    stopAt = 2;
    bool stopped = false;
    try {
        bytes.walk(stop);
    } catch (const WorkStopped&) {
        stopped = true;
    }
    pictures::stepWatch.store(nullptr);
    QVERIFY2(looksWhole == 3 || looksWhole == 4, qPrintable(QString::number(looksWhole)));
    QVERIFY(stopped);
    QCOMPARE(looks, 2);
}

void TestPictures::largeValidPhotosDraw_data()
{
    QTest::addColumn<fixtures::JpegOptions>("options");
    // Read row by row, each pixel counted three times for its kept coefficients: past the
    // bound any file may ask for, which these photos' own bytes raise.
    QTest::newRow("grey progressive, 6700 x 6700") << fixtures::JpegOptions{.grayscale = true, .progressive = true, .quality = 75};
    QTest::newRow("4:1:1 progressive, 6700 x 6700") << fixtures::JpegOptions{.progressive = true, .quality = 75, .lumaH = 4, .lumaV = 1};
}

void TestPictures::largeValidPhotosDraw()
{
    QFETCH(fixtures::JpegOptions, options);
    QImage photo(6700, 6700, QImage::Format_RGB888);
    {
        QPainter painter(&photo);
        QLinearGradient shades(0, 0, 6700, 6700);
        shades.setColorAt(0, QColor(20, 60, 20));
        shades.setColorAt(1, QColor(230, 200, 240));
        painter.fillRect(photo.rect(), shades);
    }
    const std::vector<std::uint8_t> bytes = fixtures::encodeJpeg(photo, options);
    photo = QImage();
    JpegPicture picture(bytesOf(bytes));
    QCOMPARE(errorOf([&] { drawInDoor(picture); }), QString());
    const QImage drawn = drawInDoor(picture);
    const QRgb middle = drawn.pixel(64, 72);
    QVERIFY2(qAbs(qGreen(middle) - 130) < 12, qPrintable(describe(middle))); // the gradient's middle
}

void TestPictures::hostileContentEndsInOneError_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("loadError"); // empty: loads
    QTest::addColumn<QString>("drawError"); // empty: draws without an error

    // Frame header bytes after the marker: length (2), precision, height (2), width (2),
    // component count, then per component: id, sampling factors, quantization table.
    QTest::newRow("12-bit samples") << withFrameByte(4, 12) << jpegError(JERR_BAD_PRECISION) << "";
    QTest::newRow("no width") << withFrameByte(8, 0) << jpegError(JERR_EMPTY_IMAGE) << "";
    QTest::newRow("no components") << withFrameByte(9, 0) << jpegError(JERR_EMPTY_IMAGE) << "";
    QTest::newRow("sampling factor 0") << withFrameByte(11, 0x00) << jpegError(JERR_BAD_SAMPLING) << "";
    QTest::newRow("sampling factor 5") << withFrameByte(11, 0x55) << jpegError(JERR_BAD_SAMPLING) << "";
    QTest::newRow("undefined quantization table") << withFrameByte(12, 3) << "" << jpegError(JERR_NO_QUANT_TABLE);
    QTest::newRow("CMYK") << asBytes(fixtures::solidJpeg(32, 32, Qt::red, {.cmyk = true})) << "" << jpegError(JERR_CONVERSION_NOTIMPL);
    QTest::newRow("thousands of scans") << withRepeatedLastScan(2000) << "" << jpegError(JERR_BAD_PROGRESSION);
    QTest::newRow("a few hundred scans") << withRepeatedLastScan(300) << "" << "";
    // The scan limit: 500 scans are read, one more is refused before any decoding.
    QTest::newRow("progressive, exactly 500 scans") << claimedSizeWithEmptyScans(64, 64, 500, true) << "" << "";
    QTest::newRow("progressive, 501 scans") << claimedSizeWithEmptyScans(64, 64, 501, true) << "" << jpegError(JERR_BAD_PROGRESSION);
    // A sequential file of two scans keeps every coefficient too: 1.8 GB of them for a grey
    // 30000 x 30000 claim, whose 900 MB bitmap alone would pass.
    QTest::newRow("baseline, 30000 x 30000 grey, two scans")
        << claimedSizeWithEmptyScans(30000, 30000, 2, false) << "" << jpegError(JERR_NO_BACKING_STORE);
    QTest::newRow("baseline, 4000 x 4000, 2000 empty scans")
        << claimedSizeWithEmptyScans(4000, 4000, 2000, false) << "" << jpegError(JERR_EOI_EXPECTED);
    // Scans a walk over the markers could miss, behind an invalid marker: counted as the
    // decoder reads them, and refused before any decoding.
    QTest::newRow("600 scans behind an invalid marker") << scansBehindAnInvalidMarker(600) << "" << jpegError(JERR_BAD_PROGRESSION);
    QTest::newRow("progressive, 2000 x 2000, 10 empty scans: drawn mid-grey")
        << claimedSizeWithEmptyScans(2000, 2000, 10, true) << "" << "";
    QTest::newRow("grey, 10000 x 10000, one empty scan: drawn mid-grey")
        << claimedSizeWithEmptyScans(10000, 10000, 1, false) << "" << "";
    QTest::newRow("restart markers, cut short")
        << asBytes(fixtures::solidJpeg(64, 64, Qt::red, {.restartRows = 1})).chopped(20) << "" << "";
    // What follows the last row is read too.
    QTest::newRow("an unknown marker after the picture's data")
        << asBytes(fixtures::solidJpeg(64, 64, Qt::red)).chopped(2) + bytesOf({0xFF, 0xF0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xD9})
        << "" << jpegError(JERR_UNKNOWN_MARKER);
}

void TestPictures::hostileContentEndsInOneError()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, loadError);
    QFETCH(QString, drawError);
    fixtures::writeFile("varo.jpeg", content);

    controls::PictureBox control;
    QCOMPARE(errorOf([&] { loadInto(control, "varo.jpeg"); }), loadError);
    if (!loadError.isEmpty())
        return;
    auto* picture = dynamic_cast<JpegPicture*>(control.graphic());
    QVERIFY(picture);
    QCOMPARE(errorOf([&] { drawInDoor(*picture); }), drawError);
    drawInDoor(*picture); // told once: repaints say nothing
    QCOMPARE(picture->decodings(), 1);
}

void TestPictures::costlyPicturesEndAtTheTimeLimit_data()
{
    QTest::addColumn<QByteArray>("content");
    // Every scan is a pass over all the blocks: a small file can ask for hours of work.
    // Grey pictures are dithered to 236 colours, which makes every pixel: a few hundred
    // bytes may claim a thousand million of them. Padding buys no more time.
    QTest::newRow("progressive, 4000 x 4000, 499 empty scans")
        << claimedSizeWithEmptyScans(4000, 4000, 499, true);
    QTest::newRow("grey, 18900 x 18900, one empty scan")
        << claimedSizeWithEmptyScans(18900, 18900, 1, false);
    QTest::newRow("grey, 32768 x 32768, one empty scan")
        << claimedSizeWithEmptyScans(32768, 32768, 1, false);
    QTest::newRow("grey progressive, 12000 x 12000, 10 empty scans")
        << claimedSizeWithEmptyScans(12000, 12000, 10, true);
    QTest::newRow("grey, 23000 x 23000, one empty scan, 640 KB of comments")
        << withCommentPadding(claimedSizeWithEmptyScans(23000, 23000, 1, false), 10);
    QTest::newRow("grey, 23170 x 23170, 600 KB of junk data")
        << junkDataClaiming(23170, 23170, 600 * 1024);
    QTest::newRow("grey, 11585 x 11585, one empty scan")
        << claimedSizeWithEmptyScans(11585, 11585, 1, false);
    QTest::newRow("grey progressive, 12000 x 12000, 499 empty scans")
        << claimedSizeWithEmptyScans(12000, 12000, 499, true);
}

// Each of these takes seconds of a core: with a tenth of a second allowed, each is ended
// by the limit with the file's name, and the door keeps what was decoded.
void TestPictures::costlyPicturesEndAtTheTimeLimit()
{
    QFETCH(QByteArray, content);
    fixtures::writeFile("varo.jpeg", content);
    const std::chrono::milliseconds before = drawTimeLimit();
    setDrawTimeLimit(std::chrono::milliseconds(100));
    const auto restore = qScopeGuard([before] { setDrawTimeLimit(before); });
    const std::unique_ptr<JpegPicture> picture = loadPicture("varo.jpeg");
    QCOMPARE(errorOf([&] { drawInDoor(*picture); }),
             QStringLiteral("The picture \"%1/varo.jpeg\" takes too long to draw").arg(dir_.path()));
    QCOMPARE(errorOf([&] { drawInDoor(*picture); }), QString()); // told once
    QCOMPARE(picture->decodings(), 1);
}

void TestPictures::grayscaleAndProgressiveAndArithmeticPicturesDecode_data()
{
    QTest::addColumn<bool>("grayscale");
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<bool>("arithmetic");
    QTest::newRow("grayscale") << true << false << false;
    QTest::newRow("progressive") << false << true << false;
    QTest::newRow("arithmetic-coded") << false << false << true;
}

void TestPictures::grayscaleAndProgressiveAndArithmeticPicturesDecode()
{
    QFETCH(bool, grayscale);
    QFETCH(bool, progressive);
    QFETCH(bool, arithmetic);
    // Top half light, bottom half dark: both must come out where they belong.
    QImage image(64, 64, QImage::Format_RGB888);
    image.fill(QColor(220, 220, 220));
    QPainter(&image).fillRect(0, 32, 64, 32, QColor(40, 40, 40));
    JpegPicture picture(bytesOf(fixtures::encodeJpeg(image, {.grayscale = grayscale, .progressive = progressive, .arithmetic = arithmetic})));

    const QImage canvas = drawInDoor(picture); // 129 x 129 at top 8
    QVERIFY2(near(canvas.pixel(64, 20), QColor(220, 220, 220), 6), qPrintable(describe(canvas.pixel(64, 20))));
    QVERIFY2(near(canvas.pixel(64, 125), QColor(40, 40, 40), 6), qPrintable(describe(canvas.pixel(64, 125))));
}

// ---- against an independent decode ----

namespace {

// The picture as the djpeg program decodes it: float DCT, its own defaults for block
// smoothing and fancy upsampling, 236 colours for grayscale.
QImage decodedByDjpeg(const QString& file, bool grayscale)
{
    QStringList arguments{"-dct", "float", "-pnm"};
    if (grayscale)
        arguments << "-colors" << "236";
    QProcess djpeg;
    djpeg.start("djpeg", arguments << file);
    if (!djpeg.waitForFinished(60000))
        return {};
    return QImage::fromData(djpeg.readAllStandardOutput()).convertToFormat(QImage::Format_RGB32);
}

// What the door shows of a decoded picture: the fit rule's rectangle (pinned by its own
// table of cases) in a cream area, each drawn pixel the one under its centre.
QImage doorDrawingOf(const QImage& decoded, QSize area = {129, 145})
{
    const QSize size = decoded.size();
    const QRect drawn = fittedRect(size.width(), size.height(), area.width(), area.height());
    QImage expected(area, QImage::Format_RGB32);
    expected.fill(cream);
    for (int y = 0; y < drawn.height(); ++y) {
        const int sy = static_cast<int>((2LL * y + 1) * size.height() / (2LL * drawn.height()));
        for (int x = 0; x < drawn.width(); ++x) {
            const int sx = static_cast<int>((2LL * x + 1) * size.width() / (2LL * drawn.width()));
            expected.setPixel(drawn.x() + x, drawn.y() + y, decoded.pixel(sx, sy));
        }
    }
    return expected;
}

// Empty when the two drawings are the same, pixel for pixel; else how many pixels
// differ and the first of them.
QString differencesBetween(const QImage& drawn, const QImage& expected)
{
    if (drawn.size() != expected.size())
        return QStringLiteral("drawn at another size");
    int differing = 0;
    QString first;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == expected.pixel(x, y))
                continue;
            if (differing++ == 0)
                first = QStringLiteral("(%1, %2) is %3, expected %4")
                            .arg(x).arg(y).arg(describe(drawn.pixel(x, y)), describe(expected.pixel(x, y)));
        }
    }
    return differing == 0 ? QString() : QStringLiteral("%1 pixels differ; %2").arg(differing).arg(first);
}

} // namespace

void TestPictures::drawnAsAnIndependentDecodeFitsIt_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("lumaH");
    QTest::addColumn<int>("lumaV");
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<bool>("arithmetic");
    QTest::addColumn<int>("restartRows");
    QTest::addColumn<bool>("grayscale");
    QTest::addColumn<bool>("truncated");

    const QSize wide(301, 203);
    QTest::newRow("baseline 4:2:0") << wide << 2 << 2 << false << false << 0 << false << false;
    QTest::newRow("baseline 4:2:2") << wide << 2 << 1 << false << false << 0 << false << false;
    QTest::newRow("baseline 4:4:4") << wide << 1 << 1 << false << false << 0 << false << false;
    QTest::newRow("progressive") << wide << 2 << 2 << true << false << 0 << false << false;
    QTest::newRow("arithmetic") << wide << 2 << 2 << false << true << 0 << false << false;
    QTest::newRow("restart markers") << wide << 2 << 2 << false << false << 1 << false << false;
    QTest::newRow("grayscale") << wide << 2 << 2 << false << false << 0 << true << false;
    QTest::newRow("truncated baseline") << wide << 2 << 2 << false << false << 0 << false << true;
    QTest::newRow("truncated progressive") << wide << 2 << 2 << true << false << 0 << false << true;
    QTest::newRow("portrait") << QSize(157, 389) << 2 << 2 << false << false << 0 << false << false;
    QTest::newRow("smaller than the control") << QSize(45, 61) << 2 << 2 << false << false << 0 << false << false;
    // Photo-sized: most rows lie between the sampled ones and are skipped.
    QTest::newRow("12 MP baseline") << QSize(4000, 3000) << 2 << 2 << false << false << 0 << false << false;
    QTest::newRow("12 MP progressive") << QSize(4000, 3000) << 2 << 2 << true << false << 0 << false << false;
}

void TestPictures::drawnAsAnIndependentDecodeFitsIt()
{
    QFETCH(QSize, size);
    QFETCH(int, lumaH);
    QFETCH(int, lumaV);
    QFETCH(bool, progressive);
    QFETCH(bool, arithmetic);
    QFETCH(int, restartRows);
    QFETCH(bool, grayscale);
    QFETCH(bool, truncated);
    if (QStandardPaths::findExecutable("djpeg").isEmpty())
        QSKIP("djpeg (libjpeg-turbo-progs) is not installed");

    const fixtures::JpegOptions options{.grayscale = grayscale, .progressive = progressive, .arithmetic = arithmetic,
                                        .restartRows = restartRows, .lumaH = lumaH, .lumaV = lumaV};
    std::vector<std::uint8_t> bytes = fixtures::encodeJpeg(fixtures::texturedImage(size.width(), size.height()), options);
    if (truncated)
        bytes.resize(bytes.size() / 2);
    const QString file = dir_.filePath("independent.jpeg");
    fixtures::writeFile(file, bytes);
    const QImage reference = decodedByDjpeg(file, grayscale);
    QCOMPARE(reference.size(), size);

    JpegPicture picture(bytesOf(bytes));
    const QString differences = differencesBetween(drawInDoor(picture), doorDrawingOf(reference));
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

namespace {

struct SamplingLayout {
    QString factors; // as cjpeg's -sample takes them: "2x2,1x1,1x1"
    bool grey;
};

// Every layout of sampling factors 1 to 4 that libjpeg takes, for one and for three
// components: each factor must divide the largest, and an interleaved unit of three
// components holds at most ten blocks.
std::vector<SamplingLayout> everySamplingLayout()
{
    std::vector<SamplingLayout> layouts;
    for (int h = 1; h <= 4; ++h)
        for (int v = 1; v <= 4; ++v)
            layouts.push_back({QStringLiteral("%1x%2").arg(h).arg(v), true});
    std::vector<QPoint> factors;
    for (int h = 1; h <= 4; ++h)
        for (int v = 1; v <= 4; ++v)
            factors.emplace_back(h, v);
    for (QPoint y : factors)
        for (QPoint cb : factors)
            for (QPoint cr : factors) {
                const int maxH = std::max({y.x(), cb.x(), cr.x()});
                const int maxV = std::max({y.y(), cb.y(), cr.y()});
                const bool whole = maxH % cb.x() == 0 && maxH % cr.x() == 0 && maxH % y.x() == 0 &&
                                   maxV % cb.y() == 0 && maxV % cr.y() == 0 && maxV % y.y() == 0;
                if (!whole || y.x() * y.y() + cb.x() * cb.y() + cr.x() * cr.y() > 10)
                    continue;
                layouts.push_back({QStringLiteral("%1x%2,%3x%4,%5x%6")
                                       .arg(y.x()).arg(y.y()).arg(cb.x()).arg(cb.y()).arg(cr.x()).arg(cr.y()),
                                   false});
            }
    return layouts;
}

// Fails the run when one picture takes longer than a person would wait: a decoding that
// never returns cannot fail a test any other way.

} // namespace

void TestPictures::everySamplingLayoutDrawnAsDjpegDecodesIt_data()
{
    QTest::addColumn<QString>("factors");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<QSize>("size");

    // Around the block and sampling unit sizes; each layout takes two of them in turn.
    const QList<QSize> small{{1, 1}, {3, 4}, {4, 3}, {2, 17}, {17, 2}, {7, 9}, {8, 8}, {9, 16},
                             {16, 9}, {15, 17}, {17, 17}, {13, 5}, {4, 16}, {3, 11}};
    // One photo-like size for every layout, and for the common photo layouts those
    // around the smallest side where rows are skipped, and larger ones, tall and wide.
    const QSize large(601, 403);
    const QList<QSize> photo{{63, 200}, {64, 64}, {64, 300}, {300, 64}, {65, 67}, {1001, 999}, {2001, 1003}};
    const QStringList photoLayouts{"1x1,1x1,1x1", "2x1,1x1,1x1", "2x2,1x1,1x1"};

    int turn = 0;
    for (const SamplingLayout& layout : everySamplingLayout()) {
        for (const bool progressive : {false, true}) {
            QList<QSize> sizes{small[turn % small.size()], small[(turn + 1) % small.size()], large};
            turn += 2;
            if (photoLayouts.contains(layout.factors))
                sizes += photo;
            for (const QSize size : sizes) {
                const QString name = QStringLiteral("%1 %2 %3 %4x%5")
                                         .arg(layout.grey ? "grey" : "colour", layout.factors,
                                              progressive ? "progressive" : "baseline")
                                         .arg(size.width())
                                         .arg(size.height());
                QTest::newRow(qPrintable(name)) << layout.factors << layout.grey << progressive << size;
            }
        }
    }
}

void TestPictures::everySamplingLayoutDrawnAsDjpegDecodesIt()
{
    QFETCH(QString, factors);
    QFETCH(bool, grey);
    QFETCH(bool, progressive);
    QFETCH(QSize, size);
    if (QStandardPaths::findExecutable("cjpeg").isEmpty() || QStandardPaths::findExecutable("djpeg").isEmpty())
        QSKIP("cjpeg and djpeg (libjpeg-turbo-progs) are not installed");

    // The textured source, made once per size and kind.
    const QString source = dir_.filePath(QStringLiteral("source-%1x%2.%3").arg(size.width()).arg(size.height()).arg(grey ? "pgm" : "ppm"));
    if (!QFile::exists(source)) {
        QImage image = fixtures::texturedImage(size.width(), size.height());
        if (grey)
            image = image.convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(image.save(source, grey ? "PGM" : "PPM"));
    }
    const QString file = dir_.filePath("layout.jpeg");
    QStringList arguments{"-quality", "90", "-sample", factors, "-outfile", file};
    if (grey)
        arguments << "-grayscale";
    if (progressive)
        arguments << "-progressive";
    QProcess cjpeg;
    cjpeg.start("cjpeg", arguments << source);
    QVERIFY(cjpeg.waitForFinished(60000));
    QVERIFY2(cjpeg.exitStatus() == QProcess::NormalExit && cjpeg.exitCode() == 0, cjpeg.readAllStandardError().constData());
    const QImage reference = decodedByDjpeg(file, grey);
    QCOMPARE(reference.size(), size);

    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    const Watchdog watchdog(std::chrono::seconds(20), QTest::currentDataTag());
    JpegPicture picture(FileBytes::copyOf(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
    const QString differences = differencesBetween(drawInDoor(picture), doorDrawingOf(reference));
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

void TestPictures::rowsAreSkippedOnlyWhereTheRuleAllows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("lumaH");
    QTest::addColumn<int>("lumaV");
    QTest::addColumn<int>("kind"); // 0 colour, 1 grey, 2 CMYK, 3 colour for a palette display, 4 colour coded as RGB
    QTest::addColumn<bool>("skipped");
    QTest::newRow("4:2:0 photo") << QSize(300, 200) << 2 << 2 << 0 << true;
    QTest::newRow("4:2:2 photo") << QSize(300, 200) << 2 << 1 << 0 << true;
    QTest::newRow("4:4:4 photo") << QSize(300, 200) << 1 << 1 << 0 << true;
    QTest::newRow("64 x 64, the least") << QSize(64, 64) << 2 << 2 << 0 << true;
    QTest::newRow("63 wide") << QSize(63, 200) << 2 << 2 << 0 << false;
    QTest::newRow("63 high") << QSize(300, 63) << 2 << 2 << 0 << false;
    QTest::newRow("4:1:1") << QSize(300, 200) << 4 << 1 << 0 << false;
    QTest::newRow("4:4:0") << QSize(300, 200) << 1 << 2 << 0 << false;
    QTest::newRow("3 x 1") << QSize(300, 200) << 3 << 1 << 0 << false;
    QTest::newRow("grey") << QSize(300, 200) << 1 << 1 << 1 << false;
    QTest::newRow("CMYK") << QSize(300, 200) << 1 << 1 << 2 << false;
    QTest::newRow("for a palette display") << QSize(300, 200) << 2 << 2 << 3 << false;
    QTest::newRow("colour coded as RGB") << QSize(300, 200) << 1 << 1 << 4 << false;
}

// Rows nobody sees are skipped only for full-colour 4:4:4, 4:2:2 and 4:2:0 pictures at least
// 64 pixels on each side, with libjpeg-turbo 2.1.5 or a later 2.1, or a 3.1: everything else
// reads every row.
void TestPictures::rowsAreSkippedOnlyWhereTheRuleAllows()
{
    QFETCH(QSize, size);
    QFETCH(int, lumaH);
    QFETCH(int, lumaV);
    QFETCH(int, kind);
    QFETCH(bool, skipped);
    const int version = LIBJPEG_TURBO_VERSION_NUMBER;
    const bool provenLibrary = (version >= 2001005 && version < 2002000) || (version >= 3001000 && version < 3002000);
    const std::vector<std::uint8_t> bytes = fixtures::encodeJpeg(
        fixtures::texturedImage(size.width(), size.height()),
        {.grayscale = kind == 1, .cmyk = kind == 2, .lumaH = lumaH, .lumaV = lumaV, .rgbCoded = kind == 4});
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, const_cast<unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    QCOMPARE(jpeg_read_header(&decoder, TRUE), JPEG_HEADER_OK);
    decoder.quantize_colors = kind == 3 ? TRUE : FALSE;
    const bool skips = pictures::rowsMayBeSkipped(decoder);
    jpeg_destroy_decompress(&decoder);
    QCOMPARE(skips, skipped && provenLibrary);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
