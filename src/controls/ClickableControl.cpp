#include "ClickableControl.h"

#include "reporting/ErrorBox.h"

#include <QMouseEvent>
#include <QShortcut>

namespace controls {

namespace {
ClickableControl::VisibilityObserver visibilityObserver = nullptr;
} // namespace

void ClickableControl::observeVisibility(VisibilityObserver observer)
{
    visibilityObserver = observer;
}

ClickableControl::ClickableControl(QWidget* parent, bool doubleClickPresses)
    : QWidget(parent), doubleClickPresses_(doubleClickPresses)
{
    // As every widget starts: it never takes the keyboard's focus, which the window keeps.
}

void ClickableControl::press(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    underMouse_ = true;
    update();
}

void ClickableControl::mousePressEvent(QMouseEvent* event)
{
    press(event);
}

void ClickableControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (doubleClickPresses_)
        press(event);
}

void ClickableControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != underMouse_) {
        underMouse_ = inside;
        update();
    }
}

void ClickableControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    update();
    if (!rect().contains(event->position().toPoint()))
        return;
    click();
}

void ClickableControl::click()
{
    // Whether the game takes the click is the gate's to say, behind the handler: before the
    // first game is laid, while the covers are still disabled, it takes no pick by any path.
    // The click enters the program's code here. An error it raises is reported here,
    // before it could unwind through the toolkit's own event delivery, which is not
    // written for that (it would leak the event and skip its bookkeeping).
    reporting::guarded([this] { emit clicked(); });
}

void ClickableControl::setClickKeys(const QList<QKeySequence>& keys)
{
    qDeleteAll(shortcuts_);
    shortcuts_.clear();
    for (const QKeySequence& key : keys) {
        // In the window's context, as a shortcut starts: a modal box blocks the window, and
        // with it the keys.
        auto* shortcut = new QShortcut(key, this);
        shortcut->setAutoRepeat(false);
        // Whether the click is taken now is the gate's to say, behind the handler.
        connect(shortcut, &QShortcut::activated, this, &ClickableControl::click);
        shortcuts_.append(shortcut);
    }
}

QString ClickableControl::clickKeyName() const
{
    if (shortcuts_.isEmpty())
        return {};
    return shortcuts_.first()->key().toString(QKeySequence::NativeText);
}

void ClickableControl::changeEvent(QEvent* event)
{
    // A control that is disabled while held down forgets the press.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        pressed_ = false;
    QWidget::changeEvent(event);
}

void ClickableControl::hideEvent(QHideEvent* event)
{
    pressed_ = false;
    QWidget::hideEvent(event);
    if (visibilityObserver)
        visibilityObserver(this);
}

void ClickableControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (visibilityObserver)
        visibilityObserver(this);
}

} // namespace controls
