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
    // both take memory. Where that runs out, the error is told as any other, the room
    // kept back for telling errors is given up, and the step is taken again with it.
    std::optional<TZodov> window;
    const auto build = [&window] { window.emplace(); };
    if (!reporting::guarded(build) && !reporting::guarded(build))
        return 1; // no window even then: what ran out was told in the error box
    Zodov = &*window;
    if (!reporting::guarded([&window] { window->show(); }))
        reporting::guarded([&window] { window->show(); });
    QApplication::exec();
    Zodov = nullptr;
    return 0;
}
