#include "ScanCount.h"

#include <cstring>

namespace pictures {

namespace {

constexpr std::uint8_t markerByte = 0xFF;
constexpr std::uint8_t startOfScan = 0xDA;
constexpr std::uint8_t endOfImage = 0xD9;

// Markers that stand alone, with no length and no segment after them.
bool standsAlone(std::uint8_t code)
{
    return code == 0x00 || code == 0x01 || code == 0xD8 || (code >= 0xD0 && code <= 0xD7);
}

// Past a scan's coded data: to the first marker in it that ends the scan.
std::size_t pastCodedData(const std::uint8_t* data, std::size_t size, std::size_t at)
{
    while (at + 1 < size) {
        const void* found = std::memchr(data + at, markerByte, size - at - 1);
        if (!found)
            return size;
        at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data);
        const std::uint8_t code = data[at + 1];
        if (code != markerByte && !standsAlone(code))
            return at;
        at += code == markerByte ? 1 : 2; // a fill byte, a stuffed zero or a restart
    }
    return size;
}

} // namespace

int countScans(const std::uint8_t* data, std::size_t size)
{
    int scans = 0;
    std::size_t at = 0;
    while (at + 1 < size) {
        if (data[at] != markerByte || data[at + 1] == markerByte) {
            ++at; // stray bytes between segments, or fill bytes before a marker
            continue;
        }
        const std::uint8_t code = data[at + 1];
        if (code == endOfImage)
            break;
        if (standsAlone(code)) {
            at += 2;
            continue;
        }
        if (at + 3 >= size)
            break;
        const std::size_t segment = 2 + (std::size_t{data[at + 2]} << 8 | data[at + 3]);
        at += segment;
        if (code == startOfScan) {
            ++scans;
            at = pastCodedData(data, size, at);
        }
    }
    return scans;
}

} // namespace pictures
