#pragma once

#include "JpegDecoder.h"
#include "ScanWalk.h"

#include <chrono>
#include <cstddef>

namespace pictures {

// What is refused before decoding starts, for the picture's structure or its memory: 0, or
// the decoder's own code for it.
//   #16 (progressive) or #35 (baseline): more scans than libjpeg's guidance lets a decoder read;
//   #49: more coefficients than the decoder may keep.
// Pictures whose full bitmap would pass the memory limit answer outOfMemory.
struct Refusal {
    int code = 0;
    bool outOfMemory = false;
    explicit operator bool() const { return code != 0 || outOfMemory; }
};
Refusal refusalOf(const jpeg_decompress_struct& decoder, const ScanWalk& walk);

// Watches the decoding: it stops once it has read more scans than the walk found (what
// the walk could not foresee), when it is asked to stop, or past its time.
void guardProgress(jpeg::Decompressor& owner, const ScanWalk& walk);

// The memory the decoder may take for a picture whose file has this many bytes: a game's
// 1 GiB less the program, the other picture's file at its largest, and this file. A
// 100-megapixel progressive photo in full colour keeps about 600 MB of coefficients.
long decoderMemoryFor(std::size_t fileBytes);

// How much of one core's time a first drawing may take before it is ended with an error
// (docs/pictures.md tells how it was chosen). Set on the window's thread; each decoding
// takes the limit of the moment it starts.
std::chrono::milliseconds drawTimeLimit();
void setDrawTimeLimit(std::chrono::milliseconds limit);

} // namespace pictures
