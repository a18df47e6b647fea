#pragma once

#include "listing/listentry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What the rename plan needs of the entries' texts, read once for each entry: whether it is
// selected and is to move, whether its new name is one the file system takes, and the
// hashes of its name and new name. A preview pass reads each entry as it writes the
// Preview, while both texts are in cache, so that the plan need not go through the texts
// of a long list once more.

enum TEntryKeyFlags : std::uint8_t {
    ekSelected = 1,
    // Selected, with a Preview other than its Name or with no new name (psNoNewName).
    ekMover = 2,
    // A mover with no new name.
    ekNoNewName = 4,
    // A mover whose new name the file system takes (IsPlainName), and so has a hash.
    ekPlainNewName = 8,
};

struct TEntryKeys {
    TEntryKeys(std::size_t count, std::size_t nameLimit);

    // Reads the entry at the position as it is now. Threads may read different positions
    // at the same time.
    void Read(std::size_t position, const TListEntry& entry);

    std::size_t NameLimit;
    std::vector<std::uint8_t> Flags;
    std::vector<std::uint32_t> NameHashes;
    // The hash of the new name of an entry with ekPlainNewName; 0 for any other.
    std::vector<std::uint32_t> NewNameHashes;
};

// The keys of every entry, read slice by slice on threads side by side.
TEntryKeys ReadEntryKeys(const TListEntries& entries, std::size_t nameLimit);

// The hash that the plan files a name under.
std::uint32_t NameHash(std::string_view name);
