#include "FitRule.h"

namespace pictures {

QRect fittedRect(int width, int height, int areaWidth, int areaHeight)
{
    int w = areaWidth;
    int h = areaHeight;
    if (width > 0 && height > 0) {
        // The ratio is stored as a double; the quotients and products taken from
        // it are computed in extended precision and truncated toward zero. So
        // 129 x 100 comes out 129 x 99: the stored 1.29 lies just above 1.29.
        const double ratio = static_cast<double>(width) / height;
        const long double r = ratio;
        auto byRatio = [&](int side) { return static_cast<int>(static_cast<long double>(side) / r); };
        auto timesRatio = [&](int side) { return static_cast<int>(static_cast<long double>(side) * r); };
        if (width > height) {
            h = byRatio(areaWidth);
            if (h > areaHeight) {
                h = areaHeight;
                w = timesRatio(areaHeight);
            }
        } else {
            w = timesRatio(areaHeight);
            if (w > areaWidth) {
                w = areaWidth;
                h = byRatio(areaWidth);
            }
        }
    }
    return {(areaWidth - w) / 2, (areaHeight - h) / 2, w, h};
}

} // namespace pictures
