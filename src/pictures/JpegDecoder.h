#pragma once

// The libjpeg glue: an error manager that leaves libjpeg by longjmp, so that no
// C++ exception ever crosses a libjpeg frame, and turns fatal errors into codes; a source
// that hands libjpeg a file's bytes a piece at a time, and a progress monitor, so that a
// decoder asked to stop, or past its time, stops soon wherever it is.

#include "WorkStop.h"

#include <cstdio> // jpeglib.h needs FILE and size_t
#include <csetjmp>
#include <cstdint>

#include <jpeglib.h>
#include <jerror.h>

namespace pictures::jpeg {

struct ErrorManager {
    jpeg_error_mgr base;   // first member: libjpeg sees only this part
    std::jmp_buf escape;
};

// Installs the error manager on a decompressor: fatal errors jump to
// `manager.escape`, warnings and trace messages are dropped.
void installErrorManager(jpeg_decompress_struct& decoder, ErrorManager& manager);

// One libjpeg decompressor with its error manager, source and progress monitor. Its
// destructor destroys it on every way out, also when it was never created. The functions
// that run libjpeg hold setjmp and keep only plain data in their own frames, so that the
// jump back skips no destructor; the decompressor lives outside them. libjpeg keeps
// pointers into it: it is made on the heap and never moved.
struct Decompressor {
    // Why the decoder was made to leave: asked to stop, or past its time.
    enum class Halt { None, Stopped, TooLong };

    // The progress monitor's view, its own part first.
    struct Progress {
        jpeg_progress_mgr base;
        Decompressor* owner = nullptr;
        int scanLimit = 0; // more scans than this are refused
    };
    // The source's view, its own part first: the bytes, of which `given` are handed over.
    struct Source {
        jpeg_source_mgr base;
        Decompressor* owner = nullptr;
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        std::size_t given = 0;
    };

    jpeg_decompress_struct decoder;
    ErrorManager errors;
    Progress progress;
    Source source;
    WorkStop stop;                 // asked to stop: its game is over
    long long cpuDeadlineNs = 0;   // this thread's CPU time past which decoding ends; 0: none
    Halt halted = Halt::None;

    Decompressor();
    ~Decompressor();
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // Leaves the decoder (through its error exit) when it is asked to stop or past its time.
    void checkLimits();
};

// The CPU time this thread has used, in nanoseconds.
long long threadCpuNs();

// Sets a created decompressor up to read `size` bytes at `data`, as jpeg_mem_src does (an
// empty input is JERR_INPUT_EMPTY; reading past the end finds an end of image), but handed
// over a piece at a time, so that a stop is seen between the pieces.
void readFromMemory(Decompressor& owner, const std::uint8_t* data, std::size_t size);

// Installs the progress monitor, which checks the limits and refuses scans past `scanLimit`.
void watchProgress(Decompressor& owner, int scanLimit);

} // namespace pictures::jpeg
