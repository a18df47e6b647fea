/*
 * Serves a file's fields from memory while its device, inode, size and modified time stay the
 * same, and reads the file otherwise. A lookup uses the key made from a stat; a hit is unpacked,
 * while a miss opens the file and puts the result in a batch under the open file's key. Keep then
 * moves the batch into the map. Lookups share FMutex and Keep holds it alone, which guards the map
 * and the text arena together; opening, reading and unpacking are done outside it.
 */
#include "media/mediacache.h"

#include "files/filedescriptor.h"
#include "media/mediafile.h"

#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>

namespace {

TMediaFileKey KeyOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size,
            status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec};
}

TMediaFields ErrorFields(std::string error) {
    TMediaFields fields;
    fields.Error = std::move(error);
    return fields;
}

} // namespace

// Takes in the same four fields that equality compares, so equal keys hash alike. Each step mixes
// in shifted copies of the hash so far, which makes the order of the steps part of the result; the
// unsigned sums simply wrap.
std::size_t TMediaFileKeyHash::operator()(const TMediaFileKey& key) const noexcept {
    std::uint64_t hash = key.Inode * 0x9E3779B97F4A7C15ULL;
    hash ^= key.Device + 0x7F4A7C159E3779B9ULL + (hash << 6) + (hash >> 2);
    hash ^= static_cast<std::uint64_t>(key.ModifiedNanoseconds) + (hash << 6) + (hash >> 2);
    hash ^= static_cast<std::uint64_t>(key.Size) + (hash << 6) + (hash >> 2);
    return static_cast<std::size_t>(hash);
}

// Two entries to a bucket on average halve the bucket array, a pointer for every one or
// two entries, for a second key compared now and then.
TMediaCache::TMediaCache() {
    FEntries.max_load_factor(2.0F);
}

TMediaFields TMediaCache::Read(int folderDescriptor, const std::string& name, TMediaParts parts) {
    // A hit costs one stat and no open.
    struct stat status {};
    TNewEntries newEntries;
    // A failed stat is not reported here: ReadAnew tries the open, and its failure gives the
    // reason in words.
    const TMediaFields fields =
        fstatat(folderDescriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0
            ? ReadAnew(folderDescriptor, name, parts, {}, newEntries)
            : Read(folderDescriptor, name, parts, status, newEntries);
    Keep(newEntries);
    return fields;
}

TMediaFields TMediaCache::Read(int folderDescriptor, const std::string& name, TMediaParts parts,
                               const struct stat& status) {
    TNewEntries newEntries;
    const TMediaFields fields = Read(folderDescriptor, name, parts, status, newEntries);
    Keep(newEntries);
    return fields;
}

TMediaFields TMediaCache::Read(int folderDescriptor, const std::string& name, TMediaParts parts,
                               const struct stat& status, TNewEntries& newEntries) {
    const TMediaFileKey key = KeyOf(status);
    const std::optional<TPackedFields> kept = Find(key);
    // An entry with only some of the wanted parts is a miss: with Photo (1) kept and Photo and
    // Audio (3) asked, 1 & 3 is 1, not 3.
    if (kept && HasParts(kept->Parts(), parts)) {
        return kept->Unpack();
    }
    return ReadAnew(folderDescriptor, name, parts, {key, kept ? kept->Parts() : TMediaParts::None},
                    newEntries);
}

TMediaFields TMediaCache::ReadAnew(int folderDescriptor, const std::string& name, TMediaParts parts,
                                   const TKeptParts& kept, TNewEntries& newEntries) {
    struct stat status {};
    std::string error;
    const TFileDescriptor file = OpenMediaFile(folderDescriptor, name, error);
    if (file.Get() < 0) {
        return ErrorFields(error);
    }
    // The open file's own key, as the name may have been replaced since the stat.
    if (fstat(file.Get(), &status) != 0) {
        return ErrorFields(std::generic_category().message(errno));
    }
    // If this key differs from the stat'ed one, kept.Parts belongs to another version, so the
    // parts are looked up again.
    const TMediaFileKey key = KeyOf(status);
    // Parts read before for this version are read again with the new ones, so the entry
    // keeps them all.
    const TMediaParts wanted = parts | (key == kept.Key ? kept.Parts : KeptParts(key));
    TMediaFields fields = ReadOpenedMediaFile(file.Get(), status, wanted);
    newEntries.FEntries.push_back({key, fields, wanted});
    return fields;
}

void TMediaCache::Keep(TNewEntries& newEntries) {
    if (newEntries.FEntries.empty()) {
        return;
    }
    // The lock also covers the packing below, because building a TPackedFields adds its texts to
    // the shared arena.
    const std::unique_lock lock(FMutex);
    for (const TNewEntries::TEntry& entry : newEntries.FEntries) {
        FEntries.insert_or_assign(entry.Key, TPackedFields(entry.Fields, entry.Parts, FTexts));
    }
    newEntries.FEntries.clear();
}

std::size_t TMediaCache::Size() const {
    const std::shared_lock lock(FMutex);
    return FEntries.size();
}

std::optional<TPackedFields> TMediaCache::Find(const TMediaFileKey& key) const {
    const std::shared_lock lock(FMutex);
    const auto entry = FEntries.find(key);
    if (entry == FEntries.end()) {
        return std::nullopt;
    }
    // Returns a copy, so the caller can unpack it after the lock is gone: another thread may
    // replace the entry, but the texts it points to stay in the arena.
    return entry->second;
}

TMediaParts TMediaCache::KeptParts(const TMediaFileKey& key) const {
    const std::optional<TPackedFields> kept = Find(key);
    return kept ? kept->Parts() : TMediaParts::None;
}
