#include "PropertiesGuard.h"

#include "AtspiObjects.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QLocale>
#include <QPointer>
#include <QTimer>

namespace accessibility {

namespace {

const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");

// Stands where the bridge's object stood, and hands it everything but GetAll.
class GuardedBridge : public QDBusVirtualObject {
public:
    GuardedBridge(QDBusVirtualObject* bridge, QObject* parent) : QDBusVirtualObject(parent), bridge_(bridge) {}

    QString introspect(const QString& path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        if (message.interface() == propertiesInterface && message.member() == QLatin1String("GetAll"))
            return answerGetAll(message, bus);
        // Get (interface, property) and Set (interface, property, value) with fewer arguments
        // than theirs would be read past their end too.
        const int needed = message.member() == QLatin1String("Set") ? 3 : 2;
        if (message.interface() == propertiesInterface && message.arguments().size() < needed)
            return bus.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Missing arguments")));
        return bridge_ && bridge_->handleMessage(message, bus);
    }

private:
    static bool answerGetAll(const QDBusMessage& message, const QDBusConnection& bus)
    {
        const QList<QVariant> arguments = message.arguments();
        QAccessibleInterface* iface = atspiInterfaceAt(message.path());
        if (arguments.size() != 1 || !iface || !iface->isValid())
            return bus.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such object or interface")));
        if (arguments.first().toString() != accessibleInterface)
            return bus.send(message.createErrorReply(QDBusError::NotSupported,
                                                     QStringLiteral("Ask for each property of this interface by Get")));
        QVariantMap properties;
        properties.insert(QStringLiteral("Name"), iface->text(QAccessible::Name));
        properties.insert(QStringLiteral("Description"), iface->text(QAccessible::Description));
        properties.insert(QStringLiteral("HelpText"), iface->text(QAccessible::Help));
        properties.insert(QStringLiteral("Locale"), QLocale().name());
        properties.insert(QStringLiteral("ChildCount"), iface->childCount());
        QAccessibleInterface* parent = iface->parent();
        properties.insert(QStringLiteral("Parent"), atspiReference(bus, parent ? atspiPathOf(parent) : QStringLiteral("/org/a11y/atspi/null")));
        return bus.send(message.createReply(QVariant(properties)));
    }

    QPointer<QDBusVirtualObject> bridge_;
};

// Puts the guard in the bridge's place once the bridge has set itself up on the bus.
void standInFront()
{
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QObject* registered = bus.objectRegisteredAt(atspiObjects);
    if (!registered || dynamic_cast<GuardedBridge*>(registered))
        return;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
    if (!bridge)
        return;
    auto* guard = new GuardedBridge(bridge, QCoreApplication::instance());
    bus.unregisterObject(atspiObjects);
    if (!bus.registerVirtualObject(atspiObjects, guard, QDBusConnection::SubPath)) {
        // Never leave the bus without the bridge.
        bus.registerVirtualObject(atspiObjects, bridge, QDBusConnection::SubPath);
        delete guard;
    }
}

// The bridge sets itself up right after assistive technology is switched on.
class ActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QTimer::singleShot(0, QCoreApplication::instance(), standInFront);
    }
};

} // namespace

void guardPropertyRequests()
{
    static ActivationWatch watch;
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Only the observer: asking now whether assistive technology is on would set up the
    // toolkit's bridge (a bus connection and its thread) before the window is even built.
    QAccessible::installActivationObserver(&watch);
}

} // namespace accessibility
