// Feeds arbitrary bytes through what happens to a door picture: loading (the
// header) and the first drawing (the whole decoding) into a door-sized area, then
// a repaint. Built two ways: as a libFuzzer target, and (with VELNARY_REPLAY) as a
// plain program that replays saved inputs, so past findings stay tested.
#include "pictures/FileBytes.h"
#include "pictures/JpegPicture.h"
#include "platform/Exception.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

namespace {

void drawInDoor(pictures::JpegPicture& picture)
{
    QImage canvas(129, 145, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    picture.draw(painter, canvas.rect());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Odd sizes take the 8-bit display's path through the colour quantizer.
    pictures::JpegPicture::setPaletteDisplay(size % 2 == 1);
    try {
        // Small inputs that claim large pictures are drawn too: the decoding-work bound
        // must keep each of them within the run's time cap per input (-timeout).
        pictures::JpegPicture picture(pictures::FileBytes::copyOf(data, size));
        try {
            drawInDoor(picture);
        } catch (const platform::Exception&) {
            // A decoding error is told once, on the first drawing.
        }
        drawInDoor(picture); // a repaint neither decodes again nor throws
        if (picture.decodings() != 1)
            std::abort();
    } catch (const platform::Exception&) {
        // refused at load: what the header says is wrong
    }
    return 0;
}

#ifdef VELNARY_REPLAY
#include <QFile>
#include <cstdio>

// velnary_fuzz_replay FILE...: runs each saved input once; a crash fails the run.
int main(int argc, char* argv[])
{
    LLVMFuzzerInitialize(&argc, &argv);
    for (int i = 1; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    }
    std::printf("replayed %d inputs\n", argc - 1);
    return 0;
}
#endif
