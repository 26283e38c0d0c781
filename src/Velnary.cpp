#include "Varo_Unit.h"
#include "app/Application.h"
#include "windowing/Screens.h"
#include "pictures/JpegPicture.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    app::preferX11OnWayland();
    app::turnOffToolkitScaling();
    app::Application application(argc, argv);
    app::setUpApplication();
    const QScreen* screen = windowing::screenAt(QPoint());
    pictures::JpegPicture::setPaletteDisplay(screen && screen->depth() <= 8);

    TZodov window;
    Zodov = &window;
    window.show();
    QApplication::exec();
    Zodov = nullptr;
    return 0;
}
