#include "JpegPicture.h"

#include "FitRule.h"
#include "JpegDecoder.h"
#include "PictureErrors.h"
#include "ScanCount.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace pictures {

namespace {

bool paletteDisplay = false;

bool rowSkipping = true;

// Real progressive files hold a dozen scans or so; a file can hold thousands, each
// one a pass over the whole picture, and would keep the window frozen for minutes.
constexpr int scanLimit = 500;

// The decoding work a picture may ask for, in blocks times scans: every scan is a pass
// over the picture's blocks, baseline or progressive. A 100-megapixel photo in full
// colour with a common ten-scan progressive script asks for under 50 million.
constexpr std::int64_t workLimit = std::int64_t{1} << 26;

std::int64_t blocksOf(const jpeg_decompress_struct& decoder)
{
    std::int64_t blocks = 0;
    for (int i = 0; i < decoder.num_components; ++i)
        blocks += std::int64_t{decoder.comp_info[i].width_in_blocks} * decoder.comp_info[i].height_in_blocks;
    return blocks;
}

void stopPastTheLimits(j_common_ptr common)
{
    const auto* decoder = reinterpret_cast<j_decompress_ptr>(common);
    const bool tooManyScans = decoder->progressive_mode && decoder->input_scan_number > scanLimit;
    const bool tooMuchWork = std::int64_t{decoder->input_scan_number} * blocksOf(*decoder) > workLimit;
    if (tooManyScans || tooMuchWork) {
        // The decoder's own words for a scan that should not be there.
        common->err->msg_code = decoder->progressive_mode ? JERR_BAD_PROGRESSION : JERR_EOI_EXPECTED;
        common->err->error_exit(common);
    }
}

// The pixels a picture may have when every row is read, as for grey pictures dithered to
// 236 colours and the less common sampling layouts. A pixel of a progressive picture
// counts three times, as its coefficients are kept whole and smoothed; one of a colour
// picture quantized for a palette display eight times, as the quantizer decodes it twice
// and maps every pixel. Any file may ask for this much: a 130-megapixel grey baseline
// photo, drawn in about a second.
constexpr std::uint64_t readEveryRowPixelLimit = std::uint64_t{1} << 27;
// A real photo brings bytes with its pixels, where a small hostile file claims a huge
// picture and brings nothing: past the limit above, each byte of the file allows this
// much more, up to the ceiling (a 100-megapixel progressive colour photo read row by
// row, which a file of 300 KB may ask for, and takes a few seconds). A few hundred bytes
// claiming 18900 x 18900 pixels stay refused at once.
constexpr std::uint64_t pixelCostPerFileByte = 1024;
constexpr std::uint64_t readEveryRowCeiling = std::uint64_t{1} << 29;

std::uint64_t readEveryRowLimitFor(std::size_t fileBytes)
{
    return std::clamp(std::uint64_t{fileBytes} * pixelCostPerFileByte, readEveryRowPixelLimit, readEveryRowCeiling);
}

std::uint64_t pixelCostOf(const jpeg_decompress_struct& decoder)
{
    const bool twoPassQuantizer = decoder.quantize_colors && decoder.out_color_components > 1;
    const std::uint64_t weight = twoPassQuantizer ? 8 : decoder.progressive_mode ? 3 : 1;
    return std::uint64_t{decoder.output_width} * decoder.output_height * weight;
}

// The decoder's memory for a picture, coefficient buffers of progressive files among
// them. With the two picture files this keeps a whole game under 1 GiB.
constexpr long decoderMemoryLimit = 384L << 20;

struct HeaderFacts {
    int width = 0;
    int height = 0;
    bool grayscale = false;
    bool progressive = false;
};

// One libjpeg decompressor, owned by the frame of the caller of the functions that run
// libjpeg: its destructor destroys it on every way out, also when it was never created.
// Those functions hold setjmp and keep only plain data in their own frames, so that the
// jump back skips no destructor.
struct Decompressor {
    jpeg_decompress_struct decoder;
    jpeg::ErrorManager errors;
    jpeg_progress_mgr progress;

    Decompressor()
    {
        std::memset(&decoder, 0, sizeof decoder);
        std::memset(&progress, 0, sizeof progress);
        jpeg::installErrorManager(decoder, errors);
    }
    ~Decompressor() { jpeg_destroy_decompress(&decoder); } // nothing to do on one never created
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

// What a run of libjpeg calls came to: 0 or the decoder's message code, or no memory
// for the drawn picture.
struct Outcome {
    int code = 0;
    bool outOfMemory = false;
};

// Sets the decoder up on the file's bytes and reads the header up to the first scan.
// Called inside the setjmp frames below.
void readUpToFirstScan(jpeg_decompress_struct& decoder, const std::uint8_t* data, std::size_t size)
{
    jpeg_create_decompress(&decoder);
    decoder.mem->max_memory_to_use = decoderMemoryLimit;
    jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decoder, TRUE);
}

int readHeader(Decompressor& owner, const std::uint8_t* data, std::size_t size, HeaderFacts& facts)
{
    jpeg_decompress_struct& decoder = owner.decoder;
    if (setjmp(owner.errors.escape))
        return owner.errors.base.msg_code;
    readUpToFirstScan(decoder, data, size);
    // libjpeg-turbo 3 reads the headers of 12- and 16-bit pictures and fails only when
    // decoding them; 2.1 refuses them here. Refused here on every version.
    if (decoder.data_precision != BITS_IN_JSAMPLE)
        return JERR_BAD_PRECISION;
    facts.width = static_cast<int>(decoder.image_width);
    facts.height = static_cast<int>(decoder.image_height);
    facts.grayscale = decoder.jpeg_color_space == JCS_GRAYSCALE;
    facts.progressive = decoder.progressive_mode != 0;
    return 0;
}

// Which pixels of the decoded picture the drawn one samples: the source column under
// each drawn column's centre, and the source row under each drawn row's centre. The rows
// never go back, so the picture is decoded from top to bottom once.
struct Sampling {
    std::vector<JDIMENSION> columns;
    std::vector<JDIMENSION> rows;
};

// For each of `drawn` pixels along one side, the source pixel under its centre.
std::vector<JDIMENSION> centres(std::int64_t source, std::int64_t drawn)
{
    std::vector<JDIMENSION> under;
    for (std::int64_t i = 0; i < drawn; ++i)
        under.push_back(static_cast<JDIMENSION>((2 * i + 1) * source / (2 * drawn)));
    return under;
}

Sampling samplingFor(QSize source, QSize drawn)
{
    return {centres(source.width(), drawn.width()), centres(source.height(), drawn.height())};
}

// The libjpeg-turbo versions whose skipping the picture tests prove, 2.1 from 2.1.5 and 3.1.
#if defined(LIBJPEG_TURBO_VERSION_NUMBER) &&                                                  \
    ((LIBJPEG_TURBO_VERSION_NUMBER >= 2001005 && LIBJPEG_TURBO_VERSION_NUMBER < 2002000) || \
     (LIBJPEG_TURBO_VERSION_NUMBER >= 3001000 && LIBJPEG_TURBO_VERSION_NUMBER < 3002000))
#define VELNARY_PROVEN_ROW_SKIPPING 1
#endif

// Whether rows may be skipped with jpeg_skip_scanlines, which passes over them without
// making their pixels. libjpeg-turbo 2.1 and 3.1 skip to the wrong rows, hang or crash for
// the less common sampling layouts and for pictures a few pixels wide, so rows are
// skipped only for the three common layouts of full-colour photos of some size, where
// the picture tests prove skipping gives the pixels that reading every row gives. Any
// other library version reads every row. The colour quantizer must see every row.
bool rowsMayBeSkipped(const jpeg_decompress_struct& decoder)
{
#ifdef VELNARY_PROVEN_ROW_SKIPPING
    constexpr JDIMENSION smallestSide = 64;
    if (decoder.quantize_colors || decoder.num_components != 3 || decoder.jpeg_color_space != JCS_YCbCr ||
        decoder.image_width < smallestSide || decoder.image_height < smallestSide)
        return false;
    const jpeg_component_info* components = decoder.comp_info;
    for (int i = 1; i < 3; ++i) {
        if (components[i].h_samp_factor != 1 || components[i].v_samp_factor != 1)
            return false;
    }
    const int lumaH = components[0].h_samp_factor;
    const int lumaV = components[0].v_samp_factor;
    const bool is444 = lumaH == 1 && lumaV == 1;
    const bool is422 = lumaH == 2 && lumaV == 1;
    const bool is420 = lumaH == 2 && lumaV == 2;
    return is444 || is422 || is420;
#else
    (void)decoder;
    return false;
#endif
}

// Reads the decoder's rows down to `row` (exclusive) without keeping them.
void passRowsUpTo(jpeg_decompress_struct& decoder, JDIMENSION row, JSAMPARRAY buffer, bool skipRows)
{
    if (decoder.output_scanline >= row)
        return;
    if (skipRows) {
        jpeg_skip_scanlines(&decoder, row - decoder.output_scanline);
        return;
    }
    while (decoder.output_scanline < row)
        jpeg_read_scanlines(&decoder, buffer, 1);
}

struct DecodeChoices {
    bool quantize = false;    // 8-bit with a palette, as on a palette display
    bool rowSkipping = true;  // rows nobody sees may be skipped where that is exact
};

// Reads the header and starts decoding with the program's settings and its limits.
// `skipRows` tells whether rows nobody sees may be skipped.
Outcome startDecoding(Decompressor& owner, const std::uint8_t* data, std::size_t size, const DecodeChoices& choices,
                      bool& skipRows)
{
    jpeg_decompress_struct& decoder = owner.decoder;
    if (setjmp(owner.errors.escape))
        return {owner.errors.base.msg_code, false};
    readUpToFirstScan(decoder, data, size);
    owner.progress.progress_monitor = stopPastTheLimits;
    decoder.progress = &owner.progress;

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
    // Reading every row makes every pixel, and the quantizer dithers each one: past this
    // many the first drawing would keep the window frozen for seconds. Refused before the
    // decoder starts, which for a progressive picture reads all of its scans.
    jpeg_calc_output_dimensions(&decoder);
    skipRows = choices.rowSkipping && rowsMayBeSkipped(decoder);
    if (!skipRows && pixelCostOf(decoder) > readEveryRowLimitFor(size))
        return {JERR_IMAGE_TOO_BIG, false}; // the decoder's own words for a picture too big
    // Everything else is decided before decoding starts, which for a progressive picture
    // reads all of its scans. Its coefficients for the whole picture: at least this much,
    // which the decoder itself would refuse.
    if (decoder.progressive_mode && blocksOf(decoder) * std::int64_t{DCTSIZE2 * sizeof(JCOEF)} > decoderMemoryLimit)
        return {JERR_NO_BACKING_STORE, false};
    // Pictures whose full bitmap would pass the memory limit stay refused as they were
    // when the whole bitmap was kept: decoding gigapixels of claimed size takes minutes.
    const std::uint64_t bitmapBytes = std::uint64_t{decoder.output_width} * decoder.output_height *
                                      static_cast<std::uint64_t>(decoder.out_color_components);
    if (bitmapBytes > pictureMemoryLimit)
        return {0, true};
    // The scans are counted in the bytes, so that a file of too many is refused at once,
    // not after seconds of decoding; the progress monitor stays as the last guard.
    const std::int64_t scans = countScans(data, size);
    if (decoder.progressive_mode && scans > scanLimit)
        return {JERR_BAD_PROGRESSION, false};
    if (scans * blocksOf(decoder) > workLimit)
        return {decoder.progressive_mode ? JERR_BAD_PROGRESSION : JERR_EOI_EXPECTED, false};
    jpeg_start_decompress(&decoder);
    return {0, false};
}

// Reads the started decoder's rows from top to bottom into `drawn`, keeping only the rows
// and columns it samples, then the rest of the data, so that a fault anywhere in it is told.
int copySampledRows(Decompressor& owner, const Sampling& sampling, bool skipRows, QImage& drawn)
{
    jpeg_decompress_struct& decoder = owner.decoder;
    if (setjmp(owner.errors.escape))
        return owner.errors.base.msg_code;
    QRgb palette[256] = {};
    if (decoder.quantize_colors) {
        for (int i = 0; i < decoder.actual_number_of_colors && i < 256; ++i) {
            palette[i] = decoder.out_color_components == 1
                             ? qRgb(decoder.colormap[0][i], decoder.colormap[0][i], decoder.colormap[0][i])
                             : qRgb(decoder.colormap[0][i], decoder.colormap[1][i], decoder.colormap[2][i]);
        }
    }
    const JDIMENSION rowBytes = decoder.output_width * static_cast<JDIMENSION>(decoder.output_components);
    JSAMPARRAY buffer = (*decoder.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE, rowBytes, 1);
    const std::size_t drawnRows = sampling.rows.size();
    const std::size_t drawnColumns = sampling.columns.size();
    std::size_t y = 0;
    while (y < drawnRows) {
        const JDIMENSION row = sampling.rows[y];
        passRowsUpTo(decoder, row, buffer, skipRows);
        jpeg_read_scanlines(&decoder, buffer, 1);
        const JSAMPLE* from = buffer[0];
        // Enlarged pictures repeat a source row in several drawn rows.
        for (; y < drawnRows && sampling.rows[y] == row; ++y) {
            auto* to = reinterpret_cast<QRgb*>(drawn.scanLine(static_cast<int>(y)));
            for (std::size_t x = 0; x < drawnColumns; ++x) {
                const JDIMENSION column = sampling.columns[x];
                to[x] = decoder.quantize_colors ? palette[from[column]]
                                                : qRgb(from[3 * column], from[3 * column + 1], from[3 * column + 2]);
            }
        }
    }
    // The last row is read, not skipped: a skip to the end of the picture marks the input
    // as ended without reading what follows the last row.
    passRowsUpTo(decoder, decoder.output_height - 1, buffer, skipRows);
    passRowsUpTo(decoder, decoder.output_height, buffer, false);
    jpeg_finish_decompress(&decoder);
    return 0;
}

// Decodes the file straight into `drawn`, made at `drawnSize` once decoding starts: only
// the rows and columns the drawn picture samples are kept, and rows never reached stay
// black. `drawn` keeps what was decoded.
Outcome decodeInto(const std::uint8_t* data, std::size_t size, const DecodeChoices& choices, const Sampling& sampling,
                   QSize drawnSize, QImage& drawn)
{
    Decompressor owner;
    bool skipRows = false;
    const Outcome started = startDecoding(owner, data, size, choices, skipRows);
    if (started.code != 0 || started.outOfMemory)
        return started;
    drawn = QImage(drawnSize, QImage::Format_RGB32); // null, not thrown, when there is no memory
    if (drawn.isNull() && !drawnSize.isEmpty())
        throw std::bad_alloc(); // nothing decoded yet: the next drawing tries again
    drawn.fill(Qt::black);
    return {copySampledRows(owner, sampling, skipRows, drawn), false};
}

} // namespace

EJPEG::EJPEG(int code) : Exception("JPEG error #" + std::to_string(code)), code_(code) {}

JpegPicture::JpegPicture(FileBytes fileContent) : content_(std::move(fileContent))
{
    if (content_.empty())
        return; // an empty file passes unchecked, 0 x 0
    HeaderFacts facts;
    Decompressor owner;
    if (const int code = readHeader(owner, content_.data(), content_.size(), facts))
        throw EJPEG(code);
    width_ = facts.width;
    height_ = facts.height;
    grayscale_ = facts.grayscale;
    progressive_ = facts.progressive;
}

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
    QImage drawn;
    const Outcome outcome =
        decodeInto(content_.data(), content_.size(), {paletteDisplay, rowSkipping}, sampling, drawnSize, drawn);
    ++decodings_;
    decodedFor_ = drawnSize;
    if (outcome.outOfMemory) {
        drawn_ = QImage();
        throw EOutOfMemory("Out of memory");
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
    if (decodedFor_ != target.size())
        decode(target.size());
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
