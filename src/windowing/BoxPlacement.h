#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace windowing {

// Where a box asked for at `wanted` goes. On the owner's monitor it stays where it
// was asked for, even partly off screen. On another monitor it moves to the owner's
// monitor at the same offset from that monitor's top-left corner, then left or up just
// enough to keep its right and bottom edges on it. On no monitor at all (a gap between
// monitors of different sizes) it goes to the nearest place wholly on the owner's monitor.
QPoint placeOnOwnersMonitor(QPoint wanted, QSize boxSize, const QRect& ownersMonitor,
                            const std::optional<QRect>& monitorAtWanted);

} // namespace windowing
