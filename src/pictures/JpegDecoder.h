#pragma once

// The libjpeg glue: an error manager that leaves libjpeg by longjmp, so that no
// C++ exception ever crosses a libjpeg frame, and turns fatal errors into codes.

#include <cstdio> // jpeglib.h needs FILE and size_t
#include <csetjmp>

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

// One libjpeg decompressor with its error manager and progress monitor. Its destructor
// destroys it on every way out, also when it was never created. The functions that run
// libjpeg hold setjmp and keep only plain data in their own frames, so that the jump back
// skips no destructor; the decompressor lives outside them.
struct Decompressor {
    // The progress monitor's view, its own part first: what it may let the decoder do.
    struct Progress {
        jpeg_progress_mgr base;
        int scanLimit = 0;
    };

    jpeg_decompress_struct decoder;
    ErrorManager errors;
    Progress progress;

    Decompressor();
    ~Decompressor();
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

} // namespace pictures::jpeg
