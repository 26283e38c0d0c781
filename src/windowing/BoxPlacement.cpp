/*
 * Works on rectangles alone and asks no screen anything: the caller finds both monitors and passes
 * them in.
 */
#include "BoxPlacement.h"

#include <algorithm>

namespace windowing {

QPoint placeOnOwnersMonitor(QPoint wanted, QSize boxSize, const QRect& ownersMonitor,
                            const std::optional<QRect>& monitorAtWanted)
{
    if (monitorAtWanted && *monitorAtWanted == ownersMonitor)
        return wanted;
    // The largest x that keeps the box's right edge on the monitor: 1920 + 1280 - 200 = 3000.
    // QRect::right() would give one pixel less than x() + width().
    const int right = ownersMonitor.x() + ownersMonitor.width() - boxSize.width();
    const int bottom = ownersMonitor.y() + ownersMonitor.height() - boxSize.height();
    if (!monitorAtWanted) {
        // In a gap between monitors: the nearest place on the owner's monitor.
        return {std::max(ownersMonitor.x(), std::min(wanted.x(), right)),
                std::max(ownersMonitor.y(), std::min(wanted.y(), bottom))};
    }
    QPoint place = ownersMonitor.topLeft() + (wanted - monitorAtWanted->topLeft());
    place.setX(std::min(place.x(), right));
    place.setY(std::min(place.y(), bottom));
    return place;
}

} // namespace windowing
