/*
 * Builds the title from the executable's file name, so renaming the file changes it.
 */
#include "ApplicationTitle.h"

#include <QCoreApplication>

namespace platform {

QString applicationTitleFromPath(const QString& executablePath)
{
    QString name = executablePath.section(QLatin1Char('/'), -1);
    // "VELNARY.bin.1" leaves "VELNARY", later "Velnary"; ".velnary" leaves nothing.
    name = name.section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle()
{
    return applicationTitleFromPath(QCoreApplication::applicationFilePath());
}

} // namespace platform
