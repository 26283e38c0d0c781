#include "LoadPicture.h"

#include "JpegPicture.h"
#include "MemoryBudget.h"
#include "PictureErrors.h"
#include "PictureFile.h"
#include "errors/MemoryReserve.h"

#include <algorithm>
#include <filesystem>

namespace pictures {

namespace {

// Reads the file `name` (relative to the working directory); errors name it by its full `path`.
// Its bytes are taken from the program's budget before they are read.
FileBytes readWholeFile(const std::filesystem::path& name, const std::string& path, const WorkStop& stop)
{
    PictureFile file(name, path);
    // A file past the limit could never make a picture; reading it would only
    // take the machine's memory.
    const std::uint64_t size = file.size();
    if (size > pictureFileLimit)
        throw EOutOfMemory(QT_TRANSLATE_NOOP("pictures", "Out of memory"));
    // It waits while other work holds the memory; a file within the limit always fits in the
    // end. A read whose game is over by now takes nothing.
    if (MemoryBudget::program().take(size, 0, stop) != MemoryBudget::Outcome::Taken)
        throw WorkStopped();
    FileBytes content(static_cast<std::size_t>(size), MemoryCharge(size)); // no memory: std::bad_alloc, told as "Out of memory"
    errors::ensureHeadroom();
    // A piece at a time, so that a stop is seen while a large file is read.
    constexpr std::size_t pieceBytes = std::size_t{4} << 20;
    std::size_t got = 0;
    while (got < content.size()) {
        stepTaken(WorkStage::Read);
        if (stop.stopRequested())
            throw WorkStopped();
        const std::size_t n = file.readSome(content.data() + got, std::min(pieceBytes, content.size() - got));
        if (n == 0) // the file ended before the size it had when opened
            throw EReadError(QT_TRANSLATE_NOOP("pictures", "Stream read error"));
        got += n;
    }
    return content;
}

} // namespace

QString fileExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || fileName.indexOf(QLatin1Char('/'), dot) >= 0)
        return {};
    return fileName.mid(dot + 1);
}

std::unique_ptr<JpegPicture> loadPicture(const QString& fileName, const WorkStop& stop)
{
    const QString extension = fileExtension(fileName);
    const QString kind = extension.toLower();
    if (kind != QLatin1String("jpeg") && kind != QLatin1String("jpg"))
        throw EInvalidGraphic(QT_TRANSLATE_NOOP("pictures", "Unknown picture file extension (.%1)"),
                              {{extension.toStdString()}});

    const std::filesystem::path name(fileName.toStdU16String());
    const std::string path = fullPath(name);
    return std::make_unique<JpegPicture>(readWholeFile(name, path, stop), path, stop);
}

} // namespace pictures
