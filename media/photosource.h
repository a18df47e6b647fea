#pragma once

#include "media/filebytes.h"

#include <exiv2/basicio.hpp>

// Exiv2's view of a photo read through TFileBytes: every read Exiv2 makes comes from the
// one open file, by position, and its size from the one fstat, so reading a photo opens,
// stats and seeks nothing more. It behaves as Exiv2's memory source does at the edges (a
// seek past the end fails and sets the end flag, open() goes back to the start), which
// every format reader of Exiv2 is written to handle. Read-only: a write fails.
class TPhotoSource : public Exiv2::BasicIo {
public:
    explicit TPhotoSource(TFileBytes& file);
    ~TPhotoSource() override;
    TPhotoSource(const TPhotoSource&) = delete;
    TPhotoSource& operator=(const TPhotoSource&) = delete;

    int open() override;
    int close() override;
    long write(const Exiv2::byte* data, long count) override;
    long write(Exiv2::BasicIo& source) override;
    int putb(Exiv2::byte data) override;
    Exiv2::DataBuf read(long count) override;
    long read(Exiv2::byte* buffer, long count) override;
    int getb() override;
    void transfer(Exiv2::BasicIo& source) override;
    int seek(long offset, Position from) override;
    // The whole file, mapped (as Exiv2's file source does) for the formats that parse it
    // in place (TIFF and the raw formats built on it).
    Exiv2::byte* mmap(bool writeable) override;
    int munmap() override;
    long tell() const override;
    std::size_t size() const override;
    bool isopen() const override;
    int error() const override;
    bool eof() const override;
    std::string path() const override;

private:
    TFileBytes& FFile;
    long FPosition = 0;
    bool FAtEnd = false;
    // errno of the system's read that failed, 0 while none has.
    int FError = 0;
    void* FMapped = nullptr;
};
