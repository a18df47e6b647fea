#include "run/renameplan.h"

#include <bit>
#include <climits>
#include <functional>
#include <unistd.h>

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

// A hash index from a name to the position of the entry it belongs to. The names stay in
// the entries; the index holds positions only, in one block made once per plan.
class TNameIndex {
public:
    TNameIndex(const TListEntries& entries, std::string TListEntry::*key)
        : FEntries(entries), FKey(key), FSlots(std::bit_ceil(entries.size() * 2 + 2), none),
          FMask(FSlots.size() - 1) {}

    // The slot that holds the name's position, or the empty slot it would go into.
    std::size_t& Slot(std::string_view name) {
        std::size_t slot = std::hash<std::string_view>{}(name)&FMask;
        while (FSlots[slot] != none && FEntries[FSlots[slot]].*FKey != name) {
            slot = (slot + 1) & FMask;
        }
        return FSlots[slot];
    }

    std::size_t Find(std::string_view name) { return Slot(name); }

private:
    const TListEntries& FEntries;
    std::string TListEntry::*FKey;
    std::vector<std::size_t> FSlots;
    std::size_t FMask;
};

// A new name that the file system takes as a name in the folder, and nothing else.
bool IsPlainName(std::string_view name, std::size_t nameLimit) {
    return !name.empty() && name.size() <= nameLimit && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool IsMover(const TListEntry& entry) {
    return entry.Selected && entry.Preview != entry.Name;
}

// Finds the conflicts of a list and, for each entry that is ready, the entry that holds
// its new name and has to move away first.
class TPlanner {
public:
    TPlanner(const TListEntries& entries, const TUnlistedNames& unlisted, std::size_t nameLimit)
        : FEntries(entries), FUnlisted(unlisted), FNameLimit(nameLimit),
          FHolders(entries, &TListEntry::Name), FTargets(entries, &TListEntry::Preview),
          FNext(entries.size(), none) {
        FPlan.Conflicts.assign(entries.size(), rcNone);
    }

    TRenamePlan Plan() && {
        IndexHolders();
        MarkOwnConflicts();
        MarkTakenNames();
        SpreadConflicts();
        ScheduleSteps();
        return std::move(FPlan);
    }

private:
    // Every name of the list with the entry that holds it: its first selected listing, or
    // its first listing when none is selected.
    void IndexHolders() {
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            std::size_t& holder = FHolders.Slot(FEntries[position].Name);
            if (holder == none || (FEntries[position].Selected && !FEntries[holder].Selected)) {
                holder = position;
            }
        }
    }

    // The conflicts an entry has on its own or with another entry's new name.
    void MarkOwnConflicts() {
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            const TListEntry& entry = FEntries[position];
            if (!IsMover(entry)) {
                continue;
            }
            if (!IsPlainName(entry.Preview, FNameLimit)) {
                Mark(position, rcInvalidName);
            } else if (FHolders.Find(entry.Name) != position) {
                Mark(position, rcListedTwice);
            } else if (std::size_t& first = FTargets.Slot(entry.Preview); first == none) {
                first = position;
            } else {
                Mark(first, rcSameNewName);
                Mark(position, rcSameNewName);
            }
        }
    }

    // A new name held by an entry that stays, or by a name that is not listed, is taken;
    // one held by an entry that moves is free once that entry has moved.
    void MarkTakenNames() {
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            const TListEntry& entry = FEntries[position];
            if (!IsMover(entry) || FPlan.Conflicts[position] != rcNone) {
                continue;
            }
            const std::size_t holder = FHolders.Find(entry.Preview);
            if (holder != none ? !IsMover(FEntries[holder]) : FUnlisted.Contains(entry.Preview)) {
                Mark(position, rcTaken);
            } else {
                FNext[position] = holder;
            }
        }
    }

    // An entry that cannot move keeps its name, so the entry that waits for that name
    // cannot move either, and so on down the chain.
    void SpreadConflicts() {
        while (!FBlocked.empty()) {
            const std::size_t blocked = FBlocked.back();
            FBlocked.pop_back();
            const std::string& name = FEntries[blocked].Name;
            if (FHolders.Find(name) != blocked) {
                continue;
            }
            const std::size_t waiting = FTargets.Find(name);
            if (waiting != none && FPlan.Conflicts[waiting] == rcNone) {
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
        std::vector<bool> scheduled(FEntries.size(), false);
        std::vector<std::size_t> path;
        for (std::size_t position = 0; position < FEntries.size(); ++position) {
            const TListEntry& entry = FEntries[position];
            if (!entry.Selected) {
                FPlan.Steps.push_back({position, rsPass});
            } else if (entry.Preview == entry.Name) {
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
    TNameIndex FHolders;
    TNameIndex FTargets;
    // For a ready entry, the entry that holds its new name and moves first; else none.
    std::vector<std::size_t> FNext;
    std::vector<std::size_t> FBlocked;
    TRenamePlan FPlan;
};

} // namespace

std::string_view ConflictReason(TRenameConflict conflict) {
    switch (conflict) {
    case rcTaken:
        return "taken by an existing file";
    case rcSameNewName:
        return "the same new name as another entry";
    case rcListedTwice:
        return "listed twice";
    case rcInvalidName:
        return "not a valid name";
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
