#include "LoadPicture.h"

#include "JpegPicture.h"
#include "PictureErrors.h"
#include "errors/MemoryReserve.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace pictures {

namespace {

// The system's text for an error as the C library writes it, whatever the locale, without
// trailing spaces, line breaks and full stops: the error box shows it in the player's language.
std::string reasonText(int error)
{
    const char* description = strerrordesc_np(error);
    std::string text = description ? description : "Unknown error " + std::to_string(error);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '.'))
        text.pop_back();
    return text;
}

[[noreturn]] void cannotOpen(const std::string& path, int error)
{
    throw EFOpenError(QT_TRANSLATE_NOOP("pictures", "Cannot open file \"%1\". %2"), {{path}, {reasonText(error), true}});
}

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() { ::close(fd_); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Reads the file `name` (relative to the working directory); errors name it by its full `path`.
FileBytes readWholeFile(const std::string& name, const std::string& path, const WorkStop& stop)
{
    // Non-blocking, so that a pipe under the picture's name cannot stall the window.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        cannotOpen(path, errno);
    FileHandle file(fd);

    struct stat facts {};
    if (::fstat(fd, &facts) != 0)
        cannotOpen(path, errno);
    if (S_ISDIR(facts.st_mode))
        cannotOpen(path, EISDIR);
    if (!S_ISREG(facts.st_mode))
        cannotOpen(path, ENODEV); // only plain files hold pictures

    // A file past the limit could never make a picture; reading it would only
    // take the machine's memory.
    const auto size = static_cast<std::uintmax_t>(facts.st_size);
    if (size > pictureFileLimit)
        throw EOutOfMemory(QT_TRANSLATE_NOOP("pictures", "Out of memory"));
    FileBytes content(static_cast<std::size_t>(size)); // no memory: std::bad_alloc, told as "Out of memory"
    errors::ensureHeadroom();
    // A piece at a time, so that a stop is seen while a large file is read.
    constexpr std::size_t pieceBytes = std::size_t{4} << 20;
    std::size_t got = 0;
    while (got < content.size()) {
        if (stop.stopRequested())
            throw WorkStopped();
        const ssize_t n = ::read(fd, content.data() + got, std::min(pieceBytes, content.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw EReadError(QT_TRANSLATE_NOOP("pictures", "Stream read error"));
        got += static_cast<std::size_t>(n);
    }
    return content;
}

// The file's full path for messages. Where the working folder is gone, the system
// still knows where it stood; failing that, the name as given.
std::string fullPath(const std::filesystem::path& name)
{
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(name, failed);
    if (!failed)
        return absolute.lexically_normal().string();
    std::string folder = std::filesystem::read_symlink("/proc/self/cwd", failed).string();
    if (failed || !folder.starts_with('/'))
        return name.string();
    const std::string removed = " (deleted)";
    if (folder.ends_with(removed))
        folder.erase(folder.size() - removed.size());
    return (std::filesystem::path(folder) / name).lexically_normal().string();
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

    const std::filesystem::path name(fileName.toStdString());
    const std::string path = fullPath(name);
    return std::make_unique<JpegPicture>(readWholeFile(name.string(), path, stop), path, stop);
}

} // namespace pictures
