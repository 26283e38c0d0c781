#include "SampledRows.h"

#include <algorithm>
#include <cstdint>

namespace pictures {

namespace {

// For each of `drawn` pixels along one side, the source pixel under its centre.
std::vector<JDIMENSION> centres(std::int64_t source, std::int64_t drawn)
{
    std::vector<JDIMENSION> under;
    for (std::int64_t i = 0; i < drawn; ++i)
        under.push_back(static_cast<JDIMENSION>((2 * i + 1) * source / (2 * drawn)));
    return under;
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

} // namespace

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

// Reads the started decoder's rows from top to bottom into `drawn`, keeping only the rows
// and columns it samples, then the rest of the data, so that a fault anywhere in it is told.
int copySampledRows(jpeg::Decompressor& owner, const Sampling& sampling, bool skipRows, QImage& drawn)
{
    jpeg_decompress_struct& decoder = owner.decoder;
    if (setjmp(owner.errors.escape))
        return owner.errors.base.msg_code;
    QRgb palette[256] = {};
    if (decoder.quantize_colors) {
        const int colours = std::min(decoder.actual_number_of_colors, 256); // libjpeg makes 256 at most
        for (int i = 0; i < colours; ++i) {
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

} // namespace pictures
