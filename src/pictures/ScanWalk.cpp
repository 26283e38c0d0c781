#include "ScanWalk.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pictures {

namespace {

constexpr std::uint8_t markerByte = 0xFF;

// As many components as the decoder takes in a frame, and in a scan.
constexpr int frameComponents = 10;
constexpr int scanComponents = 4;

enum : std::uint8_t {
    temporary = 0x01,
    huffmanTables = 0xC4,
    arithmeticConditioning = 0xCC,
    firstRestart = 0xD0,
    lastRestart = 0xD7,
    startOfImage = 0xD8,
    endOfImage = 0xD9,
    startOfScan = 0xDA,
    quantizationTables = 0xDB,
    numberOfLines = 0xDC,
    restartInterval = 0xDD,
    firstApplication = 0xE0,
    lastApplication = 0xEF,
    comment = 0xFE,
};

bool isRestart(std::uint8_t code)
{
    return code >= firstRestart && code <= lastRestart;
}

// C4, CC and C8 lie inside the range but open no frame: the first two are passed as segments, and
// C8 ends the walk as an unknown marker.
bool isFrame(std::uint8_t code)
{
    return code >= 0xC0 && code <= 0xCF && code != huffmanTables && code != arithmeticConditioning && code != 0xC8;
}

// Segments the decoder reads or passes over by their length and goes on.
bool isPassedSegment(std::uint8_t code)
{
    return code == huffmanTables || code == arithmeticConditioning || code == quantizationTables ||
           code == numberOfLines || code == restartInterval || code == comment ||
           (code >= firstApplication && code <= lastApplication);
}

struct Component {
    int h = 1;
    int v = 1;
    std::uint64_t units = 0; // its own data units, unpadded
};

struct Frame {
    bool seen = false;
    bool lossless = false;
    int maxH = 1;
    int maxV = 1;
    std::array<Component, frameComponents> components{};
    int count = 0;
};

// Rounds up, since a partly filled unit still counts whole: 17 over 8 gives 3.
std::uint64_t ceilDiv(std::uint64_t a, std::uint64_t b)
{
    return b ? (a + b - 1) / b : 0;
}

class Walker {
public:
    Walker(const std::uint8_t* data, std::size_t size, const WorkStop& stop) : data_(data), size_(size), stop_(stop) {}

    ScanWalk walk()
    {
        bool sawStart = false;
        while (const int code = nextMarker()) {
            const auto marker = static_cast<std::uint8_t>(code);
            if (marker == startOfImage) {
                if (sawStart)
                    break; // a second start of image: the decoder stops there
                sawStart = true;
            } else if (marker == endOfImage) {
                break;
            } else if (marker == temporary || isRestart(marker)) {
                continue; // stand alone; the decoder passes over them
            } else if (isFrame(marker)) {
                if (frame_.seen || !readFrame(marker))
                    break;
            } else if (marker == startOfScan) {
                if (!readScan())
                    break;
            } else if (isPassedSegment(marker)) {
                passSegment(marker);
            } else {
                break; // a marker the decoder does not know stops it
            }
        }
        for (int i = 0; i < frame_.count; ++i)
            result_.frameUnits += frame_.components[static_cast<std::size_t>(i)].units;
        result_.lossless = frame_.lossless;
        return result_;
    }

private:
    // The next marker's code as the decoder finds it between segments: bytes that are
    // not a marker are passed over, so are fill bytes; 0 at the end of the data.
    int nextMarker()
    {
        while (at_ + 1 < size_) {
            checkStop();
            if (data_[at_] != markerByte) {
                ++at_;
                continue;
            }
            const std::uint8_t code = data_[at_ + 1];
            if (code == markerByte) {
                ++at_;
                continue;
            }
            at_ += 2;
            if (code != 0)
                return code;
        }
        return 0;
    }

    // The segment's length, its two length bytes included; 0 when it runs past the end.
    std::size_t segmentLength()
    {
        if (at_ + 2 > size_)
            return 0;
        const std::size_t length = std::size_t{data_[at_]} << 8 | data_[at_ + 1];
        // A stated length of 0 or 1 is taken as 2, which moves the cursor past the length bytes
        // and keeps 0 free to mean that they are missing.
        return std::max<std::size_t>(length, 2);
    }

    // A segment cut short by the end of the data ends the walk there.
    void passSegment(std::uint8_t marker)
    {
        const std::size_t length = segmentLength();
        if (marker == restartInterval && length >= 4 && at_ + 4 <= size_)
            restartsOn_ = (data_[at_ + 2] << 8 | data_[at_ + 3]) != 0;
        at_ += length;
    }

    bool readFrame(std::uint8_t marker)
    {
        const std::size_t length = segmentLength();
        if (length < 8 || at_ + length > size_)
            return false;
        const std::uint8_t* p = data_ + at_;
        const std::uint64_t height = std::uint64_t{p[3]} << 8 | p[4];
        const std::uint64_t width = std::uint64_t{p[5]} << 8 | p[6];
        const int count = p[7];
        if (count < 1 || count > frameComponents || length != 8 + 3 * std::size_t(count))
            return false;
        frame_.seen = true;
        frame_.lossless = marker == 0xC3 || marker == 0xC7 || marker == 0xCB || marker == 0xCF;
        frame_.count = count;
        for (int i = 0; i < count; ++i) {
            Component& c = frame_.components[static_cast<std::size_t>(i)];
            c.h = std::max(1, p[9 + 3 * i] >> 4);
            c.v = std::max(1, p[9 + 3 * i] & 15);
            frame_.maxH = std::max(frame_.maxH, c.h);
            frame_.maxV = std::max(frame_.maxV, c.v);
        }
        const std::uint64_t unit = frame_.lossless ? 1 : 8;
        for (int i = 0; i < count; ++i) {
            Component& c = frame_.components[static_cast<std::size_t>(i)];
            c.units = ceilDiv(width * c.h, frame_.maxH * unit) * ceilDiv(height * c.v, frame_.maxV * unit);
        }
        at_ += length;
        return true;
    }

    bool readScan()
    {
        const std::size_t length = segmentLength();
        if (!frame_.seen || length < 3 || at_ + length > size_)
            return false;
        const std::uint8_t* p = data_ + at_;
        const int count = p[2];
        if (count < 1 || count > scanComponents || length != 6 + 2 * std::size_t(count))
            return false;
        ++result_.scans;
        at_ += length;
        passCodedData();
        return true;
    }

    // Past a scan's coded data, to the marker that ends it.
    void passCodedData()
    {
        while (at_ + 1 < size_) {
            checkStop();
            // Looked for as far as the next look at the stop at most.
            const std::size_t stretch = std::min(size_ - at_ - 1, nextCheck_ - at_);
            const void* found = std::memchr(data_ + at_, markerByte, stretch);
            if (!found) {
                at_ += stretch;
                continue;
            }
            at_ = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data_);
            const std::uint8_t code = data_[at_ + 1];
            const bool goesOn = code == 0x00 || code == markerByte || isRestart(code) || code == temporary ||
                                (restartsOn_ && code < 0xC0);
            if (!goesOn)
                break;
            at_ += code == markerByte ? 1 : 2;
        }
    }

    // Every megabyte walked, whether the walk's game is over.
    void checkStop()
    {
        if (at_ < nextCheck_)
            return;
        stepTaken(WorkStage::Walk);
        if (stop_.stopRequested())
            throw WorkStopped();
        nextCheck_ = at_ + (std::size_t{1} << 20);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    const WorkStop& stop_;
    std::size_t nextCheck_ = 0;
    std::size_t at_ = 0;
    bool restartsOn_ = false;
    Frame frame_;
    ScanWalk result_;
};

} // namespace

ScanWalk walkScans(const std::uint8_t* data, std::size_t size, const WorkStop& stop)
{
    return Walker(data, size, stop).walk();
}

} // namespace pictures
