#pragma once

#include <QRect>

#include <functional>

class QPainter;

namespace pictures {

// Something a picture box can hold and draw into its area.
class Graphic {
public:
    virtual ~Graphic() = default;
    // Draws the graphic fitted into area, or what of it is ready. May throw; the picture
    // box reports it.
    virtual void draw(QPainter& painter, const QRect& area) = 0;
    // The part of the area the graphic is drawn into.
    virtual QRect drawnArea(const QRect& area) const = 0;
    // Whether it waits for work beside the window before it can be drawn.
    virtual bool waiting() const { return false; }
    // Called on the window's thread when what it draws has changed; the holder draws it again.
    virtual void whenChanged(std::function<void()> changed) { static_cast<void>(changed); }
};

} // namespace pictures
