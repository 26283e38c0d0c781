#include "DecodeLimits.h"

#include "JpegPicture.h"

#include <algorithm>
#include <cstdint>

namespace pictures {

namespace {

// libjpeg-turbo's guidance for untrusted files: real progressive pictures hold a dozen
// scans or so, and a decoder reading more than this many is spending time on nothing.
constexpr int scanLimit = 500;

// The slowest valid picture measured, an 8000 x 8000 arithmetic-coded photo in full colour,
// takes about 20 s of one core; a 100-megapixel photo takes 2 s.
std::chrono::milliseconds timeLimit{60'000};

std::uint64_t coefficientBytes(const ScanWalk& walk)
{
    return walk.lossless ? 0 : walk.frameUnits * DCTSIZE2 * sizeof(JCOEF);
}

// The decoder keeps every block's coefficients for a progressive or many-scan picture.
bool keepsCoefficients(const jpeg_decompress_struct& decoder, const ScanWalk& walk)
{
    return !walk.lossless && (decoder.progressive_mode || walk.scans > 1);
}

} // namespace

Refusal refusalOf(const jpeg_decompress_struct& decoder, const ScanWalk& walk, std::uint64_t room)
{
    if (walk.scans > scanLimit)
        return {decoder.progressive_mode ? JERR_BAD_PROGRESSION : JERR_EOI_EXPECTED, false};
    // Coefficients past any memory the decoder could be given: it would refuse them itself,
    // after reading what came before.
    if (keepsCoefficients(decoder, walk) && coefficientBytes(walk) > room)
        return {JERR_NO_BACKING_STORE, false};
    // Pictures whose full bitmap would pass the memory limit stay refused as they were when
    // the whole bitmap was kept.
    const std::uint64_t bitmapBytes = std::uint64_t{decoder.output_width} * decoder.output_height *
                                      static_cast<std::uint64_t>(decoder.out_color_components);
    if (bitmapBytes > pictureMemoryLimit)
        return {0, true};
    return {};
}

void guardProgress(jpeg::Decompressor& owner, const ScanWalk& walk)
{
    // The walk found the scans the decoder reads; at least one is read before any is counted.
    jpeg::watchProgress(owner, std::min(scanLimit, std::max(1, walk.scans)));
}

std::uint64_t decodingMemory(const jpeg_decompress_struct& decoder, const ScanWalk& walk, std::uint64_t drawnPixels)
{
    // The decoder's rows: a row group of every component as it is read, upsampled and
    // converted, with room to spare; and its tables.
    const std::uint64_t rowGroup = (std::uint64_t{decoder.image_width} + 2 * DCTSIZE) *
                                   static_cast<std::uint64_t>(decoder.num_components) *
                                   static_cast<std::uint64_t>(std::max(1, decoder.max_v_samp_factor)) * DCTSIZE;
    constexpr std::uint64_t tables = std::uint64_t{1} << 20;
    const std::uint64_t coefficients = keepsCoefficients(decoder, walk) ? coefficientBytes(walk) : 0;
    return coefficients + 8 * rowGroup + tables + drawnPixels * 4;
}

std::chrono::milliseconds drawTimeLimit()
{
    return timeLimit;
}

void setDrawTimeLimit(std::chrono::milliseconds limit)
{
    timeLimit = limit;
}

} // namespace pictures
