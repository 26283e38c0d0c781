#pragma once

#include <QApplication>

namespace app {

// The application object. Every event enters the program's code through notify:
// an error escaping any handler, paint or timer is caught there, shown in the error
// box, and the event loop goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// First of all, before any thread starts: every thread allocates from one memory arena.
// The GNU C library would give each new thread an arena of its own, reserving 64 MB of
// address space for it; under a limit on address space, that reservation alone leaves too
// little for the fonts, inside toolkit code where running out ends the program. Windows has
// one heap for the process already. (Application_unix.cpp, Application_win.cpp)
void allocateFromOneArena();

// Before the application object exists: in a Wayland session that also offers X,
// and unless the user chose a platform, use X, where windows may place themselves.
// Nothing on Windows.
void preferX11OnWayland();

// Before the application object exists: Qt's own high-dpi scaling off, so that
// places and sizes are screen pixels.
void turnOffToolkitScaling();

// The application-wide look and services: the classic style and colours, the
// font substitutions, the icon, the title and the version, the player's language.
void setUpApplication();

} // namespace app
