/*
 * Opens a picture file through POSIX calls, checks its kind on the open descriptor and hands its
 * bytes out in pieces. The constructor either leaves a regular file open with its size recorded or
 * throws with nothing left open, so the destructor closes without a check. Failures to open carry
 * the system's reason as English text.
 */
#include "PictureFile.h"

#include "PictureErrors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pictures {

namespace {

[[noreturn]] void cannotOpen(const std::string& path, int error)
{
    const SystemReason reason = systemReason(error);
    throw EFOpenError(QT_TRANSLATE_NOOP("pictures", "Cannot open file \"%1\". %2"), {{path}, {reason.text, reason.english}});
}

} // namespace

SystemReason systemReason(int error)
{
    // As the C library writes it, whatever the locale: a phrase with no full stop.
    const char* description = strerrordesc_np(error);
    // The description is null for a number the library does not know: 99999 gives "Unknown error
    // 99999".
    return {description ? description : "Unknown error " + std::to_string(error), true};
}

PictureFile::PictureFile(const std::filesystem::path& name, const std::string& path)
{
    // Non-blocking, so that a pipe under the picture's name cannot stall the window.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        cannotOpen(path, errno);
    handle_ = fd;
    struct stat facts {};
    // The first fault found wins and 0 means none. A folder opens for reading without complaint,
    // so it is caught here.
    const int failed = ::fstat(fd, &facts) != 0 ? errno : S_ISDIR(facts.st_mode) ? EISDIR : !S_ISREG(facts.st_mode) ? ENODEV : 0;
    if (failed) {
        ::close(fd); // the destructor does not run for a constructor that throws
        cannotOpen(path, failed);
    }
    size_ = static_cast<std::uint64_t>(facts.st_size);
}

PictureFile::~PictureFile()
{
    ::close(static_cast<int>(handle_));
}

std::size_t PictureFile::readSome(std::uint8_t* into, std::size_t count)
{
    // A signal that interrupts the read before any byte arrives only repeats it; 0 passes through
    // as the file's end.
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(handle_), into, count);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw EReadError(QT_TRANSLATE_NOOP("pictures", "Stream read error"));
    }
}

std::string fullPath(const std::filesystem::path& name)
{
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(name, failed);
    if (!failed)
        return absolute.lexically_normal().string();
    std::string folder = std::filesystem::read_symlink("/proc/self/cwd", failed).string();
    if (failed || !folder.starts_with('/'))
        return name.string();
    // Linux marks a removed working folder this way: "/play (deleted)" and "a.jpg" give
    // "/play/a.jpg".
    const std::string removed = " (deleted)";
    if (folder.ends_with(removed))
        folder.erase(folder.size() - removed.size());
    return (std::filesystem::path(folder) / name).lexically_normal().string();
}

} // namespace pictures
