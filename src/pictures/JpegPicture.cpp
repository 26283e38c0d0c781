#include "JpegPicture.h"

#include "FitRule.h"
#include "JpegDecoder.h"
#include "PictureErrors.h"
#include "platform/MemoryReserve.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <sys/mman.h>

namespace pictures {

namespace {

bool paletteDisplay = false;

// Returned instead of a decoder message code when the bitmap cannot be allocated.
constexpr int bitmapOutOfMemory = -1;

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

struct HeaderFacts {
    int width = 0;
    int height = 0;
    bool grayscale = false;
    bool progressive = false;
};

// Sets a decoder up on the file's bytes and reads the header up to the first scan.
// Called inside the setjmp frames below; holds nothing a jump could skip.
void readUpToFirstScan(jpeg_decompress_struct& decoder, const std::uint8_t* data, std::size_t size)
{
    jpeg_create_decompress(&decoder);
    decoder.mem->max_memory_to_use = static_cast<long>(pictureMemoryLimit);
    jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decoder, TRUE);
}

// The functions below hold setjmp: they keep only plain data in their frames, so
// that the jump back skips no destructor. They return 0 or the decoder's code.

int readHeader(const std::uint8_t* data, std::size_t size, HeaderFacts& facts)
{
    jpeg_decompress_struct decoder;
    std::memset(&decoder, 0, sizeof decoder);
    jpeg::ErrorManager errors;
    jpeg::installErrorManager(decoder, errors);
    if (setjmp(errors.escape)) {
        const int code = errors.base.msg_code;
        jpeg_destroy_decompress(&decoder);
        return code;
    }
    readUpToFirstScan(decoder, data, size);
    facts.width = static_cast<int>(decoder.image_width);
    facts.height = static_cast<int>(decoder.image_height);
    facts.grayscale = decoder.jpeg_color_space == JCS_GRAYSCALE;
    facts.progressive = decoder.progressive_mode != 0;
    jpeg_destroy_decompress(&decoder);
    return 0;
}

struct MappedPages {
    void* start;
    std::size_t size;
};

void unmapPages(void* info)
{
    auto* pages = static_cast<MappedPages*>(info);
    ::munmap(pages->start, pages->size);
    delete pages;
}

// A bitmap on pages the system hands over all at once. Faulting them in one by one
// while the rows are decoded costs a large picture several milliseconds more.
QImage bitmapOnPopulatedPages(int width, int height, QImage::Format format, int bytesPerPixel)
{
    const qsizetype stride = (qsizetype{width} * bytesPerPixel + 3) / 4 * 4;
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    void* start = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (start == MAP_FAILED)
        return {};
    if (!platform::headroomLeft()) { // room must remain for the toolkit after the bitmap
        ::munmap(start, size);
        return {};
    }
    auto* pages = new MappedPages{start, size};
    QImage bitmap(static_cast<uchar*>(start), width, height, stride, format, unmapPages, pages);
    if (bitmap.isNull())
        unmapPages(pages);
    return bitmap;
}

// Makes the bitmap once the output size is known; false when there is no memory for it.
bool makeBitmap(const jpeg_decompress_struct& decoder, QImage& bitmap)
{
    const int width = static_cast<int>(decoder.output_width);
    const int height = static_cast<int>(decoder.output_height);
    const std::size_t bytes = std::size_t{decoder.output_width} * decoder.output_height *
                              static_cast<std::size_t>(decoder.out_color_components);
    if (bytes > pictureMemoryLimit)
        return false;
    if (decoder.quantize_colors) {
        bitmap = bitmapOnPopulatedPages(width, height, QImage::Format_Indexed8, 1);
        if (bitmap.isNull())
            return false;
        QList<QRgb> table;
        for (int i = 0; i < decoder.actual_number_of_colors; ++i) {
            if (decoder.out_color_components == 1) {
                const int v = decoder.colormap[0][i];
                table.append(qRgb(v, v, v));
            } else {
                table.append(qRgb(decoder.colormap[0][i], decoder.colormap[1][i], decoder.colormap[2][i]));
            }
        }
        bitmap.setColorTable(table);
    } else {
        bitmap = bitmapOnPopulatedPages(width, height, QImage::Format_RGB888, 3);
        if (bitmap.isNull())
            return false;
    }
    return true;
}

int decodeInto(const std::uint8_t* data, std::size_t size, bool quantize, QImage& bitmap)
{
    jpeg_decompress_struct decoder;
    std::memset(&decoder, 0, sizeof decoder);
    jpeg::ErrorManager errors;
    jpeg::installErrorManager(decoder, errors);
    jpeg_progress_mgr progress;
    std::memset(&progress, 0, sizeof progress);
    progress.progress_monitor = stopPastTheLimits;
    if (setjmp(errors.escape)) {
        const int code = errors.base.msg_code;
        // Rows the decoder never reached are painted black rather than left as they came.
        if (!bitmap.isNull()) {
            const auto stride = static_cast<std::size_t>(bitmap.bytesPerLine());
            const auto done = std::min<std::size_t>(decoder.output_scanline, static_cast<std::size_t>(bitmap.height()));
            std::memset(bitmap.bits() + done * stride, 0, (static_cast<std::size_t>(bitmap.height()) - done) * stride);
        }
        jpeg_destroy_decompress(&decoder);
        return code;
    }
    bitmap = QImage();
    readUpToFirstScan(decoder, data, size);
    decoder.progress = &progress;

    decoder.scale_num = 1;
    decoder.scale_denom = 1;
    decoder.dct_method = JDCT_FLOAT;
    decoder.do_block_smoothing = TRUE;
    decoder.do_fancy_upsampling = TRUE;
    decoder.buffered_image = FALSE;
    if (quantize || decoder.jpeg_color_space == JCS_GRAYSCALE) {
        decoder.quantize_colors = TRUE;
        decoder.desired_number_of_colors = 236;
    } else {
        decoder.out_color_space = JCS_RGB;
    }
    jpeg_start_decompress(&decoder);

    if (!makeBitmap(decoder, bitmap)) {
        jpeg_destroy_decompress(&decoder);
        return bitmapOutOfMemory;
    }
    const auto stride = static_cast<std::size_t>(bitmap.bytesPerLine());
    JSAMPLE* const firstRow = bitmap.bits();
    constexpr int batch = 16;
    JSAMPROW rows[batch];
    while (decoder.output_scanline < decoder.output_height) {
        const JDIMENSION left = decoder.output_height - decoder.output_scanline;
        const int count = left < JDIMENSION{batch} ? static_cast<int>(left) : batch;
        for (int i = 0; i < count; ++i)
            rows[i] = firstRow + (decoder.output_scanline + static_cast<JDIMENSION>(i)) * stride;
        jpeg_read_scanlines(&decoder, rows, static_cast<JDIMENSION>(count));
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return 0;
}

} // namespace

EJPEG::EJPEG(int code) : Exception("JPEG error #" + std::to_string(code)), code_(code) {}

JpegPicture::JpegPicture(FileBytes fileContent) : content_(std::move(fileContent))
{
    if (content_.empty())
        return; // an empty file passes unchecked, 0 x 0
    HeaderFacts facts;
    if (const int code = readHeader(content_.data(), content_.size(), facts))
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

void JpegPicture::decode()
{
    ++decodings_;
    const int result = decodeInto(content_.data(), content_.size(), paletteDisplay, bitmap_);
    if (result == bitmapOutOfMemory)
        throw EOutOfMemory("Out of memory");
    if (result != 0)
        decodeError_ = result;
}

void JpegPicture::draw(QPainter& painter, const QRect& area)
{
    if (decodings_ == 0)
        decode();
    const QRect target = fittedRect(width_, height_, area.width(), area.height()).translated(area.topLeft());
    if (!bitmap_.isNull() && !target.isEmpty())
        painter.drawImage(target.topLeft(), fittedImage(target));
    // A decoding error is told once: the first drawing throws it after drawing
    // what was decoded; later drawings show the same and say nothing.
    if (decodeError_) {
        const int code = *decodeError_;
        decodeError_.reset();
        throw EJPEG(code);
    }
}

QImage JpegPicture::fittedImage(const QRect& target)
{
    if (fitted_.size() != target.size())
        fitted_ = stretchWithoutSmoothing(bitmap_, target.size());
    return fitted_;
}

QImage stretchWithoutSmoothing(const QImage& source, QSize target)
{
    QImage result(target, QImage::Format_RGB32);
    if (result.isNull() || source.isNull())
        return result;
    const qint64 sw = source.width();
    const qint64 sh = source.height();
    const qint64 tw = target.width();
    const qint64 th = target.height();
    std::vector<int> columns(static_cast<std::size_t>(tw));
    for (qint64 x = 0; x < tw; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>((2 * x + 1) * sw / (2 * tw));
    const bool indexed = source.format() == QImage::Format_Indexed8;
    const QList<QRgb> table = source.colorTable();
    for (qint64 y = 0; y < th; ++y) {
        const uchar* from = source.constScanLine(static_cast<int>((2 * y + 1) * sh / (2 * th)));
        auto* to = reinterpret_cast<QRgb*>(result.scanLine(static_cast<int>(y)));
        for (qint64 x = 0; x < tw; ++x) {
            const int sx = columns[static_cast<std::size_t>(x)];
            if (indexed) {
                const uchar index = from[sx];
                to[x] = index < table.size() ? table[index] : qRgb(0, 0, 0);
            } else {
                const uchar* p = from + 3 * sx;
                to[x] = qRgb(p[0], p[1], p[2]);
            }
        }
    }
    return result;
}

} // namespace pictures
