/*
 * Asks the X server which keys are down, over Qt's own connection, and uses the answer to sift key
 * releases. The filter sees native events before Qt handles them, queries the keyboard afresh at
 * each release, and calls back unless that key still reads as down.
 */
#include "KeysDown.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace windowing {

namespace {

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

bool keysDownKnown()
{
    return x11Connection() != nullptr;
}

std::optional<std::bitset<256>> keysDown()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    // Waits for the server's answer; the reply is malloc'ed by xcb and must be freed here.
    xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    if (!reply)
        return std::nullopt;
    std::bitset<256> down;
    // One bit per key code, lowest bit first: code 38 is bit 6 of byte 4.
    for (std::size_t code = 0; code < 256; ++code)
        down[code] = (reply->keys[code / 8] >> (code % 8)) & 1;
    std::free(reply);
    return down;
}

KeyReleases::KeyReleases(std::function<void(unsigned code)> released) : released_(std::move(released))
{
    // The application object must already exist.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

KeyReleases::~KeyReleases()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool KeyReleases::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off.
    if ((event->response_type & 0x7f) != XCB_KEY_RELEASE)
        return false;
    const unsigned code = static_cast<const xcb_key_release_event_t*>(message)->detail;
    // X repeats a held key as a release and a press: the key is still down.
    const auto down = keysDown();
    // With no answer from the server, the release is told rather than lost.
    if (!down || !down->test(code))
        released_(code);
    return false; // the toolkit handles the event as ever
}

} // namespace windowing
