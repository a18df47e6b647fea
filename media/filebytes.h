#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The bytes of one open file as the media libraries read them: by position (pread), so the
// descriptor's own offset never moves and no seek is ever made, and through two blocks kept
// in the object itself: the file's start, which every library reads and reads again to tell
// the format, and the block last read anywhere else. The many small reads a library makes
// near one another then cost one system call per block; a read at least a block long goes
// straight into the caller's buffer.
//
// The size is the one the caller read with fstat when it opened the file: a file that grows
// meanwhile is read up to that size, one that shrinks gives fewer bytes. One thread at a
// time; the object is meant to live on the stack of one read.
class TFileBytes {
public:
    static constexpr std::size_t BlockSize = 16 * 1024;

    TFileBytes(int fileDescriptor, std::int64_t size);
    TFileBytes(const TFileBytes&) = delete;
    TFileBytes& operator=(const TFileBytes&) = delete;

    int FileDescriptor() const { return FFileDescriptor; }
    std::int64_t Size() const { return FSize; }

    // Copies up to count bytes at position into buffer. Returns how many were copied (fewer
    // than count only at the end of the file), or -1 with errno set when the system's read
    // fails.
    std::int64_t Read(std::int64_t position, void* buffer, std::size_t count);

private:
    struct TBlock {
        std::int64_t Start = 0;
        std::size_t Length = 0;
        // Whether the block holds what the file has from Start on; false before its first read.
        bool Filled = false;
        std::array<unsigned char, BlockSize> Bytes;
    };

    // Reads block from start on. False with errno set when the system's read fails.
    bool Fill(TBlock& block, std::int64_t start);
    // Copies what block holds of [position, position + count) to buffer; how many bytes.
    static std::size_t CopyFrom(const TBlock& block, std::int64_t position, unsigned char* buffer,
                                std::size_t count);

    int FFileDescriptor;
    std::int64_t FSize;
    TBlock FHead;
    TBlock FNear;
};
