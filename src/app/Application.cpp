#include "Application.h"

#include "DesignFonts.h"
#include "Languages.h"
#include "accessibility/Accessibility.h"
#include "controls/ClassicColors.h"
#include "errors/MemoryReserve.h"
#include "intents/HeldKeys.h"
#include "reporting/ApplicationTitle.h"
#include "reporting/ErrorBox.h"
#include "Version.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>


namespace app {

namespace {

constexpr int iconSize = 64;

// The window icon, kept as raw RGBA pixels: reading it needs no image decoder,
// which would otherwise be looked for among the plugins and loaded at every start.
QIcon windowIcon()
{
    QFile file(QStringLiteral(":/icons/velnary-64.rgba"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pixels = file.readAll();
    if (pixels.size() != iconSize * iconSize * 4)
        return {};
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), iconSize, iconSize, QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image)); // the pixmap holds its own copy
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Every key event of every window passes here first: a held key is one press.
    installEventFilter(new intents::HeldKeys(this));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // A modal box must not run inside a paint: that one comes up once the paint is over.
    const QEvent::Type type = event->type();
    const bool painting = type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::Expose;
    bool handled = false;
    reporting::runReporting([&] { handled = QApplication::notify(receiver, event); }, painting);
    return handled;
}

void turnOffToolkitScaling()
{
    // The layout gives places in screen pixels, and its own text-height rule does all
    // the scaling for the screen's density: Qt must neither move nor resize anything.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
}

void setUpApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setPalette(controls::classicPalette());
    form::installFontSubstitutions();
    QApplication::setApplicationName(reporting::applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(VELNARY_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("velnary"));
    QApplication::setWindowIcon(windowIcon());
    languages::installTranslations();
    accessibility::installAccessibleInterfaces();
    // The boxes are given X hints through their native window, which Qt would otherwise
    // make for each of the game window's seventeen controls too, as the boxes' siblings.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    errors::holdReserve();
}

} // namespace app
