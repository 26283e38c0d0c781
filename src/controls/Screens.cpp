/*
 * Picks the screen at a point, else the primary one, null without screens.
 */
#include "Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace controls {

const QScreen* screenAt(QPoint place)
{
    if (const QScreen* screen = QGuiApplication::screenAt(place))
        return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace controls
