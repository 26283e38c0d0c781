#pragma once

#include <bitset>
#include <optional>

namespace windowing {

// The keys held down on the keyboard now, by X key code, as the X server tells it; none
// where the program does not run on X.
std::optional<std::bitset<256>> keysDown();

// Whether the X server can be asked which keys are down (keysDown), without asking it.
bool keysDownKnown();

} // namespace windowing

#include <QAbstractNativeEventFilter>

#include <functional>

namespace windowing {

// Tells of every key the X server lets go, by key code, whichever of the program's windows
// it was meant for: also one that a box blocks, whose key events the toolkit drops unseen.
// A release that only repeats a key still down is not told.
class KeyReleases : public QAbstractNativeEventFilter {
public:
    explicit KeyReleases(std::function<void(unsigned code)> released);
    ~KeyReleases() override;
    KeyReleases(const KeyReleases&) = delete;
    KeyReleases& operator=(const KeyReleases&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void(unsigned code)> released_;
};

} // namespace windowing
