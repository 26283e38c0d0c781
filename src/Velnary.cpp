#include "Varo_Unit.h"
#include "app/Application.h"
#include "windowing/Screens.h"
#include "pictures/JpegPicture.h"
#include "reporting/ErrorBox.h"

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
    // Showing the window makes its native window, which takes memory too. Where that runs
    // out, the error is told as any other, the room kept back for telling errors is given
    // up, and the window is shown with it.
    if (!reporting::guarded([&window] { window.show(); }))
        reporting::guarded([&window] { window.show(); });
    QApplication::exec();
    Zodov = nullptr;
    return 0;
}
