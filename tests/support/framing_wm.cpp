// A small window manager of the tests' own, for an X server of their own. It frames every window
// that asks to be mapped with a border of 4 pixels and a title strip of 24 (and says so in
// _NET_FRAME_EXTENTS), gives it the input focus, and places the frame as its --place says:
//
//   asked   where the window asked: its frame's outer corner at the asked place when the window
//           asks with north-west gravity, the window itself there with static gravity;
//   centre  at the centre of the screen, whatever the window asked, as desktops that centre
//           dialogs do;
//   late    the window first bare where it asked, framed at the centre a moment later (200 ms),
//           as a desktop that frames windows once they have settled.
//
// After the first placing every move the window asks for is honoured, by the window's gravity.
// It activates a window that asks to be activated (_NET_ACTIVE_WINDOW), and when the focused
// window goes away it leaves the focus nowhere: a program must give it back itself. It writes
// the frame's first place on each window as _TEST_WM_FIRST_PLACE (two cardinals), for the tests.
//
// Usage: framing_wm --place asked|centre|late
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int borderWidth = 4;
constexpr int titleHeight = 24;
constexpr int lateMilliseconds = 200;

enum class Place { Asked, Centre, Late };

// What is known of one managed window. frameX and frameY are the frame's outer corner on the
// screen, or the window's own corner while it is bare; width and height are the window's own,
// without the frame.
struct Client {
    xcb_window_t frame = XCB_WINDOW_NONE; // none while it is still bare (late placing)
    int frameX = 0;
    int frameY = 0;
    int width = 0;
    int height = 0;
    // Set for late placing only, and read only while the window has no frame.
    std::chrono::steady_clock::time_point frameAt{};
    int ownUnmaps = 0; // unmappings that the framing made, not the window
};

xcb_connection_t* x = nullptr;
xcb_screen_t* screen = nullptr;
Place place = Place::Asked;
std::map<xcb_window_t, Client> clients;

// Waits for the server's reply, so events may be read into xcb's queue meanwhile. An atom not yet
// known is created; a failed request gives XCB_ATOM_NONE.
xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

void setCardinals(xcb_window_t window, const char* name, std::vector<std::uint32_t> values)
{
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, atom(name), XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

// ICCCM: a window that states static gravity means its own corner, any other its frame's.
bool asksWithStaticGravity(xcb_window_t window)
{
    // The property is 18 words of 32 bits: the flags are word 0 and the gravity is word 17.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
    bool isStatic = false;
    // A window without the hints, or with a shorter property, counts as not static. The length
    // comes in bytes, hence 18 * 4.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 18 * 4) {
        const auto* hints = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The flag bit that says the gravity word was filled in; without it word 17 means nothing.
        const std::uint32_t winGravityGiven = 1u << 9;
        isStatic = (hints[0] & winGravityGiven) && hints[17] == XCB_GRAVITY_STATIC;
    }
    std::free(reply);
    return isStatic;
}

// Tells the window where it stands on the screen, as ICCCM asks after a move of its frame.
void tellPlace(xcb_window_t window, const Client& client)
{
    // Inside a frame the window's own x and y stay 4 and 24, so the event carries screen
    // coordinates instead: a frame at (100, 50) gives (104, 74). A bare window is told its corner
    // as it is.
    xcb_configure_notify_event_t event{};
    event.response_type = XCB_CONFIGURE_NOTIFY;
    event.event = window;
    event.window = window;
    event.x = static_cast<std::int16_t>(client.frameX + (client.frame ? borderWidth : 0));
    event.y = static_cast<std::int16_t>(client.frameY + (client.frame ? titleHeight : 0));
    event.width = static_cast<std::uint16_t>(client.width);
    event.height = static_cast<std::uint16_t>(client.height);
    xcb_send_event(x, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&event));
}

// XCB_INPUT_FOCUS_NONE is what the focus reverts to: when this window goes away or is unmapped, no
// other window gets it. The window must be viewable by now, or the server refuses the focus.
void focus(xcb_window_t window)
{
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_NONE, window, XCB_CURRENT_TIME);
    setCardinals(screen->root, "_NET_ACTIVE_WINDOW", {window});
}

// Needs the client's width and height filled in, and a window that has no frame yet.
void frame(xcb_window_t window, Client& client, int frameX, int frameY)
{
    client.frame = xcb_generate_id(x);
    client.frameX = frameX;
    client.frameY = frameY;
    // The values stand in the order of their mask bits, lowest first. Once the window is a child
    // of the frame, its requests to be mapped or configured are redirected by the frame's event
    // mask and no longer by the root's.
    const std::uint32_t values[] = {screen->black_pixel, 1,
                                    XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    // A window of 300 by 200 gets a frame of 308 by 228: a border on both sides, the title strip
    // above and one border below.
    xcb_create_window(x, XCB_COPY_FROM_PARENT, client.frame, screen->root, static_cast<std::int16_t>(frameX),
                      static_cast<std::int16_t>(frameY), static_cast<std::uint16_t>(client.width + 2 * borderWidth),
                      static_cast<std::uint16_t>(client.height + titleHeight + borderWidth), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    // The order is left, right, top, bottom.
    setCardinals(window, "_NET_FRAME_EXTENTS", {borderWidth, borderWidth, titleHeight, borderWidth});
    // Should this program end first, the server hands the window back to the root instead of
    // destroying it along with the frame.
    xcb_change_save_set(x, XCB_SET_MODE_INSERT, window);
    xcb_reparent_window(x, window, client.frame, borderWidth, titleHeight);
    xcb_map_window(x, client.frame);
    // With late placing this replaces the bare place that manage wrote.
    setCardinals(window, "_TEST_WM_FIRST_PLACE",
                 {static_cast<std::uint32_t>(frameX), static_cast<std::uint32_t>(frameY)});
    tellPlace(window, client);
}

std::pair<int, int> centred(const Client& client)
{
    // On a screen of 1280 by 1024, a window of 300 by 200 has its frame at (486, 398). The sums
    // are signed, so a window larger than the screen gets a negative corner.
    return {(screen->width_in_pixels - client.width - 2 * borderWidth) / 2,
            (screen->height_in_pixels - client.height - titleHeight - borderWidth) / 2};
}

void manage(xcb_window_t window)
{
    // No reply means that the window went away after asking to be mapped; nothing is kept of it.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
    if (!geometry)
        return;
    Client client;
    client.width = geometry->width;
    client.height = geometry->height;
    const bool isStatic = asksWithStaticGravity(window);
    const int bareX = geometry->x;
    const int bareY = geometry->y;
    std::free(geometry);
    // For a window at (100, 100), static gravity puts the frame at (96, 76), so that the window
    // itself stays put; otherwise the frame takes (100, 100) and the window moves to (104, 124).
    const int askedX = bareX - (isStatic ? borderWidth : 0);
    const int askedY = bareY - (isStatic ? titleHeight : 0);
    const std::uint32_t watch[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
    // Selected on the window itself, so that its unmapping and its end are reported with the
    // window as the event's own; the main loop goes by that.
    xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, watch);
    // A reference into a std::map stays good while other windows come and go.
    Client& kept = clients[window] = client;
    if (place == Place::Asked) {
        frame(window, kept, askedX, askedY);
    } else if (place == Place::Centre) {
        const auto [centreX, centreY] = centred(kept);
        frame(window, kept, centreX, centreY);
    } else {
        // There is no frame to allow for yet, so the place is taken without the shift for gravity.
        kept.frameX = bareX;
        kept.frameY = bareY;
        kept.frameAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(lateMilliseconds);
        setCardinals(window, "_TEST_WM_FIRST_PLACE",
                     {static_cast<std::uint32_t>(kept.frameX), static_cast<std::uint32_t>(kept.frameY)});
    }
    // The window is mapped after its framing, except when late: reparenting an unmapped window
    // makes no unmapping, so ownUnmaps stays 0. The focus comes last, as it needs a mapped window.
    xcb_map_window(x, window);
    focus(window);
}

// Runs on every pass of the main loop. Windows framed at once are skipped by their frame, so their
// unset frameAt does not matter.
void frameTheLateOnes()
{
    const auto now = std::chrono::steady_clock::now();
    for (auto& [window, client] : clients) {
        if (client.frame || client.frameAt > now)
            continue;
        const auto [centreX, centreY] = centred(client);
        ++client.ownUnmaps; // reparenting a mapped window unmaps and maps it again
        frame(window, client, centreX, centreY);
        // The unmapping within the reparenting took the focus away, so it is given again.
        focus(window);
    }
}

void configure(const xcb_configure_request_event_t& request)
{
    auto found = clients.find(request.window);
    if (found == clients.end()) {
        // A window not managed yet, as before its first mapping, gets what it asks for. The values
        // are packed in the order of the mask bits, with none for a field that was not asked: x
        // and height alone make two values.
        std::vector<std::uint32_t> values;
        for (std::uint16_t bit : {XCB_CONFIG_WINDOW_X, XCB_CONFIG_WINDOW_Y, XCB_CONFIG_WINDOW_WIDTH,
                                  XCB_CONFIG_WINDOW_HEIGHT}) {
            if (!(request.value_mask & bit))
                continue;
            values.push_back(bit == XCB_CONFIG_WINDOW_X ? static_cast<std::uint32_t>(request.x)
                             : bit == XCB_CONFIG_WINDOW_Y ? static_cast<std::uint32_t>(request.y)
                             : bit == XCB_CONFIG_WINDOW_WIDTH ? request.width : request.height);
        }
        // Border width and stacking are masked out, as no value was pushed for them.
        xcb_configure_window(x, request.window,
                             request.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                                   XCB_CONFIG_WINDOW_HEIGHT),
                             values.data());
        return;
    }
    Client& client = found->second;
    // Read anew for each request, since a program may change its hints between two moves.
    const bool isStatic = asksWithStaticGravity(request.window);
    const int left = client.frame ? borderWidth : 0;
    const int top = client.frame ? titleHeight : 0;
    // Only fields named in the mask are taken. The server fills the others from the present
    // geometry, where x and y are the place inside the frame, so taking them would send the frame
    // to (4, 24). Asked for x 100 with static gravity, a framed window gets frameX 96.
    if (request.value_mask & XCB_CONFIG_WINDOW_X)
        client.frameX = request.x - (isStatic ? left : 0);
    if (request.value_mask & XCB_CONFIG_WINDOW_Y)
        client.frameY = request.y - (isStatic ? top : 0);
    if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH)
        client.width = request.width;
    if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT)
        client.height = request.height;
    const std::uint32_t size[] = {static_cast<std::uint32_t>(client.width), static_cast<std::uint32_t>(client.height)};
    // The window gets only its size here; its place inside the frame never changes.
    xcb_configure_window(x, request.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    const std::uint32_t outer[] = {static_cast<std::uint32_t>(client.frameX), static_cast<std::uint32_t>(client.frameY),
                                   static_cast<std::uint32_t>(client.width + 2 * left),
                                   static_cast<std::uint32_t>(client.height + top + (client.frame ? borderWidth : 0))};
    if (client.frame) {
        xcb_configure_window(x, client.frame,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             outer);
    } else {
        // A bare window has its size already, and the mask makes the server take just the first
        // two values.
        xcb_configure_window(x, request.window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, outer);
    }
    // A move of the frame alone leaves the window's place in its parent as it was, so the window
    // would not hear of it otherwise.
    tellPlace(request.window, client);
}

void release(xcb_window_t window, bool destroyed)
{
    auto found = clients.find(window);
    // One end can be reported more than once, through the window and through its parent, and may
    // follow an unmapping that released the window already; the later calls find nothing here.
    if (found == clients.end())
        return;
    if (found->second.frame) {
        // The window must leave the frame before the frame is destroyed, as the server destroys
        // children with their parent. A window already destroyed has nothing to move.
        if (!destroyed)
            xcb_reparent_window(x, window, screen->root, static_cast<std::int16_t>(found->second.frameX),
                                static_cast<std::int16_t>(found->second.frameY));
        xcb_destroy_window(x, found->second.frame);
    }
    clients.erase(found);
}

void activate(const xcb_client_message_event_t& message)
{
    auto found = clients.find(message.window);
    if (found == clients.end())
        return;
    const std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    // Raising a framed window means raising its frame; within the frame it has no siblings to rise
    // above.
    xcb_configure_window(x, found->second.frame ? found->second.frame : message.window, XCB_CONFIG_WINDOW_STACK_MODE,
                         above);
    focus(message.window);
}

// Tells programs by the EWMH properties that a window manager runs and which hints it keeps to.
// The check window is never mapped.
void announce()
{
    const xcb_window_t check = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, check, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const char name[] = "framing test window manager";
    // One less than the array's size, to leave out the closing zero.
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, check, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                        sizeof name - 1, name);
    // The root names the check window and the check window names itself; a program compares the
    // two to tell a living manager from a property left behind.
    for (xcb_window_t window : {check, screen->root})
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32, 1,
                            &check);
    const xcb_atom_t supported[] = {atom("_NET_SUPPORTED"), atom("_NET_SUPPORTING_WM_CHECK"),
                                    atom("_NET_FRAME_EXTENTS"), atom("_NET_ACTIVE_WINDOW")};
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, screen->root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                        sizeof supported / sizeof supported[0], supported);
}

} // namespace

int main(int argc, char* argv[])
{
    // Any other form of the arguments leaves this empty, which matches no placing and ends in the
    // usage line with status 2.
    const std::string how = argc == 3 && std::string(argv[1]) == "--place" ? argv[2] : "";
    if (how == "asked")
        place = Place::Asked;
    else if (how == "centre")
        place = Place::Centre;
    else if (how == "late")
        place = Place::Late;
    else {
        std::fprintf(stderr, "usage: framing_wm --place asked|centre|late\n");
        return 2;
    }
    x = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the error is asked for.
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "framing_wm: no X display\n");
        return 1;
    }
    screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const std::uint32_t redirect[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    // Only one client at a time may redirect the root's children. The checked request brings the
    // refusal back here, before anything is announced.
    if (xcb_generic_error_t* error =
            xcb_request_check(x, xcb_change_window_attributes_checked(x, screen->root, XCB_CW_EVENT_MASK, redirect))) {
        std::free(error);
        std::fprintf(stderr, "framing_wm: another window manager runs\n");
        return 1;
    }
    const xcb_atom_t activeWindow = atom("_NET_ACTIVE_WINDOW");
    announce();
    // Requests wait in xcb's buffer until flushed; without this the announcement could stay there
    // during the first wait.
    xcb_flush(x);
    pollfd wait{xcb_get_file_descriptor(x), POLLIN, 0};
    for (;;) {
        // Takes every queued event before waiting, as some may have been read already while a
        // reply was awaited, and the socket would not signal those again.
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            // The high bit marks an event sent by a program, as client messages are; it is masked
            // off to find the type.
            switch (event->response_type & 0x7f) {
            case XCB_MAP_REQUEST:
                manage(reinterpret_cast<xcb_map_request_event_t*>(event)->window);
                break;
            case XCB_CONFIGURE_REQUEST:
                configure(*reinterpret_cast<xcb_configure_request_event_t*>(event));
                break;
            case XCB_UNMAP_NOTIFY: {
                const auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
                // The window's own unmapping, not the one its framing makes.
                auto found = clients.find(unmap->window);
                // The parent's event mask reports the same unmapping a second time, with the
                // parent as the event's window; only the window's own report counts, and none that
                // a program sent.
                if (unmap->event != unmap->window || found == clients.end() || (event->response_type & 0x80))
                    break;
                // Late framing raises the count to 1 and its unmapping brings it back to 0 here,
                // so the next one is the window's own and releases it.
                if (found->second.ownUnmaps > 0)
                    --found->second.ownUnmaps;
                else
                    release(unmap->window, false);
                break;
            }
            case XCB_DESTROY_NOTIFY:
                release(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window, true);
                break;
            case XCB_CLIENT_MESSAGE: {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == activeWindow)
                    activate(*message);
                break;
            }
            default:
                break;
            }
            // xcb allocates each event and leaves it to the caller to free.
            std::free(event);
        }
        // Comes after the events, so that a window whose end was among them is no longer there to
        // be framed.
        frameTheLateOnes();
        xcb_flush(x);
        if (xcb_connection_has_error(x))
            return 0;
        // The wait ends after 20 ms even with no event, so a late window is framed soon after its
        // time, and events queued during a reply do not lie long.
        poll(&wait, 1, 20);
    }
}
