#pragma once

#include "media/mediafields.h"
#include "media/readersmodule.h"

#include <cstdint>
#include <string>

// The readers' module (media/readersmodule.h) opened from one path, at construction, and
// kept open for the life of the process: the libraries it brings set up state that is never
// torn down.
class TReadersLoader {
public:
    // Opens the module at path. A module that cannot be opened, or that is of another build,
    // leaves the loader without readers; the reason is kept.
    explicit TReadersLoader(const std::string& path);

    // Reads the asked parts of an open regular file of the size given into fields through the
    // module; without the module, sets fields.Error to say that the readers could not be loaded.
    void ReadContents(int fileDescriptor, std::int64_t size, TMediaParts parts,
                      TMediaFields& fields) const;

    bool Loaded() const { return FModule != nullptr; }
    // Why the module could not be opened (the dynamic loader's words); empty when loaded.
    const std::string& Failure() const { return FFailure; }

private:
    const TReadersModule* FModule = nullptr;
    std::string FFailure;
};

// Where this program's readers' module is: beside the program's real file (the build tree),
// else in the library folder of the installation the program belongs to, found from the
// program's folder. Fixed paths only, never taken from the environment or the current
// folder.
std::string ReadersModulePath();

// The process's loader of ReadersModulePath(), opened at the first call. Safe to call from
// many threads at once.
const TReadersLoader& ProgramReaders();
