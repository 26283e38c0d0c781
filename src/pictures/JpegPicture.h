#pragma once

#include "Decoding.h"
#include "FileBytes.h"
#include "Graphic.h"
#include "ScanWalk.h"
#include "WorkStop.h"

#include <QImage>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace pictures {

namespace jpeg {
struct Decompressor;
}

// A header may claim up to 65500 x 65500 pixels: 12 GiB of bitmap. A picture whose full
// bitmap would pass this size is refused as out of memory at its first drawing, unless its
// scans or coefficients are refused first (DecodeLimits.h), though only the drawn size is made.
constexpr std::size_t pictureMemoryLimit = std::size_t{1} << 30;
// Picture files past this size are refused: two of them fit in the program's memory budget
// (MemoryBudget.h) with room to spare.
constexpr std::size_t pictureFileLimit = std::size_t{256} << 20;

// A JPEG picture: the whole file kept in memory, what its header says, and the picture
// as it is drawn, decoded straight into its drawn size the first time it is drawn and
// kept from then on. The full-size bitmap is never made. The header is read once, at
// load, with one walk over the file's markers; the first decoding goes on from that read.
// The decoding may be taken out to run on another thread (takeDecoding); drawing waits for
// nothing then, and decodes nothing, until it is given back.
class JpegPicture final : public Graphic {
public:
    // Reads the header of the file's content (nothing for an empty file). `path` names
    // the file in errors. Throws EJPEG when the markers before the first scan are faulty,
    // and WorkStopped when `stop` is asked for first.
    explicit JpegPicture(FileBytes fileContent, std::string path = {}, const WorkStop& stop = {});
    ~JpegPicture() override;
    JpegPicture(const JpegPicture&) = delete;
    JpegPicture& operator=(const JpegPicture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isGrayscale() const { return grayscale_; }
    bool isProgressive() const { return progressive_; }

    // Decodes on first use into the part of the area the fit rule gives, each drawn
    // pixel the source pixel under its centre (an error of that decoding is thrown
    // once, after drawing what was decoded); later drawings draw the same.
    void draw(QPainter& painter, const QRect& area) override;
    QRect drawnArea(const QRect& area) const override;
    // Draws what is decoded, and tells once what its decoding came to; never decodes.
    void drawDecoded(QPainter& painter, const QRect& area);
    // The decoding still needed before it can be drawn into area, for another thread to run;
    // null when there is none, or while one is out. `kept` counts the bytes its game holds
    // and keeps beside it, its own file among them: the decoding is refused for memory only
    // when it could never fit beside them.
    std::unique_ptr<Decoding> takeDecoding(const QRect& area, std::uint64_t kept);
    // Takes back, on the picture's own thread, a decoding it handed out once it has run.
    void finishDecoding(Decoding& done);

    // The file's bytes.
    const FileBytes& fileBytes() const { return content_; }
    // The picture as drawn; null until the first drawing.
    const QImage& drawn() const { return drawn_; }
    // How many decodings this picture has run to their end (1 once drawn; more only if
    // drawn at another size).
    int decodings() const { return decodings_; }
    // What the walk over the file's markers found the decoder will read.
    const ScanWalk& scanWalk() const { return walk_; }
    // How many times the file's header has been read (once per load, and once more for
    // each decoding at another size, or after a decoding that was stopped or found no memory).
    int headerReads() const { return headerReads_; }

    // Set once at start-up: a display of 8 bits per pixel or fewer gets 8-bit
    // bitmaps with a palette.
    static void setPaletteDisplay(bool paletteDisplay);
    // On by default: rows nobody sees are skipped where the decoder does that exactly.
    // Off reads every row, so that tests and the fuzzer can compare the two.
    static void setRowSkipping(bool allowed);

private:
    JpegPicture() = default;

    FileBytes content_;
    std::string path_;
    ScanWalk walk_;
    std::unique_ptr<jpeg::Decompressor> headerRead_; // the load's, until the first decoding
    int headerReads_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool grayscale_ = false;
    bool progressive_ = false;

    QImage drawn_;
    std::optional<QSize> decodedFor_;
    int decodings_ = 0;
    bool decodingOut_ = false;      // taken out, not yet given back
    bool retryAfterDrawing_ = false; // no memory for the last decoding: the next drawing tells it
    std::exception_ptr untold_;     // what the last decoding came to, told by the next drawing
    bool outOfMemoryTold_ = false;
};

} // namespace pictures
