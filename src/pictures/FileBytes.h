#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace pictures {

// The bytes of a picture file. The buffer is not cleared when it is made: the
// read fills it, and clearing megabytes first only to overwrite them is waste.
// Copies share one buffer: the doors that show the same goat hold it once.
class FileBytes {
public:
    FileBytes() = default;
    // Throws std::bad_alloc when there is no memory for `size` bytes.
    explicit FileBytes(std::size_t size)
        : bytes_(size ? std::shared_ptr<std::uint8_t[]>(new std::uint8_t[size]) : nullptr), size_(size)
    {
    }
    // A copy of `size` bytes at `data`.
    static FileBytes copyOf(const void* data, std::size_t size);

    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::shared_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
};

inline FileBytes FileBytes::copyOf(const void* data, std::size_t size)
{
    FileBytes copy(size);
    if (size)
        std::memcpy(copy.data(), data, size);
    return copy;
}

} // namespace pictures
