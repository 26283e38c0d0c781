#pragma once

#include "windowing/KeysDown.h"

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
// it to a control. X repeats a held key as a release and a press sent together, which the
// toolkit flags only when it sees both at once. So a release is a repeat's when the toolkit
// flags it so or when the X server still has its key down; a press is a repeat when the
// toolkit flags it so, when its key is still down, or (without an X server to ask, as in
// tests) when it comes right after its key's release before the program has waited for
// anything new: a hand that lets a key go and presses it again is slower than one wait.
//
// A window under a box gets no key events from the toolkit, its releases neither: the X
// server's own releases are watched for all windows, so that a key let go while a box blocks
// the window is let go here too. Keys let go in another program's window are forgotten when
// the program is active again.
//
// Made with the application object, which it watches (app::Application).
class HeldKeys : public QObject {
    Q_OBJECT

public:
    explicit HeldKeys(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Hold { AwaitingPress, Pressed };

    bool isRepeat(const QKeyEvent& press, bool shortcutQuestion);
    bool isRepeatRelease(const QKeyEvent& release) const;
    void released(const QKeyEvent& release);
    void letGo(quint64 code);
    // Whether the X server could tell which keys are down.
    bool forgetKeysLetGoUnseen();

    // The keys down: a press first comes as a shortcut's question, then as the press itself.
    QHash<quint64, Hold> held_;
    // The keyboard's keys let go since the program last waited for new input.
    QSet<quint64> justReleased_;
    windowing::KeyReleases releases_;
};

} // namespace intents
