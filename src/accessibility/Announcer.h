#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

namespace accessibility {

// Says a short message to assistive technology without putting anything on the screen,
// so that a screen reader speaks what happened without being asked. Where the toolkit
// has announcements, it sends one; elsewhere the announcer is a notification that has
// no size and draws nothing, which comes into view and goes again: screen readers speak
// a notification as it comes. It sends nothing while no assistive technology listens.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& message);
    // The last message, which a notification is named by.
    const QString& message() const { return message_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void say();

    QString message_;
    bool pending_ = false;
    QTimer fallback_; // a child: the wait for the window, seen from outside
};

} // namespace accessibility
