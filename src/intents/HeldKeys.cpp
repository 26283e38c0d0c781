#include "HeldKeys.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlatformSurfaceEvent>
#include <QWindow>

namespace intents {

namespace {

// A key as the keyboard knows it: the same physical key whatever the modifiers say.
std::uint64_t keyOf(const QKeyEvent& event)
{
    if (event.nativeScanCode() != 0)
        return event.nativeScanCode();
    return (std::uint64_t{1} << 32) | static_cast<quint32>(event.key());
}

// The X server's times are 32 bits wide; the toolkit hands them on unchanged.
std::uint32_t timeOf(const QKeyEvent& event)
{
    return static_cast<std::uint32_t>(event.timestamp());
}

} // namespace

HeldKeys::HeldKeys(QObject* parent)
    : QObject(parent),
      reports_({[this](unsigned code, quint32 time) { reported_.press(code, time, false); },
                [this](unsigned code, quint32 time) { reported_.release(code, time); },
                [this](const std::bitset<256>& down) { reported_.onlyDown(down); }})
{
    // Where the X server repeats by presses alone, a release and a press of one time are two
    // taps of a quick hand, though the toolkit flags them as a repeat (Qt 6.4 does).
    reported_.setRepeatsInPairs(!reports_.repeatsByPressesAlone());
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::PlatformSurface:
        if (watched->isWindowType() && !watched->parent() &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
            windowing::KeyboardReports::reportKeysDownOnFocus(*static_cast<QWindow*>(watched));
        return QObject::eventFilter(watched, event);
    case QEvent::ApplicationActivate:
        // Keys let go in another program's window are told to nobody: of those nobody
        // reports, none is taken as held any more.
        seen_.clear();
        return QObject::eventFilter(watched, event);
    default:
        break;
    }
    // Once per key event: as it reaches its window, which then hands it on to a control.
    // A window under a box gets no press or release (the toolkit drops them before any
    // filter), only their shortcut questions, which are left alone here.
    if (!watched->isWindowType())
        return QObject::eventFilter(watched, event);
    if (const QWindow* box = QGuiApplication::modalWindow(); box && box != watched)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: // a press, asked first whether a shortcut may take it
        if (isRepeat(*static_cast<QKeyEvent*>(event))) {
            event->accept(); // no shortcut takes it; the press itself is kept out below
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (isRepeat(*static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::KeyRelease: {
        const auto& release = *static_cast<QKeyEvent*>(event);
        if (release.isAutoRepeat() && !reports_.repeatsByPressesAlone())
            return true;
        seen_.release(keyOf(release), timeOf(release));
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool HeldKeys::isRepeat(const QKeyEvent& press)
{
    if (press.nativeScanCode() != 0)
        if (const auto reported = reported_.verdict(press.nativeScanCode(), timeOf(press)))
            return *reported || (press.isAutoRepeat() && !reports_.repeatsByPressesAlone());
    const std::uint64_t key = keyOf(press);
    if (const auto seen = seen_.verdict(key, timeOf(press)))
        return *seen;
    return seen_.press(key, timeOf(press), press.isAutoRepeat());
}

} // namespace intents
