/*
 * Builds JPEG bytes in memory with libjpeg and writes fixtures to disk. Every picture goes through
 * encodeJpeg; claimedSizeWithEmptyScans then takes a finished file from solidJpeg and patches it
 * by byte offset, finding its segments with findMarker. A libjpeg error ends the process, while a
 * file that cannot be written throws std::runtime_error.
 */
#include "JpegFixtures.h"

#include <cmath>

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace fixtures {

std::vector<std::uint8_t> encodeJpeg(const QImage& source, const JpegOptions& options)
{
    // Three bytes a pixel in red, green, blue order, which the component count and the 3 * x
    // indexing below rely on.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors); // a fixture that fails may end the test program
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and may replace it as the output grows, so pointer and size are
    // final only after jpeg_finish_compress, and the caller frees the buffer.
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = static_cast<JDIMENSION>(image.width());
    encoder.image_height = static_cast<JDIMENSION>(image.height());
    encoder.input_components = options.cmyk ? 4 : 3;
    encoder.in_color_space = options.cmyk ? JCS_CMYK : JCS_RGB;
    // Reads in_color_space, so that must be set already; it also resets the other parameters, so
    // the options have to follow.
    jpeg_set_defaults(&encoder);
    encoder.restart_in_rows = options.restartRows;
    jpeg_set_quality(&encoder, options.quality, TRUE);
    if (options.grayscale)
        jpeg_set_colorspace(&encoder, JCS_GRAYSCALE);
    else if (options.rgbCoded)
        jpeg_set_colorspace(&encoder, JCS_RGB);
    // Set after jpeg_set_colorspace, which resets the sampling factors. The other components stay
    // at 1 x 1, so 2 x 2 here halves the chroma both ways.
    encoder.comp_info[0].h_samp_factor = options.lumaH;
    encoder.comp_info[0].v_samp_factor = options.lumaV;
    if (options.progressive)
        jpeg_simple_progression(&encoder);
    encoder.arith_code = options.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&encoder, TRUE);
    std::vector<JSAMPLE> cmykRow(options.cmyk ? static_cast<std::size_t>(image.width()) * 4 : 0);
    while (encoder.next_scanline < encoder.image_height) {
        auto* row = const_cast<JSAMPLE*>(image.constScanLine(static_cast<int>(encoder.next_scanline)));
        if (options.cmyk) {
            // Inverted CMYK with no black, as Adobe applications write it.
            for (int x = 0; x < image.width(); ++x) {
                // Inverted cyan equals red, and so on: pure red is stored as 255, 0, 0, 255.
                for (int c = 0; c < 3; ++c)
                    cmykRow[static_cast<std::size_t>(4 * x + c)] = row[3 * x + c];
                cmykRow[static_cast<std::size_t>(4 * x + 3)] = 255;
            }
            row = cmykRow.data();
        }
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&encoder);
    std::free(buffer);
    return bytes;
}

QImage texturedImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const double u = x / 7.0, v = y / 11.0;
            // The wave stays within 1 to 255, so the cast cannot wrap.
            row[3 * x] = static_cast<uchar>(128 + 127 * std::sin(u + std::cos(v)));
            row[3 * x + 1] = static_cast<uchar>(128 + 127 * std::sin(v * 1.3 - u * 0.4));
            row[3 * x + 2] = static_cast<uchar>(128 + 127 * std::cos((u + v) * 0.7));
        }
    }
    return image;
}

std::vector<std::uint8_t> solidJpeg(int width, int height, QColor color, const JpegOptions& options)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(color);
    return encodeJpeg(image, options);
}

std::vector<std::uint8_t> claimedSizeWithEmptyScans(int width, int height, int scans, bool progressive)
{
    std::vector<std::uint8_t> bytes = solidJpeg(16, 16, Qt::gray, {.grayscale = true, .progressive = progressive});
    const std::size_t frame = findMarker(bytes, progressive ? 0xC2 : 0xC0);
    // Marker, length and precision take five bytes; height and width follow, high byte first. A
    // height of 300 becomes 0x01, 0x2C.
    bytes.at(frame + 5) = static_cast<std::uint8_t>(height >> 8);
    bytes.at(frame + 6) = static_cast<std::uint8_t>(height & 0xFF);
    bytes.at(frame + 7) = static_cast<std::uint8_t>(width >> 8);
    bytes.at(frame + 8) = static_cast<std::uint8_t>(width & 0xFF);
    const std::size_t scan = findMarker(bytes, 0xDA);
    // The stored length counts its own two bytes but not the marker's, hence the 2: a length of 8
    // means 10 bytes to copy.
    const std::size_t scanHeader = 2 + (std::size_t{bytes.at(scan + 2)} << 8 | bytes.at(scan + 3));
    std::vector<std::uint8_t> result(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(scan));
    for (int i = 0; i < scans; ++i)
        result.insert(result.end(), bytes.begin() + static_cast<std::ptrdiff_t>(scan),
                      bytes.begin() + static_cast<std::ptrdiff_t>(scan + scanHeader));
    // The end-of-image marker closes the file.
    result.push_back(0xFF);
    result.push_back(0xD9);
    return result;
}

std::size_t findMarker(const std::vector<std::uint8_t>& bytes, std::uint8_t code)
{
    // Writing i + 1 on the left keeps an empty vector from wrapping size() - 1. Segments are not
    // parsed, so a matching pair inside a payload counts too.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == code)
            return i;
    }
    return bytes.size();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture " + path.toStdString());
}

void writeFile(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    writeFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

} // namespace fixtures
