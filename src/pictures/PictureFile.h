#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace pictures {

// One picture file, open for reading only and shared with other readers alone: what the
// system itself does with files is all here, one file for each system
// (PictureFile_unix.cpp, PictureFile_win.cpp).
class PictureFile {
public:
    // Opens the file `name` (relative to the working folder); a failure throws EFOpenError,
    // naming the file by `path` and giving the system's reason. Only a plain file opens.
    PictureFile(const std::filesystem::path& name, const std::string& path);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // The size the system gives for the file as it was opened.
    std::uint64_t size() const { return size_; }
    // Reads up to `count` bytes at the current place into `into`; 0 where the file ends.
    // A failure throws EReadError.
    std::size_t readSome(std::uint8_t* into, std::size_t count);

private:
    std::intptr_t handle_ = -1;
    std::uint64_t size_ = 0;
};

// A file's full path, for messages. Where the working folder is gone, the system may still
// know where it stood; failing that, the name as given.
std::string fullPath(const std::filesystem::path& name);

// The system's text for one of its error codes, without trailing spaces, line breaks and
// full stops, and whether it is in English, for the error box to show in the player's
// language (otherwise the system wrote it in that language already).
struct SystemReason {
    std::string text;
    bool english = true;
};
SystemReason systemReason(int error);

} // namespace pictures
