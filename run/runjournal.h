#pragma once

#include "run/clock.h"
#include "run/entrystates.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One planned step of a run: the entry it moves from its old name to its new one (the
// same name when the step only stamps), and, when the run stamps, the entry's times before
// the stamp.
struct TJournalStep {
    std::string OldName;
    std::string NewName;
    TEntryId Entry;
    std::optional<TEntryTimes> Times;
};

// A run as its journal tells it.
struct TRunJournal {
    std::string Folder;
    TEntryId FolderId;
    // The write time that the run gives the entries it stamps; empty when it stamps none.
    std::optional<TFileTime> Stamp;
    std::vector<TJournalStep> Steps;
    bool Undone = false;
};

// How many journals the journal folder keeps: the last runs' ones.
constexpr std::size_t keptJournals = 20;

// Collects the planned steps of a run that is about to start and writes them as one new
// journal file, on disk before the run renames or stamps anything. Names are bytes; any
// name the file system holds reads back exactly.
class TJournalWriter {
public:
    // The run's folder, held open as folderDescriptor, and the run's time stamp when it
    // stamps.
    TJournalWriter(std::string folder, int folderDescriptor, std::optional<TTimeStamp> stamp);

    // Makes room for that many steps and bytes of their names, so that adding them copies
    // nothing twice.
    void Reserve(std::size_t steps, std::size_t nameBytes);

    // Adds the next step. listedInode is the inode number of the step's entry as a listing
    // of the folder gave it just before the run (see TakesListedInodes), or 0 when none did.
    void Add(std::string_view oldName, std::string_view newName, std::uint64_t listedInode = 0);

    // Writes the journal into the journal folder, creating the folder when needed, flushes
    // it to disk, and then removes all but the last keptJournals journals there. Each
    // step's entry is the one its listed inode names (see TakesListedInodes), else the one
    // under its old name now, or the one that an earlier step moves there (a temporary
    // name); a step whose entry is not there, or whose names are no plain names, is left
    // out: the run cannot do it. A run without a step writes no
    // journal, so that Undo still finds the run before it. Throws TRunError, leaving no
    // journal behind, when it cannot be written.
    void Write(const std::string& journalFolder) const;

private:
    struct TStepNames {
        std::size_t Offset;
        std::size_t OldSize;
        std::size_t NewSize;
        std::uint64_t ListedInode;
    };
    using TStepVisit = std::function<void(const TStepNames& step, const TEntryState& entry)>;

    std::string_view OldName(const TStepNames& step) const;
    std::string_view NewName(const TStepNames& step) const;
    // Whether the journal takes the steps' entries from the inode numbers given with them,
    // instead of finding them in the folder again: when every step came with one, the run
    // stamps nothing (a stamp needs the times as well) and the folder's file system lists
    // the true inodes of its files.
    bool TakesListedInodes() const;
    // Finds the entry of each step in the folder: the one under its old name now, or the
    // one that an earlier step moves there; visits the steps whose entry is there.
    void ForEachStepEntry(const TStepVisit& visit) const;
    // The journal's bytes and the number of steps in it.
    std::pair<std::string, std::size_t> Encode() const;

    std::string FFolder;
    int FFolderDescriptor;
    std::optional<TFileTime> FStamp;
    // The names of every step, one after the other.
    std::string FNames;
    std::vector<TStepNames> FSteps;
    bool FAllListed = true;
};

// The path of the newest journal in the journal folder; empty when there is none.
std::optional<std::string> LastJournal(const std::string& journalFolder);

// Reads a journal. A journal cut anywhere, as a crash leaves it, reads as far as its last
// whole step. Throws TRunError when the file cannot be read or holds no whole header.
TRunJournal ReadRunJournal(const std::string& path);

// Marks the run of the journal undone, on disk. Throws TRunError when it cannot.
void MarkJournalUndone(const std::string& path);
