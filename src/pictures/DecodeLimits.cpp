#include "DecodeLimits.h"

#include "JpegPicture.h"

#include <algorithm>
#include <cstdint>

namespace pictures {

namespace {

// libjpeg-turbo's guidance for untrusted files: real progressive pictures hold a dozen
// scans or so, and a decoder reading more than this many is spending time on nothing.
constexpr int scanLimit = 500;

// What the program needs besides its pictures, rounded up: a game stays under 1 GiB.
constexpr std::uint64_t gameMemory = std::uint64_t{1} << 30;
constexpr std::uint64_t programMemory = std::uint64_t{128} << 20;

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

Refusal refusalOf(const jpeg_decompress_struct& decoder, const ScanWalk& walk)
{
    if (walk.scans > scanLimit)
        return {decoder.progressive_mode ? JERR_BAD_PROGRESSION : JERR_EOI_EXPECTED, false};
    // Coefficients past the decoder's memory: it would refuse them itself, after reading
    // what came before.
    if (keepsCoefficients(decoder, walk) && coefficientBytes(walk) > std::uint64_t(decoder.mem->max_memory_to_use))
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

long decoderMemoryFor(std::size_t fileBytes)
{
    // The other picture's file may be as large as any file is let be.
    const std::uint64_t taken = programMemory + pictureFileLimit + fileBytes;
    return static_cast<long>(gameMemory - std::min(taken, gameMemory));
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
