#include "Varo_Unit.h"
#include "app/Application.h"
#include "windowing/Screens.h"
#include "pictures/JpegPicture.h"
#include "reporting/ErrorBox.h"

#include <QApplication>
#include <QScreen>

#include <optional>

int main(int argc, char* argv[])
{
    app::allocateFromOneArena();
    app::preferX11OnWayland();
    app::turnOffToolkitScaling();
    app::Application application(argc, argv);
    app::setUpApplication();
    const QScreen* screen = windowing::screenAt(QPoint());
    pictures::JpegPicture::setPaletteDisplay(screen && screen->depth() <= 8);

    // Building the window measures its texts, and showing it makes its native window:
    // both take memory, and where it runs out they are tried once more.
    std::optional<TZodov> window;
    if (!reporting::guardedWithOneRetry([&window] { window.emplace(); }))
        return 1; // no window even then: what ran out was told in the error box
    Zodov = &*window;
    reporting::guardedWithOneRetry([&window] { window->show(); });
    QApplication::exec();
    Zodov = nullptr;
    return 0;
}
