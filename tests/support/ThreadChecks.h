#pragma once

// What ThreadSanitizer is told in the test programs built for it (./check --sanitize=thread),
// built into them so that they run alike from ./check and from a plain ctest.
#if defined(__SANITIZE_THREAD__)

// Qt is not built for ThreadSanitizer: its event queue takes a lock the checker never sees,
// so an event it allocates on one thread and copies and frees on another would read as a
// race. What Qt's own code (and GLib's, under each Qt thread's event loop) allocates, copies
// and frees is left out, and so is the read of an event's type, which the application object
// makes as every event comes in. Each hand-over of the program's own work to a lane, and of
// its end back, passes an atomic counter the checker sees (src/pictures/PictureLanes.cpp), so
// nothing of the program is left out.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Test.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "race:QEvent::type\n";
}

// The picture tests run djpeg and cjpeg, which forks while the lanes' threads exist.
extern "C" const char* __tsan_default_options()
{
    return "die_after_fork=0";
}

#endif
