// Prints how long the game takes from process start to its first painted frame,
// against the minimal Qt window, both started over and over, interleaved, in the
// X server of $DISPLAY. A frame counts as painted when the window shows its cream
// at an inner point; before that it shows the server's black.
//   bench_startup GAME GAME_FOLDER REFERENCE [RUNS]
#include "Figures.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The colour of the window's first frame at (2, 2): cream, as BGRX bytes of a 24-bit visual.
bool isCream(const std::uint8_t* bgrx)
{
    return bgrx[2] == 255 && bgrx[1] == 251 && bgrx[0] == 240;
}

pid_t start(const std::string& program, const std::string& folder)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0x1 /* O_WRONLY */, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0x1, 0);
    std::string argument0 = program;
    char* argv[] = {argument0.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
        std::perror(program.c_str());
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Seconds from spawning the program to its first cream frame.
double timeToFirstFrame(xcb_connection_t* x, const std::string& program, const std::string& folder)
{
    const auto begin = Clock::now();
    const pid_t pid = start(program, folder);
    xcb_window_t window = XCB_NONE;
    double seconds = -1;
    while (seconds < 0) {
        if (Clock::now() - begin > std::chrono::seconds(20)) {
            std::fprintf(stderr, "%s: no frame within 20 s\n", program.c_str());
            std::exit(1);
        }
        if (window == XCB_NONE) {
            Reply<xcb_generic_event_t> event(xcb_wait_for_event(x), &std::free);
            if (event && (event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
                if (!map->override_redirect)
                    window = map->window;
            }
            continue;
        }
        Reply<xcb_get_image_reply_t> image(
            xcb_get_image_reply(x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 2, 2, 1, 1, ~0u), nullptr), &std::free);
        if (image && xcb_get_image_data_length(image.get()) >= 3 && isCream(xcb_get_image_data(image.get())))
            seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        else
            usleep(200);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // Drop what the closing window left in the queue.
    while (Reply<xcb_generic_event_t>(xcb_poll_for_event(x), &std::free)) {
    }
    return seconds;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_startup GAME GAME_FOLDER REFERENCE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 4 ? std::atoi(argv[4]) : 9;
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot reach the X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::vector<double> ours, reference;
    timeToFirstFrame(x, argv[1], argv[2]); // warm the file cache for both
    timeToFirstFrame(x, argv[3], argv[2]);
    for (int i = 0; i < runs; ++i) {
        ours.push_back(timeToFirstFrame(x, argv[1], argv[2]));
        reference.push_back(timeToFirstFrame(x, argv[3], argv[2]));
    }
    report("startup", ours, reference);
    xcb_disconnect(x);
    return 0;
}
