#pragma once

#include "JpegPicture.h"
#include "WorkStop.h"

#include <QString>

#include <memory>

namespace pictures {

// Loads a picture file, for a picture control to hold. The kind of picture follows
// the file name's extension. Reads the whole file and, for a JPEG, its header; the
// pixels are decoded when the picture is first drawn. Any error is thrown; WorkStopped
// when `stop` is asked for on the way.
std::unique_ptr<JpegPicture> loadPicture(const QString& fileName, const WorkStop& stop = {});

// The extension of a file name: the text after its last "." when no "/" follows
// that dot, otherwise empty.
QString fileExtension(const QString& fileName);

} // namespace pictures
