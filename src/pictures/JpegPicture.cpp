#include "JpegPicture.h"

#include "DecodeLimits.h"
#include "FitRule.h"
#include "JpegDecoder.h"
#include "MemoryBudget.h"
#include "PictureErrors.h"
#include "SampledRows.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <utility>

namespace pictures {

namespace {

bool paletteDisplay = false;

bool rowSkipping = true;

struct HeaderFacts {
    int width = 0;
    int height = 0;
    bool grayscale = false;
    bool progressive = false;
};

// Sets the decoder up on the file's bytes and reads the header up to the first scan.
// Returns 0 or the decoder's message code.
int readHeader(jpeg::Decompressor& owner, const std::uint8_t* data, std::size_t size)
{
    jpeg_decompress_struct& decoder = owner.decoder;
    if (setjmp(owner.errors.escape))
        return owner.errors.base.msg_code;
    jpeg_create_decompress(&decoder);
    // The header needs little; what a decoding needs is taken from the budget as it starts.
    const std::uint64_t budget = MemoryBudget::program().bytes();
    decoder.mem->max_memory_to_use = static_cast<long>(budget - std::min<std::uint64_t>(size, budget));
    jpeg::readFromMemory(owner, data, size);
    jpeg_read_header(&decoder, TRUE);
    // libjpeg-turbo 3 reads the headers of 12- and 16-bit pictures and fails only when
    // decoding them; 2.1 refuses them here. Refused here on every version.
    if (decoder.data_precision != BITS_IN_JSAMPLE)
        return JERR_BAD_PRECISION;
    return 0;
}

HeaderFacts factsOf(const jpeg_decompress_struct& decoder)
{
    return {static_cast<int>(decoder.image_width), static_cast<int>(decoder.image_height),
            decoder.jpeg_color_space == JCS_GRAYSCALE, decoder.progressive_mode != 0};
}

// What a run of libjpeg calls came to: 0 or the decoder's message code, or no memory
// for the drawn picture.
struct Outcome {
    int code = 0;
    bool outOfMemory = false;
};

struct DecodeChoices {
    bool quantize = false;    // 8-bit with a palette, as on a palette display
    bool rowSkipping = true;  // rows nobody sees may be skipped where that is exact
};

// Sets the program's decoding choices on a decoder whose header is read, works out its
// output size and refuses what the limits do not let through; `room` is the most memory the
// decoding could ever be given. `skipRows` tells whether rows nobody sees may be skipped.
Outcome prepareDecoding(jpeg::Decompressor& owner, const ScanWalk& walk, const DecodeChoices& choices,
                        std::uint64_t room, bool& skipRows)
{
    jpeg_decompress_struct& decoder = owner.decoder;
    if (setjmp(owner.errors.escape))
        return {owner.errors.base.msg_code, false};
    decoder.scale_num = 1;
    decoder.scale_denom = 1;
    decoder.dct_method = JDCT_FLOAT;
    decoder.do_block_smoothing = TRUE;
    decoder.do_fancy_upsampling = TRUE;
    decoder.buffered_image = FALSE;
    if (choices.quantize || decoder.jpeg_color_space == JCS_GRAYSCALE) {
        decoder.quantize_colors = TRUE;
        decoder.desired_number_of_colors = 236;
    } else {
        decoder.out_color_space = JCS_RGB;
    }
    jpeg_calc_output_dimensions(&decoder);
    skipRows = choices.rowSkipping && rowsMayBeSkipped(decoder);
    if (const Refusal refusal = refusalOf(decoder, walk, room))
        return {refusal.code, refusal.outOfMemory};
    return {0, false};
}

// Starts decoding, which for a progressive picture reads all of its scans.
Outcome startDecoding(jpeg::Decompressor& owner, const ScanWalk& walk)
{
    if (setjmp(owner.errors.escape))
        return {owner.errors.base.msg_code, false};
    guardProgress(owner, walk);
    jpeg_start_decompress(&owner.decoder);
    return {0, false};
}

// Decodes the file straight into `drawn`, made at `drawnSize` once decoding starts: only
// the rows and columns the drawn picture samples are kept, and rows never reached stay
// black. `drawn` keeps what was decoded. The decoding's memory is taken from the program's
// budget first, into `charge`: it waits while other work holds it, and is refused as out of
// memory when it could never fit beside the `kept` bytes of its game's files.
Outcome decodeInto(jpeg::Decompressor& owner, const ScanWalk& walk, const DecodeChoices& choices,
                   const Sampling& sampling, QSize drawnSize, std::uint64_t kept, MemoryCharge& charge, QImage& drawn)
{
    MemoryBudget& budget = MemoryBudget::program();
    bool skipRows = false;
    const Outcome prepared =
        prepareDecoding(owner, walk, choices, budget.bytes() - std::min(kept, budget.bytes()), skipRows);
    if (prepared.code != 0 || prepared.outOfMemory)
        return prepared;
    const std::uint64_t need = decodingMemory(
        owner.decoder, walk, std::uint64_t(std::max(0, drawnSize.width())) * std::uint64_t(std::max(0, drawnSize.height())));
    switch (budget.take(need, kept, owner.stop)) {
    case MemoryBudget::Outcome::Never:
        return {0, true};
    case MemoryBudget::Outcome::Stopped:
        owner.halted = jpeg::Decompressor::Halt::Stopped;
        return {};
    case MemoryBudget::Outcome::Taken:
        charge = MemoryCharge(need);
        break;
    }
    owner.decoder.mem->max_memory_to_use = static_cast<long>(need);
    const Outcome started = startDecoding(owner, walk);
    if (started.code != 0 || started.outOfMemory)
        return started;
    drawn = QImage(drawnSize, QImage::Format_RGB32); // null, not thrown, when there is no memory
    // Nothing is drawn yet, though a progressive picture's scans are read: the next drawing
    // starts again.
    if (drawn.isNull() && !drawnSize.isEmpty())
        throw std::bad_alloc();
    drawn.fill(Qt::black);
    return {copySampledRows(owner, sampling, skipRows, drawn), false};
}

// One decoding of a picture at one size, with everything it works on, so that it can run
// on a thread of its own while the picture waits for it.
class JpegDecoding final : public Decoding {
public:
    JpegDecoding(FileBytes content, ScanWalk walk, std::unique_ptr<jpeg::Decompressor> headerRead, QSize source,
                 QSize drawnSize, DecodeChoices choices, std::chrono::milliseconds timeLimit, std::uint64_t kept)
        : content_(std::move(content)), walk_(walk), owner_(std::move(headerRead)), source_(source),
          drawnSize_(drawnSize), choices_(choices), timeLimit_(timeLimit), kept_(kept)
    {
    }

    void run() noexcept override
    {
        // Memory the system does not give (std::bad_alloc) before the drawn picture is made
        // is no decoding: the picture stays undecoded and its next drawing tries again.
        MemoryCharge charge;
        try {
            const long long deadline = jpeg::threadCpuNs() + std::chrono::nanoseconds(timeLimit_).count();
            const Sampling sampling = samplingFor(source_, drawnSize_);
            // The load's reading of the header is gone on with; a decoding at another size,
            // after one that found no memory, or of another door, reads it again.
            if (!owner_) {
                owner_ = std::make_unique<jpeg::Decompressor>();
                readAgain_ = true;
                owner_->stop = stop();
                outcome_.code = readHeader(*owner_, content_.data(), content_.size());
            }
            owner_->stop = stop();
            owner_->cpuDeadlineNs = deadline;
            if (outcome_.code == 0 && owner_->halted == jpeg::Decompressor::Halt::None)
                outcome_ = decodeInto(*owner_, walk_, choices_, sampling, drawnSize_, kept_, charge, drawn_);
            halted_ = owner_->halted;
        } catch (const std::bad_alloc&) {
            noMemory_ = true;
        } catch (...) {
            failWith(std::current_exception()); // whatever else: told, not tried again
        }
        owner_.reset(); // the decoder's memory goes with the work, on its thread
        charge.release();
        done_.store(true, std::memory_order_release);
    }

    // Read by the picture once the decoding is given back.
    bool ranToItsEnd() const { return done_.load(std::memory_order_acquire); }
    QSize drawnSize() const { return drawnSize_; }
    bool readHeaderAgain() const { return readAgain_; }
    bool stopped() const { return halted_ == jpeg::Decompressor::Halt::Stopped; }
    bool tooLong() const { return halted_ == jpeg::Decompressor::Halt::TooLong; }
    bool noMemory() const { return noMemory_; }
    const Outcome& outcome() const { return outcome_; }
    QImage takeDrawn() { return std::move(drawn_); }

private:
    FileBytes content_;
    ScanWalk walk_;
    std::unique_ptr<jpeg::Decompressor> owner_;
    QSize source_;
    QSize drawnSize_;
    DecodeChoices choices_;
    std::chrono::milliseconds timeLimit_;
    std::uint64_t kept_;

    std::atomic<bool> done_{false}; // what the decoding wrote is seen by the thread that reads this
    QImage drawn_;
    Outcome outcome_;
    jpeg::Decompressor::Halt halted_ = jpeg::Decompressor::Halt::None;
    bool readAgain_ = false;
    bool noMemory_ = false;
};

} // namespace

EJPEG::EJPEG(int code) : Exception(QT_TRANSLATE_NOOP("pictures", "JPEG error #%1"), {{std::to_string(code)}}), code_(code) {}

JpegPicture::JpegPicture(FileBytes fileContent, std::string path, const WorkStop& stop)
    : content_(std::move(fileContent)), path_(std::move(path))
{
    if (content_.empty())
        return; // an empty file passes unchecked, 0 x 0
    auto owner = std::make_unique<jpeg::Decompressor>();
    owner->stop = stop;
    ++headerReads_;
    const int code = readHeader(*owner, content_.data(), content_.size());
    if (owner->halted != jpeg::Decompressor::Halt::None)
        throw WorkStopped();
    if (code != 0)
        throw EJPEG(code);
    const HeaderFacts facts = factsOf(owner->decoder);
    width_ = facts.width;
    height_ = facts.height;
    grayscale_ = facts.grayscale;
    progressive_ = facts.progressive;
    walk_ = walkScans(content_.data(), content_.size(), stop);
    headerRead_ = std::move(owner);
}

JpegPicture::~JpegPicture() = default;

void JpegPicture::setPaletteDisplay(bool on)
{
    paletteDisplay = on;
}

void JpegPicture::setRowSkipping(bool allowed)
{
    rowSkipping = allowed;
}

QRect JpegPicture::drawnArea(const QRect& area) const
{
    return fittedRect(width_, height_, area.width(), area.height()).translated(area.topLeft());
}

std::unique_ptr<Decoding> JpegPicture::takeDecoding(const QRect& area, std::uint64_t kept)
{
    // Decoded once, for the size it is drawn at; only a control of another size decodes again.
    const QSize size = drawnArea(area).size();
    if (decodingOut_ || retryAfterDrawing_ || decodedFor_ == size)
        return nullptr;
    auto decoding = std::make_unique<JpegDecoding>(content_, walk_, std::move(headerRead_), QSize(width_, height_), size,
                                                   DecodeChoices{paletteDisplay, rowSkipping}, drawTimeLimit(),
                                                   std::max<std::uint64_t>(kept, content_.size()));
    decodingOut_ = true;
    return decoding;
}

void JpegPicture::finishDecoding(Decoding& done)
{
    auto& decoding = dynamic_cast<JpegDecoding&>(done);
    decodingOut_ = false;
    if (decoding.failure()) {
        // Thrown where it ran: told by the next drawing, and this size never decoded again.
        decodedFor_ = decoding.drawnSize();
        untold_ = decoding.failure();
        return;
    }
    if (!decoding.ranToItsEnd())
        return; // never run: the next drawing takes another
    if (decoding.readHeaderAgain())
        ++headerReads_;
    if (decoding.stopped())
        return; // nobody waited for it
    if (decoding.noMemory()) {
        // Told once; later drawings try again quietly.
        retryAfterDrawing_ = true;
        if (!outOfMemoryTold_)
            untold_ = std::make_exception_ptr(std::bad_alloc());
        outOfMemoryTold_ = true;
        return;
    }
    // What decoding came to, a fatal error among it, is kept and never tried again.
    ++decodings_;
    decodedFor_ = decoding.drawnSize();
    drawn_ = decoding.takeDrawn();
    const Outcome& outcome = decoding.outcome();
    if (decoding.tooLong())
        untold_ = std::make_exception_ptr(
            ETooLong(QT_TRANSLATE_NOOP("pictures", "The picture \"%1\" takes too long to draw"), {{path_}}));
    else if (outcome.outOfMemory)
        untold_ = std::make_exception_ptr(EOutOfMemory(QT_TRANSLATE_NOOP("pictures", "Out of memory")));
    else if (outcome.code != 0)
        untold_ = std::make_exception_ptr(EJPEG(outcome.code));
}

void JpegPicture::draw(QPainter& painter, const QRect& area)
{
    // Where nobody took the decoding out, it runs here.
    if (const std::unique_ptr<Decoding> decoding = takeDecoding(area, content_.size())) {
        decoding->run();
        finishDecoding(*decoding);
    }
    drawDecoded(painter, area);
}

void JpegPicture::drawDecoded(QPainter& painter, const QRect& area)
{
    retryAfterDrawing_ = false;
    const QRect target = drawnArea(area);
    if (!drawn_.isNull() && !target.isEmpty())
        painter.drawImage(target.topLeft(), drawn_);
    // What the decoding came to is told once: the first drawing throws it after drawing
    // what was decoded; later drawings show the same and say nothing.
    if (untold_)
        std::rethrow_exception(std::exchange(untold_, nullptr));
}

} // namespace pictures
