// A picture whose first drawing finds no memory before its decoding starts: that is no
// decoding, and the next drawing decodes it. This program's allocator fails on request.
#include "pictures/JpegPicture.h"
#include "support/JpegFixtures.h"

#include <QPainter>
#include <QtTest>

#include <cstdlib>
#include <new>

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
};

void TestDecodeRetry::noMemoryBeforeDecodingIsTriedAgain()
{
    const QColor blue(20, 40, 220);
    const std::vector<std::uint8_t> bytes = fixtures::solidJpeg(300, 200, blue);
    pictures::JpegPicture picture(pictures::FileBytes::copyOf(bytes.data(), bytes.size()));

    QImage canvas(129, 145, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // The drawn picture's sampling tables come first: 129 columns take 516 bytes.
    failNextOfAtLeast = 500;
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, picture.draw(painter, canvas.rect()));
    QCOMPARE(failNextOfAtLeast, std::size_t{0}); // the failure was used
    QCOMPARE(picture.decodings(), 0);

    picture.draw(painter, canvas.rect());
    QCOMPARE(picture.decodings(), 1);
    const QColor middle = canvas.pixelColor(64, 72);
    QVERIFY2(qAbs(middle.blue() - blue.blue()) < 8 && qAbs(middle.red() - blue.red()) < 8, qPrintable(middle.name()));
}

QTEST_APPLESS_MAIN(TestDecodeRetry)
#include "tst_decode_retry.moc"
