#include "media/audiosource.h"

#include <algorithm>

TagLib::FileName TAudioSource::name() const {
    // No name: TagLib tells the format by the file's contents.
    return "";
}

TagLib::ByteVector TAudioSource::readBlock(unsigned long length) {
    // A length from a corrupt file can be any number: nothing is allocated beyond the
    // file's end.
    const long left = std::max(0L, static_cast<long>(FFile.Size()) - FPosition);
    const auto wanted = static_cast<unsigned int>(std::min<unsigned long>(length, left));
    if (wanted == 0) {
        return {};
    }
    TagLib::ByteVector block(wanted);
    const std::int64_t read = FFile.Read(FPosition, block.data(), wanted);
    if (read <= 0) {
        return {};
    }
    block.resize(static_cast<unsigned int>(read));
    FPosition += static_cast<long>(read);
    return block;
}

void TAudioSource::writeBlock(const TagLib::ByteVector& /*data*/) {}

void TAudioSource::insert(const TagLib::ByteVector& /*data*/, unsigned long /*start*/,
                          unsigned long /*replace*/) {}

void TAudioSource::removeBlock(unsigned long /*start*/, unsigned long /*length*/) {}

void TAudioSource::seek(long offset, Position from) {
    long base = 0;
    if (from == Current) {
        base = FPosition;
    } else if (from == End) {
        base = static_cast<long>(FFile.Size());
    }
    if (base + offset >= 0) {
        FPosition = base + offset;
    }
}

void TAudioSource::truncate(long /*length*/) {}
