#pragma once

#include "JpegDecoder.h"
#include "ScanWalk.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace pictures {

// What is refused before decoding starts, for the picture's structure or its memory: 0, or
// the decoder's own code for it.
//   #16 (progressive) or #35 (baseline): more scans than libjpeg's guidance lets a decoder read;
//   #49: more coefficients than the decoder could ever be given (`room` bytes).
// Pictures whose full bitmap would pass the memory limit answer outOfMemory.
struct Refusal {
    int code = 0;
    bool outOfMemory = false;
    explicit operator bool() const { return code != 0 || outOfMemory; }
};
Refusal refusalOf(const jpeg_decompress_struct& decoder, const ScanWalk& walk, std::uint64_t room);

// The memory a decoding takes from the program's budget (MemoryBudget.h) while it runs, for a
// decoder whose output size is worked out, drawing into `drawnPixels` pixels: the coefficients
// of a progressive or many-scan picture, the decoder's rows, and the drawn bitmap. A
// 100-megapixel progressive photo in full colour keeps about 600 MB of coefficients.
std::uint64_t decodingMemory(const jpeg_decompress_struct& decoder, const ScanWalk& walk, std::uint64_t drawnPixels);

// Watches the decoding: it stops once it has read more scans than the walk found (what
// the walk could not foresee), when it is asked to stop, or past its time.
void guardProgress(jpeg::Decompressor& owner, const ScanWalk& walk);

// How much of one core's time a first drawing may take before it is ended with an error
// (docs/pictures.md tells how it was chosen). Set on the window's thread; each decoding
// takes the limit of the moment it starts.
std::chrono::milliseconds drawTimeLimit();
void setDrawTimeLimit(std::chrono::milliseconds limit);

} // namespace pictures
