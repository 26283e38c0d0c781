#pragma once

#include <QString>

#include <functional>

namespace platform {

// The text the error box shows for an error message: a full stop is added when
// the message's last byte sorts after "." in byte order.
QString errorBoxText(const QString& message);

// Shows the error box: modal, the application title as caption, a stop icon and "OK".
void showErrorBox(const QString& message);

// Runs one step of the program's code as an event handler does: an error it
// raises ends the step and is shown in the error box. Returns whether it succeeded.
bool guarded(const std::function<void()>& step);

// Like guarded, but the error box comes up after the current event (a paint, say)
// has been handled, never from inside it.
bool reportAfterwards(const std::function<void()>& step);

} // namespace platform
