#pragma once

// A keyboard as X delivers it: each key with its scan code and a time, the shortcut asked
// first, then the key event. A held key repeats flagged as a repeat, as X's presses alone
// (the X server's repeats for a program that asked for them so), or as a release and a press
// stamped alike (the X server's repeats otherwise), which the toolkit may leave unflagged.
// Each press and release is first shown to the program's native event filters as the X
// event it comes from, since X reports it also where the toolkit then drops it (a window
// under a box); so is the report of the keys down that follows a change of focus.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <xcb/xcb.h>

class Keyboard {
public:
    struct Key {
        Qt::Key key;
        quint32 scanCode; // X's key code
        QString text;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };

    static Key digit(int n, bool keypad = false)
    {
        static const quint32 mainRow[] = {10, 11, 12};
        static const quint32 keypadRow[] = {87, 88, 89};
        return {static_cast<Qt::Key>(Qt::Key_1 + n - 1), keypad ? keypadRow[n - 1] : mainRow[n - 1], QString::number(n),
                keypad ? Qt::KeypadModifier : Qt::NoModifier};
    }
    static Key letterE() { return {Qt::Key_E, 26, QStringLiteral("e")}; }
    static Key enter() { return {Qt::Key_Return, 36, QStringLiteral("\r")}; }
    static Key space() { return {Qt::Key_Space, 65, QStringLiteral(" ")}; }
    static Key escape() { return {Qt::Key_Escape, 9, QStringLiteral("\x1b")}; }

    // A fresh press. A hand that lets a key go and presses it again is slower than the
    // program's wait for new input: the program waits once before the key comes again.
    void press(QWindow* window, const Key& key)
    {
        waitOnce();
        send(window, QEvent::KeyPress, key, false, tick());
    }
    void release(QWindow* window, const Key& key) { send(window, QEvent::KeyRelease, key, false, tick()); }
    // One repeat of a held key.
    void repeat(QWindow* window, const Key& key, bool flagged)
    {
        const ulong time = tick();
        if (flagged) {
            send(window, QEvent::KeyPress, key, true, time);
        } else {
            send(window, QEvent::KeyRelease, key, false, time);
            send(window, QEvent::KeyPress, key, false, time);
        }
    }

    // A repeat as X's keyboard extension sends it: a press alone, unflagged.
    void repeatPressOnly(QWindow* window, const Key& key) { send(window, QEvent::KeyPress, key, false, tick()); }
    // A repeat as the toolkit tells it when it sees X's release and press together: both flagged.
    void repeatFlaggedPair(QWindow* window, const Key& key)
    {
        const ulong time = tick();
        send(window, QEvent::KeyRelease, key, true, time);
        send(window, QEvent::KeyPress, key, true, time);
    }
    // A press with no scan code, as a tool that makes up key events sends it, with no wait.
    void syntheticPress(QWindow* window, const Key& key)
    {
        send(window, QEvent::KeyPress, Key{key.key, 0, key.text, key.modifiers}, false, tick());
    }
    void syntheticRelease(QWindow* window, const Key& key)
    {
        send(window, QEvent::KeyRelease, Key{key.key, 0, key.text, key.modifiers}, false, tick());
    }
    // The window system tells that another window (or none of the program's) has the focus.
    static void focusWindowChanged(QWindow* window, std::initializer_list<quint32> keysDown = {})
    {
        if (window)
            reportKeysDown(keysDown); // the keys down as the window takes the focus, none unless given
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
        QWindowSystemInterface::handleFocusWindowChanged(window, Qt::ActiveWindowFocusReason);
#else
        QWindowSystemInterface::handleWindowActivated(window, Qt::ActiveWindowFocusReason);
#endif
    }

    // Waits for new input once, as a hand is slower than that between a release and a press.
    static void waitOnce()
    {
        QEventLoop wait;
        QTimer::singleShot(0, &wait, &QEventLoop::quit);
        wait.exec();
    }

private:
    // The X server's clock, which runs on from one keyboard to the next.
    static ulong tick() { return time_ += 7; }

    static void send(QWindow* window, QEvent::Type type, const Key& key, bool autoRepeat, ulong time)
    {
        if (!window)
            return;
        if (key.scanCode != 0)
            tellNativeFilters(type, key, time);
        QWindowSystemInterface::handleExtendedKeyEvent(window, time, type, key.key, key.modifiers, key.scanCode, 0, 0,
                                                       key.text, autoRepeat);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    static void tellNativeFilters(QEvent::Type type, const Key& key, ulong time)
    {
        xcb_key_press_event_t event{}; // a release has the same fields
        event.response_type = type == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        event.detail = static_cast<xcb_keycode_t>(key.scanCode);
        event.time = static_cast<xcb_timestamp_t>(time);
        filterNative(&event);
    }

    // The X server's report of the keys down, by key code, after a change of focus.
    static void reportKeysDown(std::initializer_list<quint32> codes)
    {
        xcb_keymap_notify_event_t keymap{};
        keymap.response_type = XCB_KEYMAP_NOTIFY;
        for (const quint32 code : codes)
            keymap.keys[code / 8 - 1] |= static_cast<uint8_t>(1u << (code % 8));
        filterNative(&keymap);
    }

    static void filterNative(void* event)
    {
        qintptr result = 0;
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), event, &result);
    }

    static inline ulong time_ = 1000;
};
