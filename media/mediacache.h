#pragma once

#include "media/mediafields.h"
#include "media/packedfields.h"

#include <cstddef>
#include <cstdint>
#include <shared_mutex>
#include <string>
#include <sys/stat.h>
#include <unordered_map>

// What tells one version of a file from another: a file with the same device, inode, size
// and modified time (to the nanosecond) is taken to hold what it held before.
struct TMediaFileKey {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;

    bool operator==(const TMediaFileKey&) const = default;
};

struct TMediaFileKeyHash {
    std::size_t operator()(const TMediaFileKey& key) const noexcept;
};

// The fields of the files read so far, so that a second pass over a folder (another
// template, a sort, a new selection) reads no file again, while a file changed on disk is
// read again. Files that cannot be opened are not kept: a later permission change does not
// change the key. Safe to use from many threads at once; files are read outside the lock,
// so two threads asking for one new file may both read it.
class TMediaCache {
public:
    TMediaCache();

    // The file's fields as ReadMediaFile gives them, from the cache when it holds this
    // version of the file with every part asked for.
    TMediaFields Read(int folderDescriptor, const std::string& name, TMediaParts parts);

    // The same for a file whose status the caller has just read (fstatat, without
    // following a link), which spares a second stat.
    TMediaFields Read(int folderDescriptor, const std::string& name, TMediaParts parts,
                      const struct stat& status);

    // How many files the cache keeps.
    std::size_t Size() const;

private:
    // Opens and reads the file, and keeps what it held by the open file's own key.
    TMediaFields ReadAnew(int folderDescriptor, const std::string& name, TMediaParts parts);
    // The cached fields of key when they hold every part asked for.
    std::optional<TMediaFields> Find(const TMediaFileKey& key, TMediaParts parts) const;
    void Keep(const TMediaFileKey& key, const TMediaFields& fields, TMediaParts parts);
    TMediaParts KeptParts(const TMediaFileKey& key) const;

    mutable std::shared_mutex FMutex;
    std::unordered_map<TMediaFileKey, TPackedFields, TMediaFileKeyHash> FEntries;
    // Texts are only added: those of a file read again stay until the cache goes.
    TTextArena FTexts;
};
