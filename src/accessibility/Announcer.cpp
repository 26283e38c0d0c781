#include "Announcer.h"

#include <QAccessible>
#include <QEvent>

namespace accessibility {

namespace {

// How long a message waits for its window to become active before it is said all the same.
constexpr int activationWait = 1000;

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent), fallback_(this)
{
    // Where it comes into view for an instant, it is never drawn and takes no input: no
    // event is handled between its coming and going.
    setGeometry(0, 0, 0, 0);
    hide();
    fallback_.setSingleShot(true);
    fallback_.setInterval(activationWait);
    connect(&fallback_, &QTimer::timeout, this, &Announcer::say);
    window()->installEventFilter(this);
}

void Announcer::announce(const QString& message)
{
    if (!QAccessible::isActive())
        return;
    message_ = message;
    // A screen reader tells of a window that becomes active, cutting short what it was
    // saying: a message for a window about to be active again (a box just went) waits.
    if (window()->isActiveWindow()) {
        say();
        return;
    }
    pending_ = true;
    fallback_.start();
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    if (pending_ && event->type() == QEvent::WindowActivate)
        say();
    return QWidget::eventFilter(watched, event);
}

void Announcer::say()
{
    pending_ = false;
    fallback_.stop();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(parentWidget(), message_); // polite, as made
    QAccessible::updateAccessibility(&announcement);
#else
    // Shown and hidden at once: the screen reader hears it come, and nothing stays to review.
    show();
    hide();
#endif
}

} // namespace accessibility
