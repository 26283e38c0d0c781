/*
 * Asks Qt anew on each call; the screen returned stays owned by Qt.
 */
#include "Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace windowing {

const QScreen* screenAt(QPoint place)
{
    if (const QScreen* screen = QGuiApplication::screenAt(place))
        return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace windowing
