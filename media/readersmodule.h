#pragma once

#include "media/mediafields.h"

#include <cstddef>
#include <cstdint>

// What the readers' module (Exiv2, TagLib and libavformat, which cost a program ~140 shared
// libraries to load) gives the program that opens it: the program links none of these
// libraries and opens the module the first time a file's contents are read.
//
// The module and the program are built together and share these types; the version and
// the size of the fields guard against a module left over from another build.
struct TReadersModule {
    static constexpr int CurrentVersion = 2;

    int Version = CurrentVersion;
    std::size_t FieldsSize = sizeof(TMediaFields);
    // Reads the asked parts of an open regular file of the size given into fields, as
    // ReadOpenedMediaFile promises (media/mediafile.h). Safe to call from many threads at once.
    void (*ReadContents)(int fileDescriptor, std::int64_t size, TMediaParts parts,
                         TMediaFields& fields) = nullptr;
};

// The module's file name, and the name of its one exported function, which returns the
// module's TReadersModule.
inline constexpr const char* ReadersModuleFileName = "quorvel-readers.so";
inline constexpr const char* ReadersModuleEntryName = "QuorvelReadersModule";
using TReadersModuleEntry = const TReadersModule* (*)();
