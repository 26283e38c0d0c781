#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace reporting {

// The text the error box shows for an error message: a full stop is added when
// the message's last byte sorts after "." in byte order.
QString errorBoxText(const QString& message);

// The message for an error: the program's own errors carry theirs; an allocation
// failure is "Out of memory"; anything else gets a short plain sentence, never a
// library's own text.
QString messageOf(const std::exception_ptr& error) noexcept;

// Shows the error box: modal, the application title as caption, a stop icon and "OK".
// While the result box is up, or a box is going, it waits until that box is gone, so
// that one box at a time is up. Never throws: while another error box is up, or when no
// box can be made (no memory left), the message goes to standard error instead.
void showErrorBox(const QString& message) noexcept;

// Reports an error that escaped an event. Where the event was a paint the box comes
// up once the event has been handled, never from inside it; otherwise at once.
void reportError(const std::exception_ptr& error, bool afterTheEvent) noexcept;

// The one boundary around the program's code: runs a step; an error escaping it ends
// the step and is reported, at once or, after a paint, once the event is over.
// Returns whether the step succeeded. Every event, click and drawing goes through here.
template <typename Step>
bool runReporting(Step&& step, bool afterTheEvent) noexcept
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (...) {
        reportError(std::current_exception(), afterTheEvent);
        return false;
    }
}

// Runs a step outside any event (building the window) as an event runs: an error
// it raises ends the step and is reported. Returns whether it succeeded.
bool guarded(const std::function<void()>& step);

// Like guarded, and where the step fails, once its error is told, takes it once more with the
// room kept back for errors given up (held again afterwards, if memory allows). For the steps
// without which there is no game: building the window and showing it.
bool guardedWithOneRetry(const std::function<void()>& step);

// Like guarded, for a step inside a paint: the error box comes up after the paint.
bool reportAfterwards(const std::function<void()>& step);

} // namespace reporting
