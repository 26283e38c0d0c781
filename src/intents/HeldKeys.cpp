#include "HeldKeys.h"

#include <QEvent>
#include <QKeyEvent>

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

HeldKeys::HeldKeys(QObject* parent) : QObject(parent) {}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event)
{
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
        if (release.isAutoRepeat())
            return true;
        released(release);
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Keys let go in another program's window are never told here.
        held_.clear();
        lastRelease_.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool HeldKeys::isRepeat(const QKeyEvent& press)
{
    if (press.isAutoRepeat())
        return true;
    const quint64 key = keyOf(press);
    const quint64 time = press.timestamp();
    // One press comes twice, as the shortcut's question and as the press: alike in time.
    if (const auto hold = held_.constFind(key); hold != held_.cend())
        return hold.value() != time;
    // Only the keyboard's own events are stamped to tell a repeat by: a synthetic press
    // has no scan code, and two of them may well share a millisecond.
    if (press.nativeScanCode() != 0 && time != 0 && lastRelease_.value(key, 0) == time) {
        held_.insert(key, time - 1); // held all along: its next presses are repeats too
        return true;
    }
    held_.insert(key, time);
    return false;
}

void HeldKeys::released(const QKeyEvent& release)
{
    const quint64 key = keyOf(release);
    held_.remove(key);
    lastRelease_.insert(key, release.timestamp());
}

} // namespace intents
