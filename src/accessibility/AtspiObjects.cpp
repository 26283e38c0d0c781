/*
 * Maps accessible objects to their bus paths and back: an id written into a path by atspiPathOf is
 * parsed out again by atspiInterfaceAt.
 */
#include "AtspiObjects.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>

namespace accessibility {

namespace {
const QString objectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
}

QString atspiPathOf(QAccessibleInterface* iface)
{
    // Null gives the root path as well, so a caller with a possibly missing object must test for
    // it first.
    if (!iface || iface->role() == QAccessible::Application)
        return atspiRoot;
    return objectPathPrefix + QString::number(QAccessible::uniqueId(iface));
}

QAccessibleInterface* atspiInterfaceAt(const QString& path)
{
    if (path == atspiRoot)
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    if (!path.startsWith(objectPathPrefix))
        return nullptr;
    bool number = false;
    // For example, a path ending in "/42" gives id 42; an empty, non-numeric or too large ending
    // clears the flag and yields null.
    const QAccessible::Id id = path.mid(objectPathPrefix.size()).toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
}

QVariant atspiReference(const QDBusConnection& bus, const QString& path)
{
    QDBusArgument reference;
    reference.beginStructure();
    reference << bus.baseService() << QDBusObjectPath(path);
    reference.endStructure();
    return QVariant::fromValue(reference);
}

} // namespace accessibility
