#pragma once

#include <QString>

namespace reporting {

// The title made from an executable's path: the file name without its folder,
// cut at the first ".", every letter after the first in lower case.
QString applicationTitleFromPath(const QString& executablePath);

// The running program's title, the caption of its message boxes, from the name it
// was started by (a link's own name, not its target's).
QString applicationTitle();

} // namespace reporting
