// Feeds arbitrary bytes through what happens to a door picture: loading (the
// header) and the first drawing (the whole decoding) into a door-sized area, then
// a repaint. Built two ways: as a libFuzzer target, and (with VELNARY_REPLAY) as a
// plain program that replays saved inputs, so past findings stay tested.
#include "pictures/DecodeLimits.h"
#include "pictures/FileBytes.h"
#include "pictures/JpegPicture.h"
#include "errors/Exception.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>


namespace {

QImage drawInDoor(pictures::JpegPicture& picture)
{
    QImage canvas(129, 145, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    picture.draw(painter, canvas.rect());
    return canvas;
}

// What a door shows of the input, and the message of the error it gave, if any.
struct Outcome {
    QImage shown;
    std::string error;
};

Outcome loadAndDraw(const std::uint8_t* data, std::size_t size)
{
    Outcome outcome;
    std::optional<pictures::JpegPicture> picture;
    try {
        // Small inputs that claim large pictures are drawn too: the decoding-work bounds
        // must keep each of them within the run's time cap per input (-timeout).
        picture.emplace(pictures::FileBytes::copyOf(data, size));
    } catch (const errors::Exception& error) {
        outcome.error = error.message(); // refused at load: what the header says is wrong
        return outcome;
    }
    try {
        outcome.shown = drawInDoor(*picture);
    } catch (const errors::Exception& error) {
        outcome.error = error.message(); // a decoding error is told once, on the first drawing
    }
    // A repaint neither decodes again nor throws: either is a finding.
    try {
        outcome.shown = drawInDoor(*picture);
    } catch (const errors::Exception& error) {
        std::fprintf(stderr, "a repaint threw \"%s\"\n", error.message().c_str());
        std::abort();
    }
    if (picture->decodings() != 1) {
        std::fprintf(stderr, "a repaint decoded again: %d decodings\n", picture->decodings());
        std::abort();
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // A drawing ends after a second of its own time here, well inside libFuzzer's limit for
    // one input: a costly input is ended as a player's would be, only sooner.
    pictures::setDrawTimeLimit(std::chrono::seconds(1));
    return 0;
}

// Each input is drawn twice: with rows skipped where the decoder allows it, and with
// every row read. Skipping must never change what the door shows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Odd sizes take the 8-bit display's path through the colour quantizer.
    pictures::JpegPicture::setPaletteDisplay(size % 2 == 1);
    pictures::JpegPicture::setRowSkipping(true);
    const Outcome skipping = loadAndDraw(data, size);
    pictures::JpegPicture::setRowSkipping(false);
    const Outcome everyRow = loadAndDraw(data, size);
    // A drawing ended by its time limit stops wherever it was: reading every row is slower
    // than skipping, and the two stop at different rows.
    const auto tooLong = [](const Outcome& outcome) { return outcome.error.find("takes too long") != std::string::npos; };
    if (tooLong(skipping) || tooLong(everyRow))
        return 0;
    if (skipping.error != everyRow.error) {
        std::fprintf(stderr, "row skipping changed the error: \"%s\" against \"%s\"\n", skipping.error.c_str(),
                     everyRow.error.c_str());
        std::abort();
    }
    if (skipping.shown != everyRow.shown) {
        std::fprintf(stderr, "row skipping changed the drawn pixels\n");
        std::abort();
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
