#pragma once

#include <QString>
#include <QVariant>

class QAccessibleInterface;
class QDBusConnection;

namespace accessibility {

// Where the toolkit's AT-SPI bridge puts the accessible objects on the accessibility bus, for
// the program's own words to clients beside the bridge's.
inline const QString atspiObjects = QStringLiteral("/org/a11y/atspi/accessible");
inline const QString atspiRoot = QStringLiteral("/org/a11y/atspi/accessible/root");

// The object's path: the application is the root, every other object goes by its id.
QString atspiPathOf(QAccessibleInterface* iface);
// The interface at a path the bridge gave out; none for an unknown path.
QAccessibleInterface* atspiInterfaceAt(const QString& path);
// An AT-SPI object reference, (so): the program's bus name and the object's path.
QVariant atspiReference(const QDBusConnection& bus, const QString& path);

} // namespace accessibility
