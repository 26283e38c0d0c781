#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

class QKeyEvent;

namespace intents {

// Keeps a key held down to one press, for the whole application: the keyboard's repeats
// of a held key, flagged or not, never reach a control, a shortcut or a box. So a held
// door key makes one pick, and a box that comes up while a key is held takes only a
// fresh press of it.
//
// Each key event is looked at once, as it reaches its window, before the window hands
// it to a control. A press is a repeat when the toolkit flags it so, when its key is
// still down, or when it comes right after its key's release, before the program has
// waited for anything new: X repeats a held key as a release and a press sent together,
// which the toolkit flags only when it sees both at once. A hand that lets a key go and
// presses it again is always slower than one wait.
class HeldKeys : public QObject {
    Q_OBJECT

public:
    explicit HeldKeys(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Hold { AwaitingPress, Pressed };

    bool isRepeat(const QKeyEvent& press, bool shortcutQuestion);
    void released(const QKeyEvent& release);

    // The keys down: a press first comes as a shortcut's question, then as the press itself.
    QHash<quint64, Hold> held_;
    // The keyboard's keys let go since the program last waited for new input.
    QSet<quint64> justReleased_;
};

} // namespace intents
