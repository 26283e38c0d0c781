#include "KeyboardReports.h"

namespace windowing {

// Windows flags each repeat of a held key in the key's own message (its previous state:
// down), and the toolkit hands that flag on as the press's repeat flag; a release comes only
// when the key goes up. So there is nothing to report beside the toolkit's own key events.
KeyboardReports::KeyboardReports(Listener listener) : listener_(std::move(listener)), pressesAlone_(true) {}

KeyboardReports::~KeyboardReports() = default;

bool KeyboardReports::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}

void KeyboardReports::reportKeysDownOnFocus(const QWindow&) {}

} // namespace windowing
