#pragma once

#include "windowing/KeysDown.h"

#include <QHash>
#include <QObject>
#include <QSet>

class QKeyEvent;

namespace intents {

// Keeps a key held down to one press, for the whole application: the keyboard's repeats
// of a held key, flagged or not, never reach a control, a shortcut or a box. How a repeat
// is told from a press is in docs/accessibility.md ("A key held down is one press").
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
