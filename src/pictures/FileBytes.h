#pragma once

#include "MemoryBudget.h"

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
    // Throws std::bad_alloc when there is no memory for `size` bytes. What `charge` took
    // from the program's budget is given back with the buffer, on whichever thread lets it go.
    explicit FileBytes(std::size_t size, MemoryCharge charge = {});
    // A copy of `size` bytes at `data`.
    static FileBytes copyOf(const void* data, std::size_t size);

    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    struct GiveBack {
        std::uint64_t charged = 0;
        void operator()(std::uint8_t* bytes) const
        {
            delete[] bytes;
            if (charged)
                MemoryBudget::program().give(charged);
        }
    };

    std::shared_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
};

inline FileBytes::FileBytes(std::size_t size, MemoryCharge charge) : size_(size)
{
    if (size == 0)
        return;
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
    // Should the share's own bookkeeping find no memory, the buffer and its charge go back at once.
    bytes_ = std::shared_ptr<std::uint8_t[]>(bytes.release(), GiveBack{charge.handOver()});
}

inline FileBytes FileBytes::copyOf(const void* data, std::size_t size)
{
    FileBytes copy(size);
    if (size)
        std::memcpy(copy.data(), data, size);
    return copy;
}

} // namespace pictures
