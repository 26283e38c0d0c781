/*
 * Opens a picture file through Win32 calls, refuses what is not on a disk and reads it in pieces.
 * The handle is stored as an integer and turned back for the calls that need it. A constructor
 * that throws leaves nothing open, so the destructor closes without a check. System texts and
 * paths arrive as UTF-16 and leave as UTF-8.
 */
#include "PictureFile.h"

#include "PictureErrors.h"

#include <windows.h>

namespace pictures {

namespace {

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

[[noreturn]] void cannotOpen(const std::string& path, DWORD error)
{
    const SystemReason reason = systemReason(static_cast<int>(error));
    throw EFOpenError(QT_TRANSLATE_NOOP("pictures", "Cannot open file \"%1\". %2"), {{path}, {reason.text, reason.english}});
}

// Converts in two passes, the first only measuring. The length is given, so no terminator is
// counted; an empty text measures 0 and stays empty.
std::string utf8(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace

SystemReason systemReason(int error)
{
    // In the user's own language, as Windows writes it.
    wchar_t* buffer = nullptr;
    // The system allocates the buffer, hence the pointer's own address passed as the text and
    // LocalFree below. Inserts are ignored because no arguments are supplied for them.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::string text = length ? utf8(buffer, static_cast<int>(length)) : "Unknown error " + std::to_string(error);
    LocalFree(buffer);
    // "Access is denied." with its line break comes out as "Access is denied".
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '.'))
        text.pop_back();
    return {text, false};
}

PictureFile::PictureFile(const std::filesystem::path& name, const std::string& path)
{
    // Shared with other readers only: a file another program is writing does not open.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        cannotOpen(path, GetLastError());
    handle_ = reinterpret_cast<std::intptr_t>(file);
    LARGE_INTEGER size{};
    // Only a file on a disk holds a picture: a pipe or a device under the name does not.
    DWORD failed = GetFileType(file) != FILE_TYPE_DISK ? ERROR_BAD_FILE_TYPE
                   : !GetFileSizeEx(file, &size)       ? GetLastError()
                                                       : DWORD{ERROR_SUCCESS};
    // The error code is already saved here, since closing the handle may change the last error.
    if (failed != ERROR_SUCCESS) {
        CloseHandle(file); // the destructor does not run for a constructor that throws
        cannotOpen(path, failed);
    }
    size_ = static_cast<std::uint64_t>(size.QuadPart);
}

PictureFile::~PictureFile()
{
    CloseHandle(handleOf(handle_));
}

std::size_t PictureFile::readSome(std::uint8_t* into, std::size_t count)
{
    DWORD got = 0;
    // ReadFile counts in 32 bits, so a larger request is cut short, which "up to count" allows. At
    // the file's end it succeeds with 0 bytes.
    const DWORD asked = count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
    if (!ReadFile(handleOf(handle_), into, asked, &got, nullptr))
        throw EReadError(QT_TRANSLATE_NOOP("pictures", "Stream read error"));
    return got;
}

std::string fullPath(const std::filesystem::path& name)
{
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(name, failed);
    // With C:\game as the working folder, pics/../a.jpg becomes C:\game\a.jpg; on failure the name
    // stays as given.
    const std::wstring wide = failed ? name.wstring() : absolute.lexically_normal().make_preferred().wstring();
    return utf8(wide.c_str(), static_cast<int>(wide.size()));
}

} // namespace pictures
