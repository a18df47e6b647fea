/*
 * Presents an open photo to Exiv2 as one of its own read-only sources. Reads go through TFileBytes
 * at a position kept here, so seek() touches no descriptor and only moves that number. A failed
 * read hands back 0 bytes and leaves its reason in error(), while eof() reports a short read or a
 * seek past the end. Parsers that want the whole file get a mapping instead, made on demand and
 * released by close() or the destructor.
 */
#include "media/photosource.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exiv2/error.hpp>
#include <sys/mman.h>

namespace {

[[noreturn]] void ThrowReadOnly() {
    throw Exiv2::Error(Exiv2::kerFunctionNotSupported, "writing to a photo being read");
}

} // namespace

TPhotoSource::TPhotoSource(TFileBytes& file) : FFile(file) {}

TPhotoSource::~TPhotoSource() {
    munmap();
}

int TPhotoSource::open() {
    FPosition = 0;
    FAtEnd = false;
    return 0;
}

int TPhotoSource::close() {
    return munmap();
}

long TPhotoSource::write(const Exiv2::byte* /*data*/, long /*count*/) {
    return 0;
}

long TPhotoSource::write(Exiv2::BasicIo& /*source*/) {
    return 0;
}

int TPhotoSource::putb(Exiv2::byte /*data*/) {
    return EOF;
}

Exiv2::DataBuf TPhotoSource::read(long count) {
    // A length from a corrupt file can be any number: nothing is allocated beyond the
    // file's size.
    if (count < 0 || static_cast<std::size_t>(count) > size()) {
        throw Exiv2::Error(Exiv2::kerInvalidMalloc);
    }
    Exiv2::DataBuf buffer(count);
    const long read = this->read(buffer.pData_, count);
    if (read < 0) {
        throw Exiv2::Error(Exiv2::kerInputDataReadFailed);
    }
    // A short read leaves size_ at the bytes really delivered, so the caller does not take the
    // unfilled tail for file data.
    buffer.size_ = read;
    return buffer;
}

long TPhotoSource::read(Exiv2::byte* buffer, long count) {
    if (count <= 0) {
        return 0;
    }
    const std::int64_t read = FFile.Read(FPosition, buffer, static_cast<std::size_t>(count));
    if (read < 0) {
        // The end flag stays as it was, so only error() tells this 0 from the end of the file.
        FError = errno;
        return 0;
    }
    FPosition += static_cast<long>(read);
    // With 4 bytes left, asking for 10 returns 4 and sets the flag; asking for exactly 4 does not.
    if (read < count) {
        FAtEnd = true;
    }
    return static_cast<long>(read);
}

int TPhotoSource::getb() {
    Exiv2::byte byte = 0;
    // The byte is unsigned, so 0xFF comes back as 255 and cannot be confused with EOF.
    return read(&byte, 1) == 1 ? byte : EOF;
}

void TPhotoSource::transfer(Exiv2::BasicIo& /*source*/) {
    ThrowReadOnly();
}

int TPhotoSource::seek(long offset, Position from) {
    long base = 0;
    if (from == BasicIo::cur) {
        base = FPosition;
    } else if (from == BasicIo::end) {
        base = static_cast<long>(FFile.Size());
    }
    const long target = base + offset;
    if (target < 0) {
        return 1;
    }
    // In a file of 100 bytes, position 100 is allowed and 101 fails, leaving the position where it
    // was.
    if (target > FFile.Size()) {
        FAtEnd = true;
        return 1;
    }
    FPosition = target;
    FAtEnd = false;
    return 0;
}

Exiv2::byte* TPhotoSource::mmap(bool writeable) {
    if (writeable) {
        ThrowReadOnly();
    }
    // A second call returns the mapping already made. An empty file yields null, since the system
    // refuses a mapping of length 0.
    if (FMapped == nullptr && FFile.Size() > 0) {
        void* mapped = ::mmap(nullptr, static_cast<std::size_t>(FFile.Size()), PROT_READ,
                              MAP_SHARED, FFile.FileDescriptor(), 0);
        if (mapped == MAP_FAILED) {
            throw Exiv2::Error(Exiv2::kerErrorMessage, std::strerror(errno));
        }
        FMapped = mapped;
    }
    return static_cast<Exiv2::byte*>(FMapped);
}

int TPhotoSource::munmap() {
    // Makes a repeated call harmless, as when close() is followed by the destructor.
    if (FMapped == nullptr) {
        return 0;
    }
    const int result = ::munmap(FMapped, static_cast<std::size_t>(FFile.Size()));
    FMapped = nullptr;
    return result;
}

long TPhotoSource::tell() const {
    return FPosition;
}

std::size_t TPhotoSource::size() const {
    return static_cast<std::size_t>(FFile.Size());
}

bool TPhotoSource::isopen() const {
    return true;
}

int TPhotoSource::error() const {
    return FError;
}

bool TPhotoSource::eof() const {
    return FAtEnd;
}

// Exiv2 names the source in some of its messages; the file's own name is the caller's.
std::string TPhotoSource::path() const {
    return "photo";
}
