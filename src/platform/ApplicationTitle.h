#pragma once

#include <QString>

namespace platform {

// The title made from an executable's path: the file name without its folder,
// cut at the first ".", every letter after the first in lower case.
QString applicationTitleFromPath(const QString& executablePath);

// The running program's title, the caption of its message boxes.
QString applicationTitle();

} // namespace platform
