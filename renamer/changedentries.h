#pragma once

#include "base/texthash.h"
#include "listing/listentry.h"
#include "listing/listfolders.h"
#include "pattern/patternvalues.h"
#include "run/renameplan.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// Whether the entries a run is about to touch are still those the user saw: a list may be
// minutes old, and a file may be replaced under its name meanwhile, by another program or
// by a copy from a camera, whose data would then get a name made from the old file's.

// The version of the file that an entry's values were read from; empty when none were.
using TValuesVersion = std::function<std::optional<TFileVersion>(const TListEntry& entry)>;

// An entry that changed since it was listed: its row, and what the folder's listing gives
// for its name now (0 when the name is gone, or names a folder).
struct TChangedEntry {
    std::size_t Row = 0;
    std::uint64_t ListedInode = 0;
    bool operator==(const TChangedEntry&) const = default;
};

// The entries, in list order, of the rows that the plan renames (and keeps, when the run
// stamps) whose name in its folder no longer holds what was listed (the chosen folder a
// descriptor, the others of a tree opened below it as OpenListedFolder opens them): the
// name is gone, or holds a file of another number than its listing gave (ListedInode; a
// folder, which carries none, is only looked for), or a file of another version than the
// one its values were read from. Reads each folder's listing once and looks up each entry
// with values once; a listing that cannot be read tells nothing changed (the run fails at a
// folder that is gone or another one).
std::vector<TChangedEntry> ChangedSinceListed(int folder, const TListEntries& entries,
                                              const TListFolders& folders, const TRenamePlan& plan,
                                              bool stamps, const TValuesVersion& valuesVersion);

// The names of the entries a run found changed since they were listed: each stays in
// conflict (rcChanged) in every plan marked, whatever the plan finds of it, until the marks
// are cleared (by the next preview or refill).
class TChangedMarks {
public:
    void Add(const TListEntries& entries, const std::vector<TChangedEntry>& changed);
    void Clear() { FNames.clear(); }
    void Mark(const TListEntries& entries, TRenamePlan& plan) const;

private:
    // The entry's name, and its folder in a list of a tree.
    static std::string Key(const TListEntry& entry);

    TTextSet FNames;
};
