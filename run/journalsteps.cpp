/*
 * Keeps the names of a run's steps back to back in one string and later visits the steps in order,
 * each with its entry's identity. The visit goes folder by folder: it takes the inodes passed to
 * Add where they will do, else reads the states of the entries from the folder. In the second case
 * the moves are replayed on those states, so steps must be added in the order the run takes them.
 */
#include "run/journalsteps.h"

#include "base/prefault.h"

#include <optional>
#include <sys/stat.h>

namespace {

// The entry that a step moves (its old name has the slot given), and its move in the
// states: its old name is free after the step, and its new name holds it, should a later
// step move it on from there.
std::optional<TEntryState> MoveEntry(TEntryStates& states, std::size_t oldSlot,
                                     std::string_view newName) {
    // Copied before the slot is cleared. With a to b and then b to c, the first step puts a's
    // entry in b's slot, where the second step finds it.
    const std::optional<TEntryState> entry = states[oldSlot];
    if (states.Name(oldSlot) != newName) {
        states[oldSlot].reset();
        if (const std::size_t target = states.Find(newName); target != TEntryStates::npos) {
            states[target] = entry;
        }
    }
    return entry;
}

} // namespace

void TJournalSteps::Reserve(std::size_t steps, std::size_t nameBytes) {
    FSteps.reserve(steps);
    PrefaultCapacity(FSteps);
    FNames.reserve(nameBytes);
    PrefaultForWriting(FNames.data(), FNames.capacity());
}

void TJournalSteps::Add(std::string_view oldName, std::string_view newName,
                        std::uint64_t listedInode, std::uint32_t folder) {
    // A single step with inode 0 makes every folder's entries be looked up.
    FAllListed = FAllListed && listedInode != 0;
    // Offsets stay right when FNames grows and moves. After "a.txt" and "b.txt" the next step
    // starts at offset 10.
    FSteps.push_back({FNames.size(), oldName.size(), newName.size(), listedInode, folder});
    FNames.append(oldName);
    FNames.append(newName);
}

void TJournalSteps::ForEachEntry(const TOpenFolder& open, bool withTimes,
                                 const TVisit& visit) const {
    // Folders 0, 0, 1, 0 give three stretches, so folder 0 is opened twice.
    for (std::size_t begin = 0, end = 0; begin < FSteps.size(); begin = end) {
        const std::uint32_t index = FSteps[begin].Folder;
        while (end < FSteps.size() && FSteps[end].Folder == index) {
            ++end;
        }
        const TFileDescriptor folder = open(index);
        // The steps of a folder that does not open are passed over without a visit.
        if (folder.Get() < 0) {
            continue;
        }
        if (TakesListedInodes(folder.Get(), withTimes)) {
            ForEachListedEntry(folder.Get(), {begin, end}, visit);
        } else {
            ForEachFoundEntry(folder.Get(), {begin, end}, withTimes, visit);
        }
    }
}

std::string_view TJournalSteps::OldName(const TStepNames& step) const {
    return std::string_view(FNames).substr(step.Offset, step.OldSize);
}

std::string_view TJournalSteps::NewName(const TStepNames& step) const {
    return std::string_view(FNames).substr(step.Offset + step.OldSize, step.NewSize);
}

bool TJournalSteps::TakesListedInodes(int folder, bool withTimes) const {
    return !withTimes && FAllListed && ListsTrueInodes(folder);
}

void TJournalSteps::ForEachListedEntry(int folder, TStretch stretch, const TVisit& visit) const {
    struct stat folderStatus {};
    fstat(folder, &folderStatus);
    for (std::size_t i = stretch.Begin; i < stretch.End; ++i) {
        const TStepNames& step = FSteps[i];
        visit(step.Folder, OldName(step), NewName(step),
              TEntryState{{folderStatus.st_dev, step.ListedInode}, {}});
    }
}

void TJournalSteps::ForEachFoundEntry(int folder, TStretch stretch, bool withTimes,
                                      const TVisit& visit) const {
    TEntryStates states(stretch.End - stretch.Begin);
    std::vector<std::size_t> oldSlots;
    oldSlots.reserve(stretch.End - stretch.Begin);
    for (std::size_t i = stretch.Begin; i < stretch.End; ++i) {
        oldSlots.push_back(states.Add(OldName(FSteps[i])));
    }
    // Read once all old names have slots and before any move is replayed.
    ReadEntryStates(folder, withTimes, states);
    for (std::size_t i = stretch.Begin; i < stretch.End; ++i) {
        const TStepNames& step = FSteps[i];
        if (const std::optional<TEntryState> entry =
                MoveEntry(states, oldSlots[i - stretch.Begin], NewName(step))) {
            visit(step.Folder, OldName(step), NewName(step), *entry);
        }
    }
}
