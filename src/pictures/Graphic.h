#pragma once

#include <QRect>

class QPainter;

namespace pictures {

// Something a picture box can hold and draw into its area.
class Graphic {
public:
    virtual ~Graphic() = default;
    // Draws the graphic fitted into area. May throw; the picture box reports it.
    virtual void draw(QPainter& painter, const QRect& area) = 0;
    // The part of the area the graphic is drawn into.
    virtual QRect drawnArea(const QRect& area) const = 0;
};

} // namespace pictures
