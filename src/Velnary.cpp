#include "Varo_Unit.h"
#include "pictures/JpegPicture.h"
#include "platform/Application.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    platform::preferX11OnWayland();
    platform::turnOffToolkitScaling();
    platform::Application app(argc, argv);
    platform::setUpApplication();
    pictures::JpegPicture::setPaletteDisplay(QGuiApplication::primaryScreen()->depth() <= 8);

    TZodov window;
    Zodov = &window;
    window.show();
    QApplication::exec();
    Zodov = nullptr;
    return 0;
}
