/*
 * Prepares a libjpeg decompressor so that a fatal error jumps back to the setjmp of the function
 * running it; the handlers are in place before any libjpeg call that could fail.
 */
#include "JpegDecoder.h"

#include <cstring>

namespace pictures::jpeg {

namespace {

[[noreturn]] void leaveByJump(j_common_ptr common)
{
    auto* manager = reinterpret_cast<ErrorManager*>(common->err);
    std::longjmp(manager->escape, 1);
}

void ignoreMessage(j_common_ptr, int) {}
void printNothing(j_common_ptr) {}

} // namespace

void installErrorManager(jpeg_decompress_struct& decoder, ErrorManager& manager)
{
    decoder.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = leaveByJump;
    manager.base.emit_message = ignoreMessage;
    manager.base.output_message = printNothing;
}

Decompressor::Decompressor()
{
    // Zeroed first: jpeg_destroy_decompress looks at the memory manager pointer and does nothing
    // when it is null.
    std::memset(&decoder, 0, sizeof decoder);
    std::memset(&progress.base, 0, sizeof progress.base);
    installErrorManager(decoder, errors);
}

Decompressor::~Decompressor()
{
    jpeg_destroy_decompress(&decoder); // nothing to do on one never created
}

} // namespace pictures::jpeg
