#pragma once

#include "media/mediafields.h"
#include "media/packedfields.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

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
    // Files one thread has read anew and the cache keeps only once they are handed over
    // (Keep): a thread that reads many files takes the cache's lock for writing once per
    // batch of them, not once per file. Until then the other threads do not find them.
    class TNewEntries {
    public:
        std::size_t Size() const { return FEntries.size(); }

    private:
        friend class TMediaCache;
        struct TEntry {
            TMediaFileKey Key;
            TMediaFields Fields;
            TMediaParts Parts = TMediaParts::None;
        };
        std::vector<TEntry> FEntries;
    };

    TMediaCache();

    // The file's fields as ReadMediaFile gives them, from the cache when it holds this
    // version of the file with every part asked for.
    TMediaFields Read(int folderDescriptor, const std::string& name, TMediaParts parts);

    // The same for a file whose status the caller has just read (fstatat, without
    // following a link), which spares a second stat.
    TMediaFields Read(int folderDescriptor, const std::string& name, TMediaParts parts,
                      const struct stat& status);

    // The same, keeping a file read anew in newEntries rather than in the cache.
    TMediaFields Read(int folderDescriptor, const std::string& name, TMediaParts parts,
                      const struct stat& status, TNewEntries& newEntries);

    // Keeps the files read anew, all under one lock, and empties newEntries.
    void Keep(TNewEntries& newEntries);

    // How many files the cache keeps.
    std::size_t Size() const;

private:
    // The parts kept for one version of a file.
    struct TKeptParts {
        TMediaFileKey Key;
        TMediaParts Parts = TMediaParts::None;
    };

    // Opens and reads the file into newEntries, by the open file's own key; kept tells what
    // the cache holds for the key the caller stat'ed, if any.
    TMediaFields ReadAnew(int folderDescriptor, const std::string& name, TMediaParts parts,
                          const TKeptParts& kept, TNewEntries& newEntries);
    // The cached fields of key, whatever parts they hold.
    std::optional<TPackedFields> Find(const TMediaFileKey& key) const;
    TMediaParts KeptParts(const TMediaFileKey& key) const;

    mutable std::shared_mutex FMutex;
    std::unordered_map<TMediaFileKey, TPackedFields, TMediaFileKeyHash> FEntries;
    // Texts are only added: those of a file read again stay until the cache goes.
    TTextArena FTexts;
};
