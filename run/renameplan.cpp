#include "run/renameplan.h"

#include "files/translatable.h"
#include "listing/prefault.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <unistd.h>

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);
constexpr std::uint32_t noEntry = UINT32_MAX;
// How many entries ahead a pass over the list asks for the slot it is going to probe, so
// that the slots come from memory while the entries before are handled.
constexpr std::size_t prefetchDistance = 16;

std::uint32_t NameHash(std::string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}

// A name of the list: the entry that holds it, and the first entry that is to get it.
struct TNameSlot {
    std::uint32_t Hash = 0;
    std::uint32_t Holder = noEntry;
    std::uint32_t Taker = noEntry;
};

// The names and new names of a list in one open-addressing table. The texts stay in the
// entries; a slot holds positions and a hash, so that a probe reads an entry only when the
// hash matches.
class TNameTable {
public:
    TNameTable(const TListEntries& entries)
        : FEntries(entries), FSlots(FreshSlots(std::bit_ceil(entries.size() * 4 + 2))),
          FMask(FSlots.size() - 1) {}

    // Asks for the slot a name of that hash is probed at first, ahead of the probe.
    void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&FSlots[hash & FMask]); }

    // The slot of the name, an empty one that the caller fills when the name is new.
    TNameSlot& Slot(std::string_view name, std::uint32_t hash) {
        for (std::size_t index = hash & FMask;; index = (index + 1) & FMask) {
            TNameSlot& slot = FSlots[index];
            if (slot.Holder == noEntry && slot.Taker == noEntry) {
                slot.Hash = hash;
                return slot;
            }
            if (slot.Hash == hash && KeyOf(slot) == name) {
                return slot;
            }
        }
    }

private:
    static std::vector<TNameSlot> FreshSlots(std::size_t count) {
        std::vector<TNameSlot> slots;
        slots.reserve(count);
        PrefaultCapacity(slots);
        slots.resize(count);
        return slots;
    }

    const std::string& KeyOf(const TNameSlot& slot) const {
        return slot.Holder != noEntry ? FEntries[slot.Holder].Name : FEntries[slot.Taker].Preview;
    }

    const TListEntries& FEntries;
    std::vector<TNameSlot> FSlots;
    std::size_t FMask;
};

// What the planner knows of an entry besides its conflict.
enum TEntryFlags : std::uint8_t {
    efMover = 1,
    // Not the entry that holds its name: a later listing of a name, or an unselected
    // listing when another one is selected.
    efSecondListing = 2,
    // A mover whose new name is looked up among the names.
    efLookedUp = 4,
};

// Finds the conflicts of a list and, for each entry that is ready, the entry that holds
// its new name and has to move away first.
class TPlanner {
public:
    TPlanner(const TListEntries& entries, const TUnlistedNames& unlisted, std::size_t nameLimit)
        : FEntries(entries), FUnlisted(unlisted), FNameLimit(nameLimit), FNames(entries),
          FNameSlots(entries.size()), FFlags(entries.size()), FHashes(entries.size()),
          FNext(entries.size(), none) {
        FPlan.Conflicts.assign(entries.size(), rcNone);
    }

    TRenamePlan Plan() && {
        IndexNames();
        CheckNewNames();
        IndexNewNames();
        SpreadConflicts();
        ScheduleSteps();
        return std::move(FPlan);
    }

private:
    // Every name of the list with the entry that holds it: its first selected listing, or
    // its first listing when none is selected.
    void IndexNames() {
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            PrefetchTextAhead(position, &TListEntry::Name);
            FHashes[position] = NameHash(FEntries[position].Name);
        }
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            PrefetchAhead(position, 0);
            const TListEntry& entry = FEntries[position];
            if (entry.Selected &&
                (entry.Preview != entry.Name || entry.PreviewState == psNoNewName)) {
                FFlags[position] |= efMover;
            }
            TNameSlot& slot = FNames.Slot(entry.Name, FHashes[position]);
            FNameSlots[position] = &slot;
            if (slot.Holder == noEntry) {
                slot.Holder = static_cast<std::uint32_t>(position);
            } else if (entry.Selected && !FEntries[slot.Holder].Selected) {
                FFlags[slot.Holder] |= efSecondListing;
                FPlan.AnyNameListedTwice = true;
                slot.Holder = static_cast<std::uint32_t>(position);
            } else {
                FFlags[position] |= efSecondListing;
                FPlan.AnyNameListedTwice = true;
            }
        }
    }

    // The conflicts a mover has on its own. A second listing is no conflict: its entry is
    // renamed at its first listing, and the second only says so.
    void CheckNewNames() {
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            PrefetchTextAhead(position, &TListEntry::Preview);
            if ((FFlags[position] & efMover) == 0) {
                continue;
            }
            if ((FFlags[position] & efSecondListing) != 0) {
                FPlan.Conflicts[position] = rcListedTwice;
                continue;
            }
            ++FPlan.ChangeCount;
            const std::string& preview = FEntries[position].Preview;
            if (FEntries[position].PreviewState == psNoNewName) {
                Mark(position, rcNoValue);
            } else if (!IsPlainName(preview, FNameLimit)) {
                Mark(position, rcInvalidName);
            } else {
                FFlags[position] |= efLookedUp;
                FHashes[position] = NameHash(preview);
            }
        }
    }

    // The conflicts of a new name with the names of others. A new name held by an entry
    // that stays, or by a name that is not listed, is taken; one held by an entry that
    // moves is free once that entry has moved.
    void IndexNewNames() {
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            PrefetchAhead(position, efLookedUp);
            if ((FFlags[position] & efLookedUp) == 0) {
                continue;
            }
            const std::string& preview = FEntries[position].Preview;
            TNameSlot& slot = FNames.Slot(preview, FHashes[position]);
            if (slot.Taker != noEntry) {
                Mark(slot.Taker, rcSameNewName);
                Mark(position, rcSameNewName);
                continue;
            }
            slot.Taker = static_cast<std::uint32_t>(position);
            if (slot.Holder != noEntry ? (FFlags[slot.Holder] & efMover) == 0
                                       : FUnlisted.Contains(preview)) {
                Mark(position, rcTaken);
            } else if (slot.Holder != noEntry) {
                FNext[position] = slot.Holder;
            }
        }
    }

    // Asks for the text of the entry some positions on, which a long text keeps apart.
    void PrefetchTextAhead(std::size_t position, std::string TListEntry::*text) const {
        if (position + prefetchDistance < FEntries.size()) {
            __builtin_prefetch((FEntries[position + prefetchDistance].*text).data());
        }
    }

    // Asks for the slot of the entry some positions on, when that entry has the flag (or
    // for any entry with none), so that the probe does not wait for memory.
    void PrefetchAhead(std::size_t position, std::uint8_t flag) const {
        const std::size_t ahead = position + prefetchDistance;
        if (ahead < FEntries.size() && (flag == 0 || (FFlags[ahead] & flag) != 0)) {
            FNames.Prefetch(FHashes[ahead]);
        }
    }

    // An entry that cannot move keeps its name, so the entry that waits for that name
    // cannot move either, and so on down the chain.
    void SpreadConflicts() {
        while (!FBlocked.empty()) {
            const std::size_t blocked = FBlocked.back();
            FBlocked.pop_back();
            const std::uint32_t waiting = FNameSlots[blocked]->Taker;
            if (waiting != noEntry && FPlan.Conflicts[waiting] == rcNone) {
                Mark(waiting, rcTaken);
            }
        }
    }

    void Mark(std::size_t position, TRenameConflict conflict) {
        if (FPlan.Conflicts[position] == rcNone) {
            ++FPlan.ConflictCount;
            FBlocked.push_back(position);
        }
        FPlan.Conflicts[position] = conflict;
    }

    // The list order, except that an entry waits for the chain or cycle it begins.
    void ScheduleSteps() {
        FPlan.Steps.reserve(FEntries.size() + 1);
        PrefaultCapacity(FPlan.Steps);
        std::vector<bool> scheduled(FEntries.size(), false);
        std::vector<std::size_t> path;
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            if (!FEntries[position].Selected || (FFlags[position] & efSecondListing) != 0) {
                FPlan.Steps.push_back({position, rsPass});
            } else if ((FFlags[position] & efMover) == 0) {
                FPlan.Steps.push_back({position, rsKeep});
            } else if (FPlan.Conflicts[position] != rcNone) {
                FPlan.Steps.push_back({position, rsConflict});
            } else if (!scheduled[position]) {
                FollowChain(position, scheduled, path);
                ScheduleChain(path);
            }
        }
    }

    // The entries from start on, each waiting for the next, up to one whose new name is
    // free or already freed, or back to start.
    void FollowChain(std::size_t start, std::vector<bool>& scheduled,
                     std::vector<std::size_t>& path) const {
        path.clear();
        for (std::size_t position = start; position != none && !scheduled[position];
             position = FNext[position]) {
            scheduled[position] = true;
            path.push_back(position);
        }
    }

    void ScheduleChain(const std::vector<std::size_t>& path) {
        const bool cycle = FNext[path.back()] == path.front();
        if (cycle) {
            FPlan.Steps.push_back({path.front(), rsToTemporary});
        }
        for (auto it = path.rbegin(); it != path.rend() - (cycle ? 1 : 0); ++it) {
            FPlan.Steps.push_back({*it, rsRename});
        }
        if (cycle) {
            FPlan.Steps.push_back({path.front(), rsFromTemporary});
        }
    }

    const TListEntries& FEntries;
    const TUnlistedNames& FUnlisted;
    std::size_t FNameLimit;
    TNameTable FNames;
    // The slot of each entry's name.
    std::vector<TNameSlot*> FNameSlots;
    std::vector<std::uint8_t> FFlags;
    // The hash of each entry's name, then of each looked-up entry's new name.
    std::vector<std::uint32_t> FHashes;
    // For a ready entry, the entry that holds its new name and moves first; else none.
    std::vector<std::size_t> FNext;
    std::vector<std::size_t> FBlocked;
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
    case rcNone:
        break;
    }
    return {};
}

TRenamePlan PlanRenames(const TListEntries& entries, const TUnlistedNames& unlisted,
                        std::size_t nameLimit) {
    return TPlanner(entries, unlisted, nameLimit).Plan();
}

std::size_t NameLengthLimit(const std::string& folder) {
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}
