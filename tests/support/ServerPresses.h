#pragma once

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <xcb/xcb.h>

// Counts the key presses the X server sends, repeats among them, before the program sees them.
class ServerPresses : public QAbstractNativeEventFilter {
public:
    ServerPresses() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~ServerPresses() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    ServerPresses(const ServerPresses&) = delete;
    ServerPresses& operator=(const ServerPresses&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t" && (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
            ++count;
        return false;
    }

    int count = 0;
};
