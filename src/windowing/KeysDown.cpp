/*
 * Fetches the X server's key map over Qt's own connection and unpacks it into one bit per key
 * code; a failure at any step gives nullopt, which differs from an empty set.
 */
#include "KeysDown.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace windowing {

std::optional<std::bitset<256>> keysDown()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    if (!reply)
        return std::nullopt;
    std::bitset<256> down;
    // Eight codes to a byte, lowest bit first: code 38 is bit 6 of byte 4.
    for (std::size_t code = 0; code < 256; ++code)
        down[code] = (reply->keys[code / 8] >> (code % 8)) & 1;
    std::free(reply);
    return down;
}

} // namespace windowing
