#include "Visibility.h"

#include "AtspiObjects.h"
#include "controls/ClickableControl.h"
#include "controls/Form.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QEvent>
#include <QWidget>

namespace accessibility {

using namespace controls;

namespace {

// Tells AT-SPI clients that the widget's "visible" state changed with its "showing". The
// toolkit's bridge tells only "showing" when a control is shown or hidden, though it
// reports the two together; a client keeps what it was told, so a control it once read
// hidden stayed invisible to it after it came back (a screen reader's flat review left
// out a door cover shown again and an opened door's picture). The event goes out on the
// bridge's own connection to the accessibility bus, as the bridge sends its own.
void tellVisibleChanged(QWidget* widget, bool visible)
{
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(atspiPathOf(iface), QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("StateChanged"));
    // The event's last part names the application: its bus name and its root's path.
    signal << QStringLiteral("visible") << (visible ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(QVariant(0)))
           << atspiReference(bus, atspiRoot);
    bus.send(signal);
}

// Whenever one of the window's controls is shown or hidden, "visible" goes with "showing".
class VisibilityTeller : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShowToParent && type != QEvent::HideToParent)
            return QObject::eventFilter(watched, event);
        // Nothing is told before the window shows: asking whether assistive technology
        // listens sets up the toolkit's bridge, which a window being built must not wait for.
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* form = widget && !widget->isWindow() ? qobject_cast<Form*>(widget->parentWidget()) : nullptr;
        if (form && form->isVisible() && QAccessible::isActive())
            tellVisibleChanged(widget, type == QEvent::ShowToParent);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installVisibilityEvents()
{
    ClickableControl::observeVisibility(tellCoveredWidgetsChanged);
    QCoreApplication::instance()->installEventFilter(new VisibilityTeller(QCoreApplication::instance()));
}

// A covered control has no name and no image for assistive technology: the car stays
// unknown until its door opens (docs/accessibility.md, "Where the car is").
bool isCovered(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return false;
    const QList<QObject*>& siblings = parent->children(); // in stacking order, bottom first
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(widget)) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings[i]);
        if (above && !above->isHidden() && above->geometry().contains(widget->geometry()))
            return true;
    }
    return false;
}

void tellCoveredWidgetsChanged(QWidget* control)
{
    if (!QAccessible::isActive() || !control->parentWidget())
        return;
    for (auto* sibling : control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == control || sibling->isHidden() || !control->geometry().contains(sibling->geometry()))
            continue;
        // Told as a control shown or hidden is: "showing" by the toolkit, "visible" here.
        const bool uncovered = !isCovered(sibling);
        QAccessibleEvent shown(sibling, uncovered ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&shown);
        tellVisibleChanged(sibling, uncovered);
        QAccessibleEvent named(sibling, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

} // namespace accessibility
