#include "DecodeBudget.h"

#include "JpegPicture.h"

#include <algorithm>
#include <cstdint>

namespace pictures {

namespace {

bool budgetEnforced = true;

// How long the first drawing may keep the window waiting, as the decoder's work is
// foreseen with costs measured while the machine's other core was busy: any answer must
// come within two seconds, and the foresight may be off by a fifth.
constexpr double workBudgetNs = 1.6e9;

// Real progressive files hold a dozen scans or so; more than this is no picture's need.
constexpr int scanLimit = 500;

// What the program needs besides its pictures, rounded up: a game stays under 1 GiB.
constexpr std::uint64_t gameMemory = std::uint64_t{1} << 30;
constexpr std::uint64_t programMemory = std::uint64_t{128} << 20;

// Costs in nanoseconds, measured with scripts/bench on a two-core machine whose other core
// was busy, libjpeg-turbo 2.1, rounded up.
struct Costs {
    double codedByte;       // the entropy decoder, per byte of coded data
    double scanUnit;        // per data unit a scan passes over, with no data left too
    double losslessSample;  // per sample of a lossless scan (not measured here: 2.1 has none)
    double keptUnit;        // a block kept for the whole picture: allocated, cleared, written
                            // scan after scan and read back, far outside the caches
    double colourPixel;     // transform, upsampling and colour conversion, per pixel made
    double greyPixel;       // a grey pixel made and dithered to the palette
    double paletteMapping;  // a colour pixel mapped to the palette, in the second pass
};
constexpr Costs costs{
    .codedByte = 12.0,
    .scanUnit = 11.0,
    .losslessSample = 20.0,
    .keptUnit = 550.0,
    .colourPixel = 4.0,
    .greyPixel = 12.0,
    .paletteMapping = 12.0,
};

// Rows the decoder makes: every row, or where rows are skipped, the rows of the iMCU row
// each drawn row falls in, at most.
std::uint64_t rowsMade(const jpeg_decompress_struct& decoder, const DecodeShape& shape)
{
    const std::uint64_t height = decoder.output_height;
    if (!shape.skipRows)
        return height;
    const std::uint64_t rowsPerIMCURow = std::uint64_t{8} * std::max(1, decoder.max_v_samp_factor);
    return std::min(height, shape.drawnRows * rowsPerIMCURow);
}

std::uint64_t coefficientBytes(const ScanWalk& walk)
{
    return walk.lossless ? 0 : walk.frameUnits * DCTSIZE2 * sizeof(JCOEF);
}

// The decoder keeps every block's coefficients for a progressive or many-scan picture.
bool keepsCoefficients(const jpeg_decompress_struct& decoder, const ScanWalk& walk)
{
    return !walk.lossless && (decoder.progressive_mode || walk.scans > 1);
}

void stopPastTheLimits(j_common_ptr common)
{
    const auto* decoder = reinterpret_cast<j_decompress_ptr>(common);
    const auto* progress = reinterpret_cast<const jpeg::Decompressor::Progress*>(decoder->progress);
    if (decoder->input_scan_number > progress->scanLimit) {
        // The decoder's own words for a scan that should not be there.
        common->err->msg_code = decoder->progressive_mode ? JERR_BAD_PROGRESSION : JERR_EOI_EXPECTED;
        common->err->error_exit(common);
    }
}

} // namespace

DecodeWork workOf(const jpeg_decompress_struct& decoder, const ScanWalk& walk, const DecodeShape& shape)
{
    DecodeWork work;
    work.entropy = costs.codedByte * double(walk.codedBytes) +
                   (walk.lossless ? costs.losslessSample : costs.scanUnit) * double(walk.scanUnits);
    if (keepsCoefficients(decoder, walk))
        work.entropy += costs.keptUnit * double(walk.frameUnits);
    const double pixels = double(rowsMade(decoder, shape)) * double(decoder.output_width);
    const bool grey = decoder.out_color_components == 1;
    const double perPass = (grey ? costs.greyPixel : costs.colourPixel) * pixels;
    // The quantizer's two passes make every pixel twice, then map each to the palette.
    const bool twoPasses = decoder.quantize_colors && !grey;
    work.output = twoPasses ? 2 * perPass + costs.paletteMapping * pixels : perPass;
    return work;
}

Refusal refusalOf(const jpeg_decompress_struct& decoder, const ScanWalk& walk, const DecodeShape& shape)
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
    if (budgetEnforced && workOf(decoder, walk, shape).total() > workBudgetNs)
        return {JERR_IMAGE_TOO_BIG, false}; // the decoder's own words for a picture too big
    return {};
}

void guardProgress(jpeg::Decompressor& owner, const ScanWalk& walk)
{
    owner.progress.base.progress_monitor = stopPastTheLimits;
    // The walk found the scans the decoder reads; at least one is read before any is counted.
    owner.progress.scanLimit = std::min(scanLimit, std::max(1, walk.scans));
    owner.decoder.progress = &owner.progress.base;
}

long decoderMemoryFor(std::size_t fileBytes)
{
    // The other picture's file may be as large as any file is let be.
    const std::uint64_t taken = programMemory + pictureFileLimit + fileBytes;
    return static_cast<long>(gameMemory - std::min(taken, gameMemory));
}

void setBudgetEnforced(bool enforced)
{
    budgetEnforced = enforced;
}

} // namespace pictures
