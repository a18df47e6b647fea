#include "media/filebytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Reads up to count bytes at position, again when a signal cuts a read short; how many, or
// -1 with errno set.
std::int64_t ReadAt(int fileDescriptor, unsigned char* buffer, std::size_t count,
                    std::int64_t position) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t read = pread(fileDescriptor, buffer + done, count - done,
                                   static_cast<off_t>(position) + static_cast<off_t>(done));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            return -1;
        }
        if (read == 0) {
            break;
        }
        done += static_cast<std::size_t>(read);
    }
    return static_cast<std::int64_t>(done);
}

} // namespace

TFileBytes::TFileBytes(int fileDescriptor, std::int64_t size)
    : FFileDescriptor(fileDescriptor), FSize(size) {}

std::int64_t TFileBytes::Read(std::int64_t position, void* buffer, std::size_t count) {
    if (position < 0) {
        errno = EINVAL;
        return -1;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t copied = 0;
    while (copied < count && position < FSize) {
        const std::size_t wanted =
            std::min<std::size_t>(count - copied, static_cast<std::size_t>(FSize - position));
        if (position < static_cast<std::int64_t>(BlockSize) && !FHead.Filled && !Fill(FHead, 0)) {
            return -1;
        }
        std::size_t taken = CopyFrom(FHead, position, out + copied, wanted);
        if (taken == 0) {
            taken = CopyFrom(FNear, position, out + copied, wanted);
        }
        if (taken == 0 && wanted >= BlockSize) {
            const std::int64_t read = ReadAt(FFileDescriptor, out + copied, wanted, position);
            if (read < 0) {
                return -1;
            }
            taken = static_cast<std::size_t>(read);
        } else if (taken == 0) {
            // The block from position on or, near the end, the file's last block, so that
            // the reads of the tags kept there, from the last bytes backwards, find them
            // all in it.
            const std::int64_t start =
                std::min(position, std::max<std::int64_t>(0, FSize - std::int64_t{BlockSize}));
            if (!Fill(FNear, start)) {
                return -1;
            }
            taken = CopyFrom(FNear, position, out + copied, wanted);
        }
        if (taken == 0) {
            // The file has become shorter than its size.
            break;
        }
        copied += taken;
        position += static_cast<std::int64_t>(taken);
    }
    return static_cast<std::int64_t>(copied);
}

bool TFileBytes::Fill(TBlock& block, std::int64_t start) {
    block.Filled = false;
    // No further than the size, which also spares the read that would find the end.
    const std::size_t length = std::min<std::size_t>(
        BlockSize, static_cast<std::size_t>(std::max<std::int64_t>(0, FSize - start)));
    const std::int64_t read = ReadAt(FFileDescriptor, block.Bytes.data(), length, start);
    if (read < 0) {
        return false;
    }
    block.Start = start;
    block.Length = static_cast<std::size_t>(read);
    block.Filled = true;
    return true;
}

std::size_t TFileBytes::CopyFrom(const TBlock& block, std::int64_t position, unsigned char* buffer,
                                 std::size_t count) {
    const std::int64_t end = block.Start + static_cast<std::int64_t>(block.Length);
    if (!block.Filled || position < block.Start || position >= end) {
        return 0;
    }
    const std::size_t taken = std::min(count, static_cast<std::size_t>(end - position));
    std::memcpy(buffer, block.Bytes.data() + (position - block.Start), taken);
    return taken;
}
