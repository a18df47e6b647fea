#pragma once

#include "listing/listentry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// What the rename plan needs of the entries' texts, read once for each entry: whether it is
// selected and is to move, whether its new name is one the file system takes, and the
// hashes of its name and new name. A preview pass reads each entry as it writes the
// Preview, while both texts are in cache, so that the plan need not go through the texts
// of a long list once more. In a folder that ignores letter case the hashes are those of
// the folded names (run/casefold.h), so that names equal but for case share a hash.

enum TEntryKeyFlags : std::uint8_t {
    ekSelected = 1,
    // Selected, with a Preview other than its Name or with no new name (psNoNewName).
    ekMover = 2,
    // A mover with no new name.
    ekNoNewName = 4,
    // A mover whose new name the file system takes (IsPlainName), and so has a hash.
    ekPlainNewName = 8,
};

// How names compare in one folder of a list: the longest name its file system takes, and
// whether it ignores letter case.
struct TFolderNaming {
    std::size_t NameLimit = 255;
    bool IgnoresCase = false;
};

struct TEntryKeys {
    TEntryKeys(std::size_t count, std::size_t nameLimit, bool ignoresCase = false);

    // Reads the entry at the position as it is now. Threads may read different positions
    // at the same time.
    void Read(std::size_t position, const TListEntry& entry);
    // The same with the naming given, the hashes mixed (xor) with mix.
    void ReadWith(std::size_t position, const TListEntry& entry, const TFolderNaming& naming,
                  std::uint32_t mix);

    std::size_t NameLimit;
    // Whether the folder ignores letter case: the plan then compares names folded.
    bool IgnoresCase;
    std::vector<std::uint8_t> Flags;
    std::vector<std::uint32_t> NameHashes;
    // The hash of the new name of an entry with ekPlainNewName; 0 for any other.
    std::vector<std::uint32_t> NewNameHashes;
    // The entry's Folder, read by ReadTreeEntryKeys; empty for a list of one folder.
    std::vector<std::uint32_t> Folders = {};
};

// The keys of every entry, read slice by slice on threads side by side.
TEntryKeys ReadEntryKeys(const TListEntries& entries, std::size_t nameLimit,
                         bool ignoresCase = false);

// The keys of the entries of a list of a folder tree, each read with the naming of its
// folder (naming by folder index, one per folder), its hashes mixed with its folder's index
// so that equal names in two folders mostly differ in hash; the hashes of the chosen
// folder's entries (index 0) are those ReadEntryKeys gives. IgnoresCase is that of the
// chosen folder: the plan asks each folder's naming.
TEntryKeys ReadTreeEntryKeys(const TListEntries& entries, const std::vector<TFolderNaming>& naming);

// What the hashes of a folder's names are mixed with (xor) in a list of a folder tree; 0 for
// the chosen folder.
std::uint32_t FolderHashMix(std::uint32_t folder);

// The hash that the plan files a name under in a folder that keeps letter case.
std::uint32_t NameHash(std::string_view name);

// The hash that the plan files a name under in a folder that ignores letter case: the hash
// of the folded name.
std::uint32_t FoldedNameHash(std::string_view name);
