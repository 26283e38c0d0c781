#include "JpegPicture.h"

#include "DecodeBudget.h"
#include "FitRule.h"
#include "JpegDecoder.h"
#include "PictureErrors.h"
#include "SampledRows.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <new>

namespace pictures {

namespace {

bool paletteDisplay = false;

bool rowSkipping = true;

struct HeaderFacts {
    int width = 0;
    int height = 0;
    bool grayscale = false;
    bool progressive = false;
};

// Sets the decoder up on the file's bytes and reads the header up to the first scan.
// Returns 0 or the decoder's message code.
int readHeader(jpeg::Decompressor& owner, const std::uint8_t* data, std::size_t size)
{
    jpeg_decompress_struct& decoder = owner.decoder;
    if (setjmp(owner.errors.escape))
        return owner.errors.base.msg_code;
    jpeg_create_decompress(&decoder);
    decoder.mem->max_memory_to_use = decoderMemoryFor(size);
    jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decoder, TRUE);
    // libjpeg-turbo 3 reads the headers of 12- and 16-bit pictures and fails only when
    // decoding them; 2.1 refuses them here. Refused here on every version.
    if (decoder.data_precision != BITS_IN_JSAMPLE)
        return JERR_BAD_PRECISION;
    return 0;
}

HeaderFacts factsOf(const jpeg_decompress_struct& decoder)
{
    return {static_cast<int>(decoder.image_width), static_cast<int>(decoder.image_height),
            decoder.jpeg_color_space == JCS_GRAYSCALE, decoder.progressive_mode != 0};
}

// What a run of libjpeg calls came to: 0 or the decoder's message code, or no memory
// for the drawn picture.
struct Outcome {
    int code = 0;
    bool outOfMemory = false;
};

struct DecodeChoices {
    bool quantize = false;    // 8-bit with a palette, as on a palette display
    bool rowSkipping = true;  // rows nobody sees may be skipped where that is exact
};

// Sets the program's decoding choices on a decoder whose header is read, refuses what the
// budget does not let through, and starts decoding, which for a progressive picture reads
// all of its scans. `skipRows` tells whether rows nobody sees may be skipped.
Outcome startDecoding(jpeg::Decompressor& owner, const ScanWalk& walk, const DecodeChoices& choices,
                      std::size_t drawnRows, bool& skipRows, DecodeWork& foreseen)
{
    jpeg_decompress_struct& decoder = owner.decoder;
    if (setjmp(owner.errors.escape))
        return {owner.errors.base.msg_code, false};
    decoder.scale_num = 1;
    decoder.scale_denom = 1;
    decoder.dct_method = JDCT_FLOAT;
    decoder.do_block_smoothing = TRUE;
    decoder.do_fancy_upsampling = TRUE;
    decoder.buffered_image = FALSE;
    if (choices.quantize || decoder.jpeg_color_space == JCS_GRAYSCALE) {
        decoder.quantize_colors = TRUE;
        decoder.desired_number_of_colors = 236;
    } else {
        decoder.out_color_space = JCS_RGB;
    }
    jpeg_calc_output_dimensions(&decoder);
    skipRows = choices.rowSkipping && rowsMayBeSkipped(decoder);
    foreseen = workOf(decoder, walk, {skipRows, drawnRows});
    if (const Refusal refusal = refusalOf(decoder, walk, {skipRows, drawnRows}))
        return {refusal.code, refusal.outOfMemory};
    guardProgress(owner, walk);
    jpeg_start_decompress(&decoder);
    return {0, false};
}

// Decodes the file straight into `drawn`, made at `drawnSize` once decoding starts: only
// the rows and columns the drawn picture samples are kept, and rows never reached stay
// black. `drawn` keeps what was decoded.
Outcome decodeInto(jpeg::Decompressor& owner, const ScanWalk& walk, const DecodeChoices& choices,
                   const Sampling& sampling, QSize drawnSize, QImage& drawn, DecodeWork& foreseen)
{
    bool skipRows = false;
    const Outcome started = startDecoding(owner, walk, choices, sampling.rows.size(), skipRows, foreseen);
    if (started.code != 0 || started.outOfMemory)
        return started;
    drawn = QImage(drawnSize, QImage::Format_RGB32); // null, not thrown, when there is no memory
    if (drawn.isNull() && !drawnSize.isEmpty())
        throw std::bad_alloc(); // nothing decoded yet: the next drawing tries again
    drawn.fill(Qt::black);
    return {copySampledRows(owner, sampling, skipRows, drawn), false};
}

// The walk over a file's markers, done once for bytes held once: a goat file shown by three
// doors is read once (LoadPicture.cpp) and walked once. The last two files are kept, as
// there, by handles that do not keep their bytes alive.
ScanWalk walkOnce(const FileBytes& bytes)
{
    struct Walked {
        std::weak_ptr<std::uint8_t[]> bytes;
        std::size_t size = 0;
        ScanWalk walk;
    };
    static std::array<Walked, 2> walked;
    for (const Walked& earlier : walked) {
        if (earlier.size == bytes.size() && earlier.bytes.lock().get() == bytes.data())
            return earlier.walk;
    }
    std::rotate(walked.begin(), walked.begin() + 1, walked.end());
    walked.back() = {bytes.watch(), bytes.size(), walkScans(bytes.data(), bytes.size())};
    return walked.back().walk;
}

} // namespace

EJPEG::EJPEG(int code) : Exception(QT_TRANSLATE_NOOP("pictures", "JPEG error #%1"), {{std::to_string(code)}}), code_(code) {}

JpegPicture::JpegPicture(FileBytes fileContent) : content_(std::move(fileContent))
{
    if (content_.empty())
        return; // an empty file passes unchecked, 0 x 0
    auto owner = std::make_unique<jpeg::Decompressor>();
    ++headerReads_;
    if (const int code = readHeader(*owner, content_.data(), content_.size()))
        throw EJPEG(code);
    const HeaderFacts facts = factsOf(owner->decoder);
    width_ = facts.width;
    height_ = facts.height;
    grayscale_ = facts.grayscale;
    progressive_ = facts.progressive;
    walk_ = walkOnce(content_);
    headerRead_ = std::move(owner);
}

JpegPicture::~JpegPicture() = default;

void JpegPicture::setPaletteDisplay(bool on)
{
    paletteDisplay = on;
}

void JpegPicture::setRowSkipping(bool allowed)
{
    rowSkipping = allowed;
}

void JpegPicture::decode(QSize drawnSize)
{
    // Memory that cannot be had before decoding starts (std::bad_alloc) is no decoding:
    // the picture stays undecoded and the next drawing tries again. What decoding itself
    // came to, a fatal error among it, is kept and never tried again.
    const Sampling sampling = samplingFor(QSize(width_, height_), drawnSize);
    // The load's reading of the header is gone on with; a decoding at another size, or
    // after one that found no memory, reads the header again (an empty file's first).
    std::unique_ptr<jpeg::Decompressor> owner = std::move(headerRead_);
    Outcome outcome;
    if (!owner) {
        owner = std::make_unique<jpeg::Decompressor>();
        ++headerReads_;
        outcome.code = readHeader(*owner, content_.data(), content_.size());
    }
    QImage drawn;
    if (outcome.code == 0)
        outcome = decodeInto(*owner, walk_, {paletteDisplay, rowSkipping}, sampling, drawnSize, drawn, foreseen_);
    ++decodings_;
    decodedFor_ = drawnSize;
    if (outcome.outOfMemory) {
        drawn_ = QImage();
        throw EOutOfMemory(QT_TRANSLATE_NOOP("pictures", "Out of memory"));
    }
    drawn_ = std::move(drawn);
    if (outcome.code != 0)
        decodeError_ = outcome.code;
}

QRect JpegPicture::drawnArea(const QRect& area) const
{
    return fittedRect(width_, height_, area.width(), area.height()).translated(area.topLeft());
}

void JpegPicture::draw(QPainter& painter, const QRect& area)
{
    const QRect target = drawnArea(area);
    // Decoded once, for the size it is drawn at; only a control of another size decodes again.
    // Memory not found before decoding starts is told once; later drawings try again quietly.
    if (decodedFor_ != target.size()) {
        try {
            decode(target.size());
        } catch (const std::bad_alloc&) {
            if (outOfMemoryTold_)
                return;
            outOfMemoryTold_ = true;
            throw;
        }
    }
    if (!drawn_.isNull() && !target.isEmpty())
        painter.drawImage(target.topLeft(), drawn_);
    // A decoding error is told once: the first drawing throws it after drawing
    // what was decoded; later drawings show the same and say nothing.
    if (decodeError_) {
        const int code = *decodeError_;
        decodeError_.reset();
        throw EJPEG(code);
    }
}

} // namespace pictures
