#include "ApplicationTitle.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace reporting {

QString applicationTitleFromPath(const QString& executablePath)
{
    // No folder: on Windows a backslash ends one too.
    QString name = QDir::fromNativeSeparators(executablePath).section(QLatin1Char('/'), -1);
    name = name.section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle()
{
    // The name the program was started by, as a link's own name, not its target's.
    const QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty() && !arguments.front().isEmpty())
        return applicationTitleFromPath(arguments.front());
    return applicationTitleFromPath(QCoreApplication::applicationFilePath());
}

} // namespace reporting
