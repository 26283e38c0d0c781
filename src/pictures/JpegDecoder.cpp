/*
 * Feeds libjpeg a file held in memory and makes long decodes interruptible. A caller arms setjmp
 * on the manager's escape buffer, creates the decompressor, calls readFromMemory and, before
 * decoding starts, watchProgress. libjpeg then calls back into fillInput for bytes and
 * monitorProgress as it advances, and both run checkLimits. Fatal errors and halts leave by the
 * same error_exit and longjmp, so the caller tells them apart by `halted`.
 */
#include "JpegDecoder.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace pictures::jpeg {

namespace {

// The size of the pieces the source hands over: a stop is seen at least this often.
constexpr std::size_t pieceBytes = std::size_t{1} << 20;

const JOCTET endOfImage[2] = {0xFF, JPEG_EOI};

[[noreturn]] void leaveByJump(j_common_ptr common)
{
    // The cast holds only while `base` stays the first member, so that both share one address.
    auto* manager = reinterpret_cast<ErrorManager*>(common->err);
    std::longjmp(manager->escape, 1);
}

void ignoreMessage(j_common_ptr, int) {}
void printNothing(j_common_ptr) {}

Decompressor::Source& sourceOf(j_decompress_ptr decoder)
{
    return *reinterpret_cast<Decompressor::Source*>(decoder->src);
}

void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr decoder)
{
    Decompressor::Source& source = sourceOf(decoder);
    source.owner->checkLimits();
    if (source.given < source.size) {
        // A file of 2.5 MiB goes out as 1, 1 and 0.5 MiB; `given` counts bytes handed over, not
        // bytes consumed.
        const std::size_t piece = std::min(pieceBytes, source.size - source.given);
        source.base.next_input_byte = source.data + source.given;
        source.base.bytes_in_buffer = piece;
        source.given += piece;
        return TRUE;
    }
    // Past the end, as libjpeg's own memory source: warn (ignored here) and end the image.
    WARNMS(decoder, JWRN_JPEG_EOF);
    source.base.next_input_byte = endOfImage;
    source.base.bytes_in_buffer = 2;
    return TRUE;
}

void skipInput(j_decompress_ptr decoder, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr& source = sourceOf(decoder).base;
    // With 100 bytes buffered and 250 to skip, 100 come off, the next piece is loaded and the
    // pointer moves 150 into it. Past the end each refill gives two bytes, so the loop still
    // finishes.
    while (count > static_cast<long>(source.bytes_in_buffer)) {
        count -= static_cast<long>(source.bytes_in_buffer);
        fillInput(decoder);
    }
    source.next_input_byte += static_cast<std::size_t>(count);
    source.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void monitorProgress(j_common_ptr common)
{
    auto* decoder = reinterpret_cast<j_decompress_ptr>(common);
    const auto* progress = reinterpret_cast<const Decompressor::Progress*>(decoder->progress);
    progress->owner->checkLimits();
    // With a limit of 3, scan 3 passes and scan 4 leaves the decoder.
    if (decoder->input_scan_number > progress->scanLimit) {
        // The decoder's own words for a scan that should not be there.
        common->err->msg_code = decoder->progressive_mode ? JERR_BAD_PROGRESSION : JERR_EOI_EXPECTED;
        common->err->error_exit(common);
    }
}

} // namespace

void installErrorManager(jpeg_decompress_struct& decoder, ErrorManager& manager)
{
    decoder.err = jpeg_std_error(&manager.base);
    // These overrides must follow jpeg_std_error, which fills in the default handlers.
    manager.base.error_exit = leaveByJump;
    manager.base.emit_message = ignoreMessage;
    manager.base.output_message = printNothing;
}

Decompressor::Decompressor()
{
    // Zeroing leaves `mem` null, which lets the destructor run before creation; it must precede
    // installErrorManager, which sets `err`.
    std::memset(&decoder, 0, sizeof decoder);
    std::memset(&progress.base, 0, sizeof progress.base);
    std::memset(&source.base, 0, sizeof source.base);
    progress.owner = this;
    source.owner = this;
    installErrorManager(decoder, errors);
}

Decompressor::~Decompressor()
{
    jpeg_destroy_decompress(&decoder); // nothing to do on one never created
}

void Decompressor::checkLimits()
{
    stepTaken(WorkStage::Decode);
    if (stop.stopRequested())
        halted = Halt::Stopped;
    else if (cpuDeadlineNs != 0 && threadCpuNs() > cpuDeadlineNs)
        halted = Halt::TooLong;
    else
        return;
    // The code is nonzero, so callers returning msg_code still see a failure.
    errors.base.msg_code = JMSG_LASTMSGCODE; // no message of the decoder's: the halt says why
    errors.base.error_exit(reinterpret_cast<j_common_ptr>(&decoder));
}

long long threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void readFromMemory(Decompressor& owner, const std::uint8_t* data, std::size_t size)
{
    jpeg_decompress_struct& decoder = owner.decoder;
    if (size == 0)
        ERREXIT(&decoder, JERR_INPUT_EMPTY);
    owner.source.data = data;
    owner.source.size = size;
    owner.source.given = 0;
    jpeg_source_mgr& source = owner.source.base;
    source.init_source = startSource;
    source.fill_input_buffer = fillInput;
    source.skip_input_data = skipInput;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = endSource;
    // An empty buffer makes the first read call fillInput, so limits are checked before any byte
    // is parsed.
    source.next_input_byte = nullptr;
    source.bytes_in_buffer = 0;
    // Set after creation, because jpeg_create_decompress clears the struct apart from `err` and
    // `client_data`.
    decoder.src = &source;
}

void watchProgress(Decompressor& owner, int scanLimit)
{
    owner.progress.base.progress_monitor = monitorProgress;
    owner.progress.scanLimit = scanLimit;
    owner.decoder.progress = &owner.progress.base;
}

} // namespace pictures::jpeg
