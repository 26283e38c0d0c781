#pragma once

#include <QHash>
#include <QObject>

class QKeyEvent;

namespace intents {

// Keeps a key held down to one press, for the whole application: the keyboard's repeats
// of a held key, flagged or not, never reach a control, a shortcut or a box. So a held
// door key makes one pick, and a box that comes up while a key is held takes only a
// fresh press of it.
class HeldKeys : public QObject {
    Q_OBJECT

public:
    explicit HeldKeys(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isRepeat(const QKeyEvent& press);
    void released(const QKeyEvent& release);

    // The keys held down, by key, with the time of the press that started each hold.
    QHash<quint64, quint64> held_;
    // When each key was last let go: X repeats a held key as a release and a press
    // stamped alike, which the toolkit flags only when it sees both at once.
    QHash<quint64, quint64> lastRelease_;
};

} // namespace intents
