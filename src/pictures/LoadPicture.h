#pragma once

#include "Graphic.h"

#include <QString>

#include <memory>

namespace pictures {

// Loads a picture file, for a picture control to hold. The kind of picture follows
// the file name's extension. Reads the whole file and, for a JPEG, its header; the
// pixels are decoded when the picture is first drawn. Any error is thrown.
std::unique_ptr<Graphic> loadPicture(const QString& fileName);

// The extension of a file name: the text after its last "." when no "/" follows
// that dot, otherwise empty.
QString fileExtension(const QString& fileName);

} // namespace pictures
