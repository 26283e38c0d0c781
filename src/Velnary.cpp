#include "Varo_Unit.h"
#include "app/Application.h"
#include "pictures/JpegPicture.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    app::preferX11OnWayland();
    app::turnOffToolkitScaling();
    app::Application application(argc, argv);
    app::setUpApplication();
    pictures::JpegPicture::setPaletteDisplay(QGuiApplication::primaryScreen()->depth() <= 8);

    TZodov window;
    Zodov = &window;
    window.show();
    QApplication::exec();
    Zodov = nullptr;
    return 0;
}
