#include "PropertiesGuard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLocale>
#include <QPointer>
#include <QTimer>

namespace accessibility {

namespace {

const QString accessibleObjects = QStringLiteral("/org/a11y/atspi/accessible");
const QString objectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");

QString pathOf(QAccessibleInterface* iface)
{
    if (!iface || iface->role() == QAccessible::Application)
        return rootPath;
    return objectPathPrefix + QString::number(QAccessible::uniqueId(iface));
}

QAccessibleInterface* interfaceAt(const QString& path)
{
    if (path == rootPath)
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    bool number = false;
    const QAccessible::Id id = path.mid(objectPathPrefix.size()).toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
}

// An AT-SPI object reference, (so): the program's bus name and the object's path.
QVariant referenceTo(const QDBusConnection& bus, const QString& path)
{
    QDBusArgument reference;
    reference.beginStructure();
    reference << bus.baseService() << QDBusObjectPath(path);
    reference.endStructure();
    return QVariant::fromValue(reference);
}

// Stands where the bridge's object stood, and hands it everything but GetAll.
class GuardedBridge : public QDBusVirtualObject {
public:
    GuardedBridge(QDBusVirtualObject* bridge, QObject* parent) : QDBusVirtualObject(parent), bridge_(bridge) {}

    QString introspect(const QString& path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        if (message.interface() == propertiesInterface && message.member() == QLatin1String("GetAll"))
            return answerGetAll(message, bus);
        // Get and Set with fewer arguments than theirs would be read past their end too.
        if (message.interface() == propertiesInterface && message.arguments().size() < 2)
            return bus.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Missing arguments")));
        return bridge_ && bridge_->handleMessage(message, bus);
    }

private:
    static bool answerGetAll(const QDBusMessage& message, const QDBusConnection& bus)
    {
        const QList<QVariant> arguments = message.arguments();
        QAccessibleInterface* iface = interfaceAt(message.path());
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
        properties.insert(QStringLiteral("Parent"), referenceTo(bus, parent ? pathOf(parent) : QStringLiteral("/org/a11y/atspi/null")));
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
    QObject* registered = bus.objectRegisteredAt(accessibleObjects);
    if (!registered || dynamic_cast<GuardedBridge*>(registered))
        return;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
    if (!bridge)
        return;
    auto* guard = new GuardedBridge(bridge, QCoreApplication::instance());
    bus.unregisterObject(accessibleObjects);
    if (!bus.registerVirtualObject(accessibleObjects, guard, QDBusConnection::SubPath)) {
        // Never leave the bus without the bridge.
        bus.registerVirtualObject(accessibleObjects, bridge, QDBusConnection::SubPath);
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
