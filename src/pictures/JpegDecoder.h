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

} // namespace pictures::jpeg
