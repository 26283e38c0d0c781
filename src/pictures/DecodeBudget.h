#pragma once

#include "DecodeWork.h"
#include "JpegDecoder.h"
#include "ScanWalk.h"

#include <cstddef>

namespace pictures {

// How the picture will be decoded: set up by the decoder's output dimensions.
struct DecodeShape {
    bool skipRows = false;  // rows nobody sees are skipped
    std::size_t drawnRows = 0;
};

DecodeWork workOf(const jpeg_decompress_struct& decoder, const ScanWalk& walk, const DecodeShape& shape);

// What is refused before decoding starts: 0, or the decoder's own code for it.
//   #16 (progressive) or #35 (baseline): more scans than a picture has any use for;
//   #41: more work than the window may wait for;
//   #49: more coefficients than the decoder may keep.
// Pictures whose full bitmap would pass the memory limit answer outOfMemory.
struct Refusal {
    int code = 0;
    bool outOfMemory = false;
    explicit operator bool() const { return code != 0 || outOfMemory; }
};
Refusal refusalOf(const jpeg_decompress_struct& decoder, const ScanWalk& walk, const DecodeShape& shape);

// The last guard, for what the walk could not foresee: decoding stops once it has read
// more scans than the walk found.
void guardProgress(jpeg::Decompressor& owner, const ScanWalk& walk);

// The memory the decoder may take for a picture whose file has this many bytes: a game's
// 1 GiB less the program, the other picture's file at its largest, and this file. A
// 100-megapixel progressive photo in full colour keeps about 600 MB of coefficients.
long decoderMemoryFor(std::size_t fileBytes);

// For the benchmarks: off lets any picture decode, to measure what the budget refuses.
void setBudgetEnforced(bool enforced);

} // namespace pictures
