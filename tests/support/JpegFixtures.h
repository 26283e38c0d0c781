#pragma once

// Small JPEG files made on the spot for tests.

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace fixtures {

struct JpegOptions {
    bool grayscale = false;
    bool progressive = false;
    bool arithmetic = false;
    bool cmyk = false;     // four components, as print shops save them
    int restartRows = 0;   // restart markers every so many rows of blocks
    int quality = 95;
    int lumaH = 2, lumaV = 2; // the luma component's sampling factors: 2 x 2 is 4:2:0, 2 x 1 4:2:2, 1 x 1 4:4:4
    bool rgbCoded = false;    // colour kept as red, green and blue rather than YCbCr
};

// Encodes an image (RGB) as a JPEG file's bytes.
std::vector<std::uint8_t> encodeJpeg(const QImage& image, const JpegOptions& options = {});
// A textured picture: smooth waves of colour in every direction, no flat stretch.
QImage texturedImage(int width, int height);
// A picture of one colour.
std::vector<std::uint8_t> solidJpeg(int width, int height, QColor color, const JpegOptions& options = {});
// A small grayscale picture whose header claims width x height, followed by its first
// scan's header `scans` times over and no picture data at all.
std::vector<std::uint8_t> claimedSizeWithEmptyScans(int width, int height, int scans, bool progressive);
// Where the marker 0xFF `code` first stands in the bytes; bytes.size() when nowhere.
std::size_t findMarker(const std::vector<std::uint8_t>& bytes, std::uint8_t code);
// Writes bytes to a file, replacing it.
void writeFile(const QString& path, const std::vector<std::uint8_t>& bytes);
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace fixtures
