#pragma once

#include "KeyHolds.h"
#include "windowing/KeyboardReports.h"

#include <QObject>

class QKeyEvent;

namespace intents {

// Keeps a key held down to one press, for the whole application: the keyboard's repeats
// of a held key, flagged or not, never reach a control, a shortcut or a box, and every fresh
// press does. How a repeat is told from a press is in docs/accessibility.md ("A key held
// down is one press"). Made with the application object, which it watches (app::Application).
class HeldKeys : public QObject {
    Q_OBJECT

public:
    explicit HeldKeys(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isRepeat(const QKeyEvent& press);

    // The keys the X server reports, by key code: the truth wherever there is one.
    KeyHolds reported_{true};
    // Keys nobody reports (no X server, or a key event made up with no key code), kept from
    // the toolkit's own key events.
    KeyHolds seen_{false};
    windowing::KeyboardReports reports_;
};

} // namespace intents
