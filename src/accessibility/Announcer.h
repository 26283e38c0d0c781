#pragma once

#include <QString>
#include <QWidget>

namespace accessibility {

// Says a short message to assistive technology without putting anything on the screen,
// so that a screen reader speaks what happened without being asked. Where the toolkit
// has announcements, it sends one; elsewhere the announcer is a notification that has
// no size and draws nothing, which comes into view and goes again: screen readers speak
// a notification as it comes. Costs nothing while no assistive technology listens.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& message);
    // The last message, which a notification is named by.
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace accessibility
