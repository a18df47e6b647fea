#include "run/renameplan.h"

#include "base/prefault.h"
#include "base/slicedwork.h"
#include "files/translatable.h"
#include "run/casefold.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::uint32_t noEntry = UINT32_MAX;
// How many entries the threads take at a time where they group the keys by part: so little
// is done for each that a shorter list is grouped faster on the calling thread alone.
constexpr std::size_t entriesPerSlice = 65536;
// About how many names and new names a part of the name table holds: few enough that the
// part being filled stays in the core's own cache.
constexpr std::size_t namesPerPart = 16384;

// A name or a new name by the entry it belongs to, with its hash; its text is read only
// where the hash of a slot matches.
struct TKey {
    std::uint32_t Position;
    std::uint32_t Hash;
};

// Which text of its entry a key is: the name or the new name (the Preview).
using TKeyText = TShortText TListEntry::*;

// A name of the list: the entry that holds it, and the first entry that is to get it.
// Without member initializers, so that a new table is not written once before each part
// is made empty by the thread that fills it.
struct TNameSlot {
    std::uint32_t Hash;
    std::uint32_t Holder;
    std::uint32_t Taker;
};

constexpr TNameSlot emptySlot{.Hash = 0, .Holder = noEntry, .Taker = noEntry};

// What the planner learns of an entry, in the bits of its key flags left free.
enum TPlanFlags : std::uint8_t {
    // Not the entry that holds its name: a later listing of a name, or an unselected
    // listing when another one is selected.
    pfSecondListing = 16,
    // A mover whose new name is looked up among the names.
    pfLookedUp = 32,
};

// The naming and the unlisted names of each folder of a list, by folder index; a list of
// one folder has them once.
class TFolderNamings {
public:
    TFolderNamings(std::span<const TFolderNaming> naming, std::span<const TUnlistedNames> unlisted)
        : FNaming(naming), FUnlisted(unlisted),
          FAnyUnlisted(
              std::any_of(unlisted.begin(), unlisted.end(),
                          [](const TUnlistedNames& names) { return !names.Names.empty(); })) {}

    std::size_t FolderCount() const { return FNaming.size(); }
    bool IgnoresCase(std::uint32_t folder) const { return FNaming[folder].IgnoresCase; }
    // Whether any folder has names the list leaves out.
    bool AnyUnlisted() const { return FAnyUnlisted; }

    // The names the folder holds that the list leaves out; none when none are known.
    const TUnlistedNames& Unlisted(std::uint32_t folder) const {
        static const TUnlistedNames none;
        return folder < FUnlisted.size() ? FUnlisted[folder] : none;
    }

private:
    std::span<const TFolderNaming> FNaming;
    std::span<const TUnlistedNames> FUnlisted;
    bool FAnyUnlisted;
};

// The folder of each entry of a list by its position: all 0 for a list of one folder.
class TFoldersByPosition {
public:
    explicit TFoldersByPosition(std::vector<std::uint32_t> folders)
        : FFolders(std::move(folders)) {}

    bool IsTree() const { return !FFolders.empty(); }
    std::uint32_t operator[](std::size_t position) const {
        return FFolders.empty() ? 0 : FFolders[position];
    }
    const std::vector<std::uint32_t>& All() const { return FFolders; }

private:
    std::vector<std::uint32_t> FFolders;
};

// The names and new names of a list in one open-addressing table. The texts stay in the
// entries; a slot holds positions and a hash, so that a probe reads an entry only when the
// hash matches. The table is split into parts by the top bits of the hash: a name is always
// in the same part, so the parts can be filled one after another, each while it stays in
// cache, or side by side by threads, each part in list order. In a folder that ignores
// letter case the hashes are those of the folded names, and names are compared folded. In
// a list of a folder tree a name is one of its folder: names of two folders never match.
class TNameTable {
public:
    TNameTable(const TListEntries& entries, std::size_t keyCount, const TFolderNamings& naming,
               const TFoldersByPosition& folderOf)
        : FEntries(entries),
          FPartCount(std::bit_ceil(std::max<std::size_t>(keyCount / namesPerPart, 1))),
          FNaming(naming), FFolderOf(folderOf) {}

    std::size_t PartCount() const { return FPartCount; }

    std::size_t PartOf(std::uint32_t hash) const {
        return static_cast<std::size_t>((std::uint64_t{hash} * FPartCount) >> 32);
    }

    // Gives each part room for the number of names that go into it, at most three quarters
    // full. The slots are made empty as each part is started.
    void Size(const std::vector<std::size_t>& keysPerPart) {
        FPartBegin.resize(FPartCount + 1);
        for (std::size_t part = 0; part < FPartCount; ++part) {
            const std::size_t size = keysPerPart[part] + keysPerPart[part] / 3 + 2;
            FPartBegin[part + 1] = FPartBegin[part] + size;
        }
        FSlots = std::make_unique_for_overwrite<TNameSlot[]>(FPartBegin.back());
    }

    void StartPart(std::size_t part) {
        TNameSlot* const begin = &FSlots[FPartBegin[part]];
        TNameSlot* const end = &FSlots[FPartBegin[part + 1]];
        PrefaultForWriting(begin, static_cast<std::size_t>(end - begin) * sizeof(TNameSlot));
        std::fill(begin, end, emptySlot);
    }

    // Asks for the slots of a part that is filled again, one cache line after another,
    // rather than waiting for each at its first probe.
    void ResumePart(std::size_t part) const {
        constexpr std::size_t slotsPerLine = 64 / sizeof(TNameSlot);
        for (std::size_t index = FPartBegin[part]; index < FPartBegin[part + 1];
             index += slotsPerLine) {
            __builtin_prefetch(&FSlots[index]);
        }
    }

    // The slot of the name, an empty one that the caller fills when the name is new.
    TNameSlot& Slot(const TKey& key, TKeyText text) {
        const std::uint32_t hash = key.Hash;
        const std::size_t partIndex = PartOf(hash);
        TNameSlot* part = &FSlots[FPartBegin[partIndex]];
        const std::size_t size = FPartBegin[partIndex + 1] - FPartBegin[partIndex];
        for (std::size_t index = FirstIndex(hash, size);;
             index = index + 1 == size ? 0 : index + 1) {
            TNameSlot& slot = part[index];
            if (slot.Holder == noEntry && slot.Taker == noEntry) {
                slot.Hash = hash;
                return slot;
            }
            if (slot.Hash == hash && SameName(slot, key.Position, text)) {
                return slot;
            }
        }
    }

private:
    // Where a name's probe starts in a part of the size: the top bits chose the part, so
    // the hash is mixed first, and the mixed hash is scaled to the size.
    static std::size_t FirstIndex(std::uint32_t hash, std::size_t size) {
        const std::uint32_t mixed = hash * 0x9E3779B1U;
        return static_cast<std::size_t>((std::uint64_t{mixed} * size) >> 32);
    }

    // Whether the slot's name is the text of the entry at the position, in its folder.
    bool SameName(const TNameSlot& slot, std::size_t position, TKeyText text) const {
        const std::uint32_t other = slot.Holder != noEntry ? slot.Holder : slot.Taker;
        const std::uint32_t folder = FFolderOf[position];
        if (FFolderOf[other] != folder) {
            return false;
        }
        const std::string_view name =
            slot.Holder != noEntry ? FEntries[other].Name : FEntries[other].Preview;
        const std::string_view entryText = FEntries[position].*text;
        return FNaming.IgnoresCase(folder) ? EqualIgnoringCase(name, entryText) : name == entryText;
    }

    const TListEntries& FEntries;
    const std::size_t FPartCount;
    const TFolderNamings& FNaming;
    const TFoldersByPosition& FFolderOf;
    std::vector<std::size_t> FPartBegin;
    std::unique_ptr<TNameSlot[]> FSlots;
};

// The keys of the entries that the filter takes, grouped by the part of the table their
// hash falls in, in list order within each group. The list is gone through in slices on
// threads: each slice counts its keys of each part, and then writes them from where the
// same part's keys of the slices before it end.
class TPartOrder {
public:
    template <typename TFilter>
    TPartOrder(const TNameTable& names, const std::vector<std::uint32_t>& hashes,
               const TFilter& takes)
        : FBegin(names.PartCount() + 1, 0) {
        const std::size_t parts = names.PartCount();
        const std::size_t sliceCount = SliceCount(hashes.size(), entriesPerSlice);
        // For each slice and part, the count of its keys, then where they go.
        std::vector<std::size_t> next(sliceCount * parts, 0);
        const auto forEachKey = [&](const auto& handle) {
            ForEachSlice(hashes.size(), sliceCount, [&](const TSlice& slice) {
                std::size_t* sliceNext = &next[slice.Index * parts];
                for (std::size_t position = slice.Begin; position < slice.End; ++position) {
                    if (takes(position)) {
                        handle(sliceNext[names.PartOf(hashes[position])], position);
                    }
                }
            });
        };
        forEachKey([](std::size_t& count, std::size_t) { ++count; });
        std::size_t offset = 0;
        for (std::size_t part = 0; part < parts; ++part) {
            FBegin[part] = offset;
            for (std::size_t slice = 0; slice < sliceCount; ++slice) {
                offset += std::exchange(next[slice * parts + part], offset);
            }
        }
        FBegin[parts] = offset;
        FKeys = std::make_unique_for_overwrite<TKey[]>(offset);
        forEachKey([&](std::size_t& at, std::size_t position) {
            FKeys[at++] = {static_cast<std::uint32_t>(position), hashes[position]};
        });
    }

    std::span<const TKey> Part(std::size_t part) const {
        return {&FKeys[FBegin[part]], FBegin[part + 1] - FBegin[part]};
    }

private:
    std::vector<std::size_t> FBegin;
    std::unique_ptr<TKey[]> FKeys;
};

// The conflicts found by one thread: how many entries got their first, and which entries
// are blocked by one.
struct TMarks {
    std::size_t Count = 0;
    std::vector<std::size_t> Blocked;
};

// Finds the conflicts of a list and, for each entry that is ready, the entry that holds
// its new name and has to move away first. It works on the entries' keys and reads a text
// only where two hashes match; the name table is filled part by part, the parts shared
// among threads.
class TPlanner {
public:
    TPlanner(const TListEntries& entries, const TFolderNamings& naming, TEntryKeys keys,
             const TListFolders* folders)
        : FEntries(entries), FNaming(naming), FFolders(folders), FFolderOf(std::move(keys.Folders)),
          FFlags(std::move(keys.Flags)), FNameHashes(std::move(keys.NameHashes)),
          FNewNameHashes(std::move(keys.NewNameHashes)), FNext(entries.size(), noEntry) {
        FPlan.Conflicts.assign(entries.size(), rcNone);
    }

    TRenamePlan Plan() && {
        {
            TNameTable names(FEntries, FEntries.size() + PlainNewNameCount(), FNaming, FFolderOf);
            SizeTable(names);
            IndexNames(names);
            CheckNewNames();
            FoldUnlisted();
            IndexNewNames(names);
            SpreadConflicts(names);
        }
        // The table, the largest part of a plan's work, goes before the steps come.
        ScheduleSteps();
        return std::move(FPlan);
    }

private:
    std::size_t PlainNewNameCount() const {
        return static_cast<std::size_t>(
            std::count_if(FFlags.begin(), FFlags.end(),
                          [](std::uint8_t flags) { return (flags & ekPlainNewName) != 0; }));
    }

    // Room in each part for its names and the new names that may be looked up there.
    void SizeTable(TNameTable& names) const {
        std::vector<std::size_t> keysPerPart(names.PartCount(), 0);
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            ++keysPerPart[names.PartOf(FNameHashes[position])];
            if ((FFlags[position] & ekPlainNewName) != 0) {
                ++keysPerPart[names.PartOf(FNewNameHashes[position])];
            }
        }
        names.Size(keysPerPart);
    }

    // Runs work for every part of the table, the parts taken by the threads in turn.
    void ForEachPart(const TNameTable& names,
                     const std::function<void(std::size_t part, TMarks& marks)>& work) {
        std::vector<TMarks> marks(names.PartCount());
        ForEachSlice(names.PartCount(), names.PartCount(),
                     [&](const TSlice& slice) { work(slice.Index, marks[slice.Index]); });
        for (TMarks& found : marks) {
            FMarks.Count += found.Count;
            FMarks.Blocked.insert(FMarks.Blocked.end(), found.Blocked.begin(), found.Blocked.end());
        }
    }

    // Every name of the list with the entry that holds it: its first selected listing, or
    // its first listing when none is selected.
    void IndexNames(TNameTable& names) {
        const TPartOrder order(names, FNameHashes, [](std::size_t) { return true; });
        ForEachPart(names, [&](std::size_t part, TMarks&) {
            names.StartPart(part);
            for (const TKey& key : order.Part(part)) {
                IndexName(names, key);
            }
        });
    }

    void IndexName(TNameTable& names, const TKey& key) {
        const std::size_t position = key.Position;
        const bool selected = (FFlags[position] & ekSelected) != 0;
        TNameSlot& slot = names.Slot(key, &TListEntry::Name);
        if (slot.Holder == noEntry) {
            slot.Holder = static_cast<std::uint32_t>(position);
        } else if (FNaming.IgnoresCase(FFolderOf[position]) &&
                   FEntries[slot.Holder].Name != FEntries[position].Name) {
            HoldTwin(slot, position);
        } else if (selected && (FFlags[slot.Holder] & ekSelected) == 0) {
            FFlags[slot.Holder] |= pfSecondListing;
            slot.Holder = static_cast<std::uint32_t>(position);
        } else {
            FFlags[position] |= pfSecondListing;
        }
    }

    // Two names of the folder that fold alike: the folder keeps them apart, so they are two
    // entries, and neither is a second listing of the other. The name is held by one that
    // stays, if either does, so that a new name equal to both is taken.
    void HoldTwin(TNameSlot& slot, std::size_t position) const {
        if ((FFlags[slot.Holder] & ekMover) != 0 && (FFlags[position] & ekMover) == 0) {
            slot.Holder = static_cast<std::uint32_t>(position);
        }
    }

    // The conflicts a mover has on its own. A second listing is no conflict: its entry is
    // renamed at its first listing, and the second only says so.
    void CheckNewNames() {
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            const std::uint8_t flags = FFlags[position];
            FPlan.AnyNameListedTwice |= (flags & pfSecondListing) != 0;
            if ((flags & ekMover) == 0) {
                continue;
            }
            if ((flags & pfSecondListing) != 0) {
                FPlan.Conflicts[position] = rcListedTwice;
                continue;
            }
            ++FPlan.ChangeCount;
            if ((flags & ekNoNewName) != 0) {
                Mark(position, rcNoValue, FMarks);
            } else if ((flags & ekPlainNewName) == 0) {
                Mark(position, rcInvalidName, FMarks);
            } else {
                FFlags[position] |= pfLookedUp;
            }
        }
    }

    // The conflicts of a new name with the names of others. A new name held by an entry
    // that stays, or by a name that is not listed, is taken; one held by an entry that
    // moves is free once that entry has moved.
    void IndexNewNames(TNameTable& names) {
        const TPartOrder order(names, FNewNameHashes, [&](std::size_t position) {
            return (FFlags[position] & pfLookedUp) != 0;
        });
        ForEachPart(names, [&](std::size_t part, TMarks& marks) {
            names.ResumePart(part);
            for (const TKey& key : order.Part(part)) {
                IndexNewName(names, key, marks);
            }
        });
    }

    void IndexNewName(TNameTable& names, const TKey& key, TMarks& marks) {
        const std::size_t position = key.Position;
        TNameSlot& slot = names.Slot(key, &TListEntry::Preview);
        if (slot.Taker != noEntry) {
            Mark(slot.Taker, rcSameNewName, marks);
            Mark(position, rcSameNewName, marks);
            return;
        }
        slot.Taker = static_cast<std::uint32_t>(position);
        if (slot.Holder != noEntry ? (FFlags[slot.Holder] & ekMover) == 0 : IsUnlisted(position)) {
            Mark(position, rcTaken, marks);
        } else if (slot.Holder != noEntry) {
            FNext[position] = slot.Holder;
        }
    }

    // In each folder that ignores letter case, the unlisted names folded and in byte order,
    // made once before the threads look new names up among them.
    void FoldUnlisted() {
        for (std::uint32_t folder = 0; folder < FNaming.FolderCount(); ++folder) {
            const std::vector<std::string>& unlisted = FNaming.Unlisted(folder).Names;
            if (!FNaming.IgnoresCase(folder) || unlisted.empty()) {
                continue;
            }
            FFoldedUnlisted.resize(FNaming.FolderCount());
            std::vector<std::string>& folded = FFoldedUnlisted[folder];
            folded.resize(unlisted.size());
            for (std::size_t i = 0; i < unlisted.size(); ++i) {
                FoldCase(unlisted[i], folded[i]);
            }
            std::sort(folded.begin(), folded.end());
        }
    }

    // Whether the entry's new name is held by a name of its folder that is not listed. Most
    // lists have none, and then the name's text is not read at all.
    bool IsUnlisted(std::size_t position) const {
        if (!FNaming.AnyUnlisted()) {
            return false;
        }
        const std::uint32_t folder = FFolderOf[position];
        const TUnlistedNames& unlisted = FNaming.Unlisted(folder);
        if (unlisted.Names.empty()) {
            return false;
        }
        const std::string_view preview = FEntries[position].Preview;
        if (!FNaming.IgnoresCase(folder)) {
            return unlisted.Contains(preview);
        }
        thread_local std::string folded;
        FoldCase(preview, folded);
        const std::vector<std::string>& names = FFoldedUnlisted[folder];
        return std::binary_search(names.begin(), names.end(), folded);
    }

    // An entry that cannot move keeps its name, so the entry that waits for that name
    // cannot move either, and so on down the chain.
    void SpreadConflicts(TNameTable& names) {
        while (!FMarks.Blocked.empty()) {
            const std::size_t blocked = FMarks.Blocked.back();
            FMarks.Blocked.pop_back();
            const TKey key{static_cast<std::uint32_t>(blocked), FNameHashes[blocked]};
            const std::uint32_t waiting = names.Slot(key, &TListEntry::Name).Taker;
            if (waiting != noEntry && FPlan.Conflicts[waiting] == rcNone) {
                Mark(waiting, rcTaken, FMarks);
            }
        }
        FPlan.ConflictCount = FMarks.Count;
    }

    // Marks are counted and collected apart for each part of the table, and an entry's
    // marks all come from the part of its new name, so that threads never share them.
    void Mark(std::size_t position, TRenameConflict conflict, TMarks& marks) {
        if (FPlan.Conflicts[position] == rcNone) {
            ++marks.Count;
            marks.Blocked.push_back(position);
        }
        FPlan.Conflicts[position] = conflict;
    }

    // The list order, except that an entry waits for the chain or cycle it begins; in a
    // list of a folder tree, folder by folder, deepest first.
    void ScheduleSteps() {
        FPlan.Steps.reserve(FEntries.size() + 1);
        PrefaultCapacity(FPlan.Steps);
        std::vector<bool> scheduled(FEntries.size(), false);
        std::vector<std::size_t> path;
        if (!FFolderOf.IsTree()) {
            for (std::size_t position = 0; position < FEntries.size(); ++position) {
                Schedule(position, scheduled, path);
            }
            return;
        }
        for (const std::uint32_t position : PositionsDeepestFirst()) {
            Schedule(position, scheduled, path);
        }
    }

    // The positions of the list grouped by folder, the folders by Depth descending (those
    // of one depth in the order the list entered them), each folder's in list order.
    std::vector<std::uint32_t> PositionsDeepestFirst() const {
        const TListFolders& folders = *FFolders;
        std::vector<std::uint32_t> byDepth(folders.Size());
        std::iota(byDepth.begin(), byDepth.end(), 0U);
        std::stable_sort(byDepth.begin(), byDepth.end(), [&](std::uint32_t a, std::uint32_t b) {
            return folders[a].Depth > folders[b].Depth;
        });
        // Where each folder's positions begin, counted, then placed.
        std::vector<std::size_t> begin(folders.Size() + 1, 0);
        for (const std::uint32_t folder : FFolderOf.All()) {
            ++begin[folder];
        }
        std::size_t offset = 0;
        for (const std::uint32_t folder : byDepth) {
            offset += std::exchange(begin[folder], offset);
        }
        std::vector<std::uint32_t> positions(FEntries.size());
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            positions[begin[FFolderOf[position]]++] = static_cast<std::uint32_t>(position);
        }
        return positions;
    }

    void Schedule(std::size_t position, std::vector<bool>& scheduled,
                  std::vector<std::size_t>& path) {
        const std::uint8_t flags = FFlags[position];
        if ((flags & ekSelected) == 0 || (flags & pfSecondListing) != 0) {
            AddStep(position, rsPass);
        } else if ((flags & ekMover) == 0) {
            AddStep(position, rsKeep);
        } else if (FPlan.Conflicts[position] != rcNone) {
            AddStep(position, rsConflict);
        } else if (!scheduled[position]) {
            FollowChain(position, scheduled, path);
            ScheduleChain(path);
        }
    }

    void AddStep(std::size_t position, TRenameStepKind kind) {
        FPlan.Steps.push_back({static_cast<std::uint32_t>(position), kind});
    }

    // The entries from start on, each waiting for the next, up to one whose new name is
    // free or already freed, or back to start.
    void FollowChain(std::size_t start, std::vector<bool>& scheduled,
                     std::vector<std::size_t>& path) const {
        path.clear();
        for (std::size_t position = start; position != noEntry && !scheduled[position];
             position = FNext[position]) {
            scheduled[position] = true;
            path.push_back(position);
        }
    }

    void ScheduleChain(const std::vector<std::size_t>& path) {
        const bool cycle = FNext[path.back()] == path.front();
        if (cycle) {
            AddStep(path.front(), rsToTemporary);
        }
        for (auto it = path.rbegin(); it != path.rend() - (cycle ? 1 : 0); ++it) {
            AddStep(*it, rsRename);
        }
        if (cycle) {
            AddStep(path.front(), rsFromTemporary);
        }
    }

    const TListEntries& FEntries;
    const TFolderNamings& FNaming;
    // The list's folders; null for a list of one folder.
    const TListFolders* FFolders;
    TFoldersByPosition FFolderOf;
    // By folder, for those that ignore letter case and have unlisted names.
    std::vector<std::vector<std::string>> FFoldedUnlisted;
    std::vector<std::uint8_t> FFlags;
    std::vector<std::uint32_t> FNameHashes;
    // The hash of the new name of each mover whose new name is plain.
    std::vector<std::uint32_t> FNewNameHashes;
    // For a ready entry, the entry that holds its new name and moves first; else noEntry.
    std::vector<std::uint32_t> FNext;
    TMarks FMarks;
    TRenamePlan FPlan;
};

} // namespace

bool IsPlainName(std::string_view name, std::size_t nameLimit) {
    return !name.empty() && name.size() <= nameLimit && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\0'; });
}

std::string_view ConflictReason(TRenameConflict conflict) {
    switch (conflict) {
    case rcTaken:
        return QT_TRANSLATE_NOOP("Notes", "taken by an existing file");
    case rcSameNewName:
        return QT_TRANSLATE_NOOP("Notes", "the same new name as another entry");
    case rcListedTwice:
        return QT_TRANSLATE_NOOP("Notes", "listed twice");
    case rcInvalidName:
        return QT_TRANSLATE_NOOP("Notes", "not a valid name");
    case rcNoValue:
        return QT_TRANSLATE_NOOP("Notes", "no value for the pattern");
    case rcChanged:
        return QT_TRANSLATE_NOOP("Notes", "changed since it was listed");
    case rcNone:
        break;
    }
    return {};
}

TRenamePlan PlanRenames(const TListEntries& entries, const TUnlistedNames& unlisted,
                        std::size_t nameLimit, bool ignoresCase) {
    return PlanRenames(entries, unlisted, ReadEntryKeys(entries, nameLimit, ignoresCase));
}

TRenamePlan PlanRenames(const TListEntries& entries, const TUnlistedNames& unlisted,
                        TEntryKeys keys) {
    const TFolderNaming naming{keys.NameLimit, keys.IgnoresCase};
    const TFolderNamings namings({&naming, 1}, {&unlisted, 1});
    return TPlanner(entries, namings, std::move(keys), nullptr).Plan();
}

TRenamePlan PlanTreeRenames(const TListEntries& entries, const TListFolders& folders,
                            const std::vector<TUnlistedNames>& unlisted,
                            const std::vector<TFolderNaming>& naming) {
    const TFolderNamings namings(naming, unlisted);
    return TPlanner(entries, namings, ReadTreeEntryKeys(entries, naming), &folders).Plan();
}

std::size_t NameLengthLimit(const std::string& folder) {
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}
