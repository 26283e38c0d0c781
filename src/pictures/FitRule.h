#pragma once

#include <QRect>

namespace pictures {

// Where a picture of width x height pixels is drawn in an area of areaWidth x
// areaHeight: as large as fits with its proportions kept (enlarged as well as
// reduced), centred. A picture with no pixels gets the whole area.
QRect fittedRect(int width, int height, int areaWidth, int areaHeight);

} // namespace pictures
