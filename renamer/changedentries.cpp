#include "renamer/changedentries.h"

#include "files/directorystream.h"
#include "renamer/valuereading.h"
#include "run/entrykeys.h"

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

// The touched rows by name, in an open-addressing table of rows, so that the folder's
// listing is gone through once without a string made for any name.
class TRowsByName {
public:
    TRowsByName(const TListEntries& entries, const std::vector<std::uint32_t>& rows)
        : FEntries(entries), FSlots(std::bit_ceil(2 * rows.size() + 2), noRow) {
        for (const std::uint32_t row : rows) {
            FSlots[FreeSlot(NameHash(entries[row].Name))] = row;
        }
    }

    // The row of the name; noRow when none has it.
    std::uint32_t Find(std::string_view name) const {
        for (std::size_t index = Start(NameHash(name));; index = Next(index)) {
            const std::uint32_t row = FSlots[index];
            if (row == noRow || FEntries[row].Name == name) {
                return row;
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
    std::vector<std::uint32_t> FSlots;
};

} // namespace

std::vector<TChangedEntry> ChangedSinceListed(int folder, const TListEntries& entries,
                                              const TRenamePlan& plan, bool stamps,
                                              const TValuesVersion& valuesVersion) {
    const std::vector<std::uint32_t> rows = TouchedRows(plan, stamps);
    const TDirectoryStream listing = OpenDirectoryAt(folder);
    if (rows.empty() || !listing) {
        return {};
    }
    const TRowsByName byName(entries, rows);
    // What the listing gives now for each touched row's name; empty for a name gone.
    std::vector<std::optional<std::uint64_t>> listedNow(entries.size());
    while (const dirent* listed = readdir(listing.get())) {
        const std::uint32_t row = byName.Find(listed->d_name);
        if (row != noRow) {
            listedNow[row] = entries[row].ListedInode != 0 ? listed->d_ino : 0;
        }
    }
    std::vector<TChangedEntry> result;
    for (const std::uint32_t row : rows) {
        const std::optional<std::uint64_t> inode = listedNow[row];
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
    std::sort(result.begin(), result.end(),
              [](const TChangedEntry& a, const TChangedEntry& b) { return a.Row < b.Row; });
    return result;
}

void TChangedMarks::Add(const TListEntries& entries, const std::vector<TChangedEntry>& changed) {
    for (const TChangedEntry& entry : changed) {
        FNames.emplace(entries[entry.Row].Name);
    }
}

void TChangedMarks::Mark(const TListEntries& entries, TRenamePlan& plan) const {
    if (FNames.empty()) {
        return;
    }
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (entries[row].Selected && FNames.contains(entries[row].Name) &&
            plan.Conflicts[row] != rcChanged) {
            plan.ConflictCount += IsConflict(plan.Conflicts[row]) ? 0 : 1;
            plan.Conflicts[row] = rcChanged;
        }
    }
}
