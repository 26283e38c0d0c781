/*
 * Registers the Carlito files with Qt for this process alone, unless Calibri is installed.
 */
#include "DesignFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace form {

void addShippedFonts()
{
    if (QFontDatabase::families().contains(QStringLiteral("Calibri")))
        return;
    // applicationDirPath needs the application object to exist already.
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("Carlito-*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

} // namespace form
