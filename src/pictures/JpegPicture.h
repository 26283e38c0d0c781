#pragma once

#include "FileBytes.h"
#include "platform/PictureBox.h"

#include <QImage>

#include <cstdint>
#include <optional>

namespace pictures {

// A header may claim up to 65500 x 65500 pixels: 12 GiB of bitmap. Files, bitmaps
// and decoder working memory past this size are refused as out of memory instead of
// taking the machine's memory with them.
constexpr std::size_t pictureMemoryLimit = std::size_t{1} << 30;

// A JPEG picture: the whole file kept in memory, what its header says, and the
// bitmap, decoded the first time the picture is drawn and kept from then on.
class JpegPicture final : public platform::Graphic {
public:
    // Reads the header of the file's content (nothing for an empty file).
    // Throws EJPEG when the markers before the first scan are faulty.
    explicit JpegPicture(FileBytes fileContent);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isGrayscale() const { return grayscale_; }
    bool isProgressive() const { return progressive_; }

    // Decodes on first use (an error of that decoding is thrown once, after
    // drawing what was decoded), then stretches the bitmap onto the part of the
    // area the fit rule gives.
    void draw(QPainter& painter, const QRect& area) override;

    // The decoded bitmap; null until the first drawing.
    const QImage& bitmap() const { return bitmap_; }
    // How many decodings this picture has run (0 or 1).
    int decodings() const { return decodings_; }

    // Set once at start-up: a display of 8 bits per pixel or fewer gets 8-bit
    // bitmaps with a palette.
    static void setPaletteDisplay(bool paletteDisplay);

private:
    void decode();
    QImage fittedImage(const QRect& target);

    FileBytes content_;
    int width_ = 0;
    int height_ = 0;
    bool grayscale_ = false;
    bool progressive_ = false;

    QImage bitmap_;
    int decodings_ = 0;
    std::optional<int> decodeError_;
    QImage fitted_; // the bitmap stretched for the last area drawn
};

// Nearest-neighbour stretch: each target pixel takes the source pixel under its centre.
QImage stretchWithoutSmoothing(const QImage& source, QSize target);

} // namespace pictures
