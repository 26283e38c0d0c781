#include "KeyboardReports.h"

#include "X11Connection.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
// The keyboard extension's header names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <memory>

namespace windowing {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// Asks the X server, through its keyboard extension, to send a held key's repeats as
// presses alone for this program ("detectable auto-repeat"); whether it will.
bool askForRepeatsByPressesAlone(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!extension || !extension->present)
        return false;
    // The toolkit has already taken the extension into use on this connection.
    constexpr uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const std::unique_ptr<xcb_xkb_per_client_flags_reply_t, FreeReply> reply(xcb_xkb_per_client_flags_reply(
        connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
    return reply && (reply->value & flag) != 0;
}

} // namespace

KeyboardReports::KeyboardReports(Listener listener) : listener_(std::move(listener))
{
    if (xcb_connection_t* connection = x11Connection())
        pressesAlone_ = askForRepeatsByPressesAlone(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

KeyboardReports::~KeyboardReports()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void KeyboardReports::reportKeysDownOnFocus(const QWindow& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::unique_ptr<xcb_get_window_attributes_reply_t, FreeReply> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
    if (!attributes || (attributes->your_event_mask & XCB_EVENT_MASK_KEYMAP_STATE))
        return;
    // The events the toolkit asked for, and the keys down after each focus change.
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_KEYMAP_STATE;
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

bool KeyboardReports::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_KEY_PRESS: {
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        listener_.pressed(press->detail, press->time);
        break;
    }
    case XCB_KEY_RELEASE: {
        auto* release = static_cast<xcb_key_release_event_t*>(message);
        listener_.released(release->detail, release->time);
        // The toolkit takes a release followed by a press of the same key and time for a
        // repeat, and flags the press so (Qt 6.4), and its shortcuts then let that press go
        // by. Where the server repeats by presses alone, that pair is two quick taps: the
        // release is handed on a millisecond earlier, so that the next press is taken.
        if (pressesAlone_)
            --release->time;
        break;
    }
    case XCB_KEYMAP_NOTIFY: {
        // Bits for the key codes 8 to 255: the first eight codes are never keys.
        const auto* keymap = static_cast<const xcb_keymap_notify_event_t*>(message);
        std::bitset<256> down;
        for (std::size_t code = 8; code < 256; ++code)
            down[code] = (keymap->keys[code / 8 - 1] >> (code % 8)) & 1;
        listener_.keysDown(down);
        break;
    }
    default:
        break;
    }
    return false; // the toolkit handles the event as ever
}

} // namespace windowing
