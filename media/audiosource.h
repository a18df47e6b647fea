#pragma once

#include "media/filebytes.h"

#include <taglib/tiostream.h>

// TagLib's view of an audio file read through TFileBytes: every read TagLib makes comes
// from the one open file, by position, and its length from the one fstat, so reading the
// tags opens, stats and seeks nothing more. It behaves as TagLib's file stream does at the
// edges: a seek before the start is refused, one past the end is kept and reads nothing.
// Read-only: writes change nothing.
class TAudioSource : public TagLib::IOStream {
public:
    explicit TAudioSource(TFileBytes& file) : FFile(file) {}

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector& data) override;
    void insert(const TagLib::ByteVector& data, unsigned long start,
                unsigned long replace) override;
    void removeBlock(unsigned long start, unsigned long length) override;
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long offset, Position from) override;
    long tell() const override { return FPosition; }
    long length() override { return static_cast<long>(FFile.Size()); }
    void truncate(long length) override;

private:
    TFileBytes& FFile;
    long FPosition = 0;
};
