#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>

#include <bitset>
#include <functional>

namespace windowing {

// What the X server reports of the keyboard, in the order it sends it, for every one of the
// program's windows: also one that a box blocks, whose key events the toolkit drops unseen.
// Nothing is asked of the server while its reports are read: a report says how the keyboard
// stood when it was sent, where an answer to a question says how it stands later. On
// Windows, the toolkit's own key events tell it all, and nothing is reported here
// (KeyboardReports_unix.cpp, KeyboardReports_win.cpp).
class KeyboardReports : public QAbstractNativeEventFilter {
public:
    struct Listener {
        std::function<void(unsigned code, quint32 time)> pressed;
        std::function<void(unsigned code, quint32 time)> released;
        // The keys down as one of the program's windows took the focus (keys let go or
        // pressed meanwhile in another program's window are reported nowhere else).
        std::function<void(const std::bitset<256>& down)> keysDown;
    };

    explicit KeyboardReports(Listener listener);
    ~KeyboardReports() override;
    KeyboardReports(const KeyboardReports&) = delete;
    KeyboardReports& operator=(const KeyboardReports&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Whether the system repeats a held key by presses alone, with no release between them,
    // for this program; on X asked for at the start. Otherwise the X server sends a release
    // and a press stamped with one time for each repeat.
    bool repeatsByPressesAlone() const { return pressesAlone_; }

    // Asks the X server to report the keys down whenever the window takes the focus.
    static void reportKeysDownOnFocus(const QWindow& window);

private:
    Listener listener_;
    bool pressesAlone_ = false;
};

} // namespace windowing
