// A picture whose first drawing finds no memory before its decoding starts: that is no
// decoding, the failure is told once, and a later drawing decodes it. This program's
// allocator fails on request; the drawn picture's own buffer is refused by an address-space
// limit (not under the sanitizers, whose allocator aborts instead of failing).
#include "pictures/JpegPicture.h"
#include "support/JpegFixtures.h"

#include <QFile>
#include <QPainter>
#include <QtTest>

#include <cstdlib>
#include <new>

#include <sys/resource.h>

namespace {

// When set, the next allocation of at least this many bytes fails.
std::size_t failNextOfAtLeast = 0;

} // namespace

void* operator new(std::size_t size)
{
    if (failNextOfAtLeast != 0 && size >= failNextOfAtLeast) {
        failNextOfAtLeast = 0;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

class TestDecodeRetry : public QObject {
    Q_OBJECT

private slots:
    void noMemoryBeforeDecodingIsTriedAgain();
    void noMemoryBesideTheWindowIsTriedAgainAfterTheNextDrawing();
#ifndef VELNARY_SANITIZED
    void noMemoryForTheDrawnPictureIsTriedAgain();
#endif
};

namespace {

const QColor blue(20, 40, 220);

// A 300 x 200 picture of one blue.
pictures::JpegPicture bluePicture()
{
    const std::vector<std::uint8_t> bytes = fixtures::solidJpeg(300, 200, blue);
    return pictures::JpegPicture(pictures::FileBytes::copyOf(bytes.data(), bytes.size()));
}

QImage whiteCanvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

void verifyBlueMiddle(const QImage& canvas)
{
    const QColor middle = canvas.pixelColor(canvas.width() / 2, canvas.height() / 2);
    QVERIFY2(qAbs(middle.blue() - blue.blue()) < 8 && qAbs(middle.red() - blue.red()) < 8, qPrintable(middle.name()));
}

#ifndef VELNARY_SANITIZED
// The process's address space in use now, in bytes.
rlim_t addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').first().toULongLong()) * 1024;
    }
    return 0;
}
#endif

} // namespace

void TestDecodeRetry::noMemoryBeforeDecodingIsTriedAgain()
{
    pictures::JpegPicture picture = bluePicture();

    QImage canvas = whiteCanvas(129, 145);
    QPainter painter(&canvas);
    // The drawn picture's sampling tables come first: the columns' table, growing past 64
    // entries, asks for 512 bytes.
    failNextOfAtLeast = 500;
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, picture.draw(painter, canvas.rect()));
    QCOMPARE(failNextOfAtLeast, std::size_t{0}); // the failure was used
    QCOMPARE(picture.decodings(), 0);
    // Still no memory at the next paint: tried again, and not told again.
    failNextOfAtLeast = 500;
    picture.draw(painter, canvas.rect());
    QCOMPARE(failNextOfAtLeast, std::size_t{0});
    QCOMPARE(picture.decodings(), 0);

    picture.draw(painter, canvas.rect());
    QCOMPARE(picture.decodings(), 1);
    verifyBlueMiddle(canvas);
}

// A decoding beside the window that found no memory is not handed out again at once, which
// would try it again and again while memory is short, but after the picture is next drawn.
void TestDecodeRetry::noMemoryBesideTheWindowIsTriedAgainAfterTheNextDrawing()
{
    pictures::JpegPicture picture = bluePicture();
    const QRect door(0, 0, 129, 145);
    failNextOfAtLeast = 500;
    std::unique_ptr<pictures::Decoding> decoding = picture.takeDecoding(door, 0);
    QVERIFY(decoding);
    decoding->run();
    picture.finishDecoding(*decoding);
    QCOMPARE(failNextOfAtLeast, std::size_t{0}); // the failure was used
    QVERIFY(!picture.takeDecoding(door, 0));

    QImage canvas = whiteCanvas(129, 145);
    QPainter painter(&canvas);
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, picture.drawDecoded(painter, door));
    decoding = picture.takeDecoding(door, 0);
    QVERIFY(decoding);
    decoding->run();
    picture.finishDecoding(*decoding);
    picture.drawDecoded(painter, door);
    QCOMPARE(picture.decodings(), 1);
    verifyBlueMiddle(canvas);
}

#ifndef VELNARY_SANITIZED
void TestDecodeRetry::noMemoryForTheDrawnPictureIsTriedAgain()
{
    pictures::JpegPicture picture = bluePicture();
    // Drawn enlarged to 6000 x 4000: a 96 MB picture, while 48 MB are left to the process.
    QImage canvas = whiteCanvas(6000, 4000);
    QPainter painter(&canvas);
    rlimit unlimited{};
    QVERIFY(getrlimit(RLIMIT_AS, &unlimited) == 0);
    const rlim_t inUse = addressSpaceInUse();
    QVERIFY(inUse > 0);
    const rlimit tight{inUse + (rlim_t{48} << 20), unlimited.rlim_max};
    QVERIFY(setrlimit(RLIMIT_AS, &tight) == 0);
    bool thrown = false;
    try {
        picture.draw(painter, canvas.rect());
    } catch (const std::bad_alloc&) {
        thrown = true;
    }
    const bool quietOnTheRetry = [&] {
        try {
            picture.draw(painter, canvas.rect());
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }();
    QVERIFY(setrlimit(RLIMIT_AS, &unlimited) == 0);
    QVERIFY(thrown);
    QVERIFY(quietOnTheRetry);
    QCOMPARE(picture.decodings(), 0);

    picture.draw(painter, canvas.rect());
    QCOMPARE(picture.decodings(), 1);
    verifyBlueMiddle(canvas);
}
#endif

QTEST_APPLESS_MAIN(TestDecodeRetry)
#include "tst_decode_retry.moc"
