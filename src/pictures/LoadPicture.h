#pragma once

#include <QString>

namespace platform {
class PictureBox;
}

namespace pictures {

// Loads a picture file into a picture control. The kind of picture follows the
// file name's extension. Reads the whole file and, for a JPEG, its header; the
// pixels are decoded when the picture is first drawn. On any error the control
// keeps the picture it had and the error is thrown.
void loadPicture(platform::PictureBox& control, const QString& fileName);

// The extension of a file name: the text after its last "." when no "/" follows
// that dot, otherwise empty.
QString fileExtension(const QString& fileName);

} // namespace pictures
