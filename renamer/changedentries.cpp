#include "renamer/changedentries.h"

#include "files/directorystream.h"
#include "renamer/valuereading.h"
#include "run/entrykeys.h"
#include "run/listedfolder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>

namespace {

constexpr std::uint32_t noRow = UINT32_MAX;

// The rows a run touches, each once: a cycle's first entry has two steps.
std::vector<std::uint32_t> TouchedRows(const TRenamePlan& plan, bool stamps) {
    std::vector<std::uint32_t> rows;
    for (const TRenameStep& step : plan.Steps) {
        if (step.Kind == rsRename || step.Kind == rsToTemporary ||
            (stamps && step.Kind == rsKeep)) {
            rows.push_back(step.Position);
        }
    }
    return rows;
}

// The touched rows of a folder by name, in an open-addressing table of their places in the
// rows given, so that the folder's listing is gone through once without a string made for
// any name.
class TRowsByName {
public:
    TRowsByName(const TListEntries& entries, const std::vector<std::uint32_t>& rows)
        : FEntries(entries), FRows(rows), FSlots(std::bit_ceil(2 * rows.size() + 2), noRow) {
        for (std::uint32_t place = 0; place < rows.size(); ++place) {
            FSlots[FreeSlot(NameHash(entries[rows[place]].Name))] = place;
        }
    }

    // The place of the name's row; noRow when none has it.
    std::uint32_t Find(std::string_view name) const {
        for (std::size_t index = Start(NameHash(name));; index = Next(index)) {
            const std::uint32_t place = FSlots[index];
            if (place == noRow || FEntries[FRows[place]].Name == name) {
                return place;
            }
        }
    }

private:
    std::size_t Start(std::uint32_t hash) const {
        return (hash * 0x9E3779B1U) & (FSlots.size() - 1);
    }
    std::size_t Next(std::size_t index) const { return (index + 1) & (FSlots.size() - 1); }

    std::size_t FreeSlot(std::uint32_t hash) const {
        std::size_t index = Start(hash);
        while (FSlots[index] != noRow) {
            index = Next(index);
        }
        return index;
    }

    const TListEntries& FEntries;
    const std::vector<std::uint32_t>& FRows;
    std::vector<std::uint32_t> FSlots;
};

// The touched rows of one folder found changed, added to the result. A folder that cannot
// be read tells nothing changed; one that is gone is told by the run.
void AddChangedInFolder(int folder, const TListEntries& entries,
                        const std::vector<std::uint32_t>& rows, const TValuesVersion& valuesVersion,
                        std::vector<TChangedEntry>& result) {
    const TDirectoryStream listing = OpenDirectoryAt(folder);
    if (rows.empty() || !listing) {
        return;
    }
    const TRowsByName byName(entries, rows);
    // What the listing gives now for each touched row's name, by place; empty for a name gone.
    std::vector<std::optional<std::uint64_t>> listedNow(rows.size());
    while (const dirent* listed = readdir(listing.get())) {
        const std::uint32_t place = byName.Find(listed->d_name);
        if (place != noRow) {
            listedNow[place] = entries[rows[place]].ListedInode != 0 ? listed->d_ino : 0;
        }
    }
    for (std::uint32_t place = 0; place < rows.size(); ++place) {
        const std::uint32_t row = rows[place];
        const std::optional<std::uint64_t> inode = listedNow[place];
        bool differs = !inode || *inode != entries[row].ListedInode;
        if (!differs && valuesVersion) {
            if (const std::optional<TFileVersion> version = valuesVersion(entries[row])) {
                struct stat status {};
                differs =
                    fstatat(folder, entries[row].Name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
                    FileVersionOf(status) != *version;
            }
        }
        if (differs) {
            result.push_back({row, inode.value_or(0)});
        }
    }
}

} // namespace

std::vector<TChangedEntry> ChangedSinceListed(int folder, const TListEntries& entries,
                                              const TListFolders& folders, const TRenamePlan& plan,
                                              bool stamps, const TValuesVersion& valuesVersion) {
    std::vector<std::uint32_t> rows = TouchedRows(plan, stamps);
    std::vector<TChangedEntry> result;
    if (!folders.IsTree()) {
        AddChangedInFolder(folder, entries, rows, valuesVersion, result);
    } else {
        std::vector<std::vector<std::uint32_t>> rowsByFolder(folders.Size());
        for (const std::uint32_t row : rows) {
            rowsByFolder[entries[row].Folder].push_back(row);
        }
        rows = {};
        for (std::uint32_t index = 0; index < folders.Size(); ++index) {
            if (!rowsByFolder[index].empty()) {
                const TFileDescriptor opened = OpenListedFolder(folder, folders, index);
                AddChangedInFolder(opened.Get(), entries, rowsByFolder[index], valuesVersion,
                                   result);
            }
        }
    }
    std::sort(result.begin(), result.end(),
              [](const TChangedEntry& a, const TChangedEntry& b) { return a.Row < b.Row; });
    return result;
}

void TChangedMarks::Add(const TListEntries& entries, const std::vector<TChangedEntry>& changed) {
    for (const TChangedEntry& entry : changed) {
        FNames.emplace(Key(entries[entry.Row]));
    }
}

void TChangedMarks::Mark(const TListEntries& entries, TRenamePlan& plan) const {
    if (FNames.empty()) {
        return;
    }
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (entries[row].Selected && FNames.contains(Key(entries[row])) &&
            plan.Conflicts[row] != rcChanged) {
            plan.ConflictCount += IsConflict(plan.Conflicts[row]) ? 0 : 1;
            plan.Conflicts[row] = rcChanged;
        }
    }
}

std::string TChangedMarks::Key(const TListEntry& entry) {
    std::string key;
    if (entry.Folder != 0) {
        key = std::to_string(entry.Folder);
        key.push_back('\0');
    }
    key.append(entry.Name);
    return key;
}
