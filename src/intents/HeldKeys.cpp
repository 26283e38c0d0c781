#include "HeldKeys.h"

#include "windowing/KeysDown.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace intents {

namespace {

// A key as the keyboard knows it: the same physical key whatever the modifiers say.
quint64 keyOf(const QKeyEvent& event)
{
    if (event.nativeScanCode() != 0)
        return event.nativeScanCode();
    return (quint64{1} << 32) | static_cast<quint32>(event.key());
}

} // namespace

HeldKeys::HeldKeys(QObject* parent)
    : QObject(parent), releases_([this](unsigned code) { letGo(code); })
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { justReleased_.clear(); });
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ApplicationActivate) {
        // Keys let go in another program's window are never told here: the keyboard tells
        // which are still down, and without an X server to ask, none is taken as held.
        if (!forgetKeysLetGoUnseen())
            held_.clear();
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
        if (isRepeat(*static_cast<QKeyEvent*>(event), true)) {
            event->accept(); // no shortcut takes it; the press itself is kept out below
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (isRepeat(*static_cast<QKeyEvent*>(event), false))
            return true;
        break;
    case QEvent::KeyRelease: {
        const auto& release = *static_cast<QKeyEvent*>(event);
        if (isRepeatRelease(release))
            return true;
        released(release);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool HeldKeys::isRepeat(const QKeyEvent& press, bool shortcutQuestion)
{
    const quint64 key = keyOf(press);
    if (press.isAutoRepeat()) {
        held_.insert(key, Hold::Pressed);
        return true;
    }
    if (const auto hold = held_.constFind(key); hold != held_.cend()) {
        // The press its shortcut's question announced passes; any other is a repeat.
        if (!shortcutQuestion && hold.value() == Hold::AwaitingPress) {
            held_.insert(key, Hold::Pressed);
            return false;
        }
        return true;
    }
    // Synthetic presses have no scan code, and may follow their release at once.
    if (press.nativeScanCode() != 0 && justReleased_.contains(key)) {
        held_.insert(key, Hold::Pressed);
        return true;
    }
    held_.insert(key, shortcutQuestion ? Hold::AwaitingPress : Hold::Pressed);
    return false;
}

bool HeldKeys::isRepeatRelease(const QKeyEvent& release) const
{
    if (release.isAutoRepeat())
        return true;
    // X's repeat lets go of a key that is still down on the keyboard: the X server tells.
    const quint32 code = release.nativeScanCode();
    const auto down = windowing::keysDown();
    return down && code < down->size() && down->test(code);
}

bool HeldKeys::forgetKeysLetGoUnseen()
{
    const auto down = windowing::keysDown();
    if (!down)
        return false;
    held_.removeIf([&down](const auto& hold) { return hold.key() < down->size() && !down->test(hold.key()); });
    return true;
}

void HeldKeys::released(const QKeyEvent& release)
{
    if (release.nativeScanCode() != 0)
        letGo(release.nativeScanCode());
    else
        held_.remove(keyOf(release));
}

void HeldKeys::letGo(quint64 code)
{
    held_.remove(code);
    // The X server tells a repeat's release from a real one; without it, the press that
    // comes with a release before the program waits again is taken for X's repeat.
    if (!windowing::keysDownKnown())
        justReleased_.insert(code);
}

} // namespace intents
