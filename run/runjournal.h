#pragma once

#include "run/clock.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// An entry's identity on disk, which stays with it whatever it is renamed to.
struct TEntryId {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const TEntryId&) const = default;
};

// A file time to the nanosecond.
struct TFileTime {
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;
    bool operator==(const TFileTime&) const = default;
};

struct TEntryTimes {
    TFileTime Access;
    TFileTime Write;
};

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
    TJournalWriter(const std::string& folder, int folderDescriptor,
                   std::optional<TTimeStamp> stamp);

    // Adds the next step. The entry is the one under the old name now, or the one that an
    // earlier step moves there (a temporary name). A step whose entry is not there, or
    // whose new name is no plain name, is left out: the run cannot do it.
    void Add(std::string_view oldName, std::string_view newName);

    // Writes the journal into the journal folder, creating the folder when needed, flushes
    // it to disk, and then removes all but the last keptJournals journals there. Throws
    // TRunError, leaving no journal behind, when it cannot be written. A run without a
    // step writes none, so that Undo still finds the run before it.
    void Write(const std::string& journalFolder) const;

private:
    struct TEntryState {
        TEntryId Entry;
        TEntryTimes Times;
    };
    std::optional<TEntryState> EntryUnder(std::string_view name) const;

    int FFolder;
    bool FStamps;
    std::size_t FSteps = 0;
    std::string FBytes;
    // The names that earlier steps moved an entry to (held) or away from (empty).
    std::unordered_map<std::string, std::optional<TEntryState>> FMoved;
};

// The path of the newest journal in the journal folder; empty when there is none.
std::optional<std::string> LastJournal(const std::string& journalFolder);

// Reads a journal. A journal cut anywhere, as a crash leaves it, reads as far as its last
// whole step. Throws TRunError when the file cannot be read or holds no whole header.
TRunJournal ReadRunJournal(const std::string& path);

// Marks the run of the journal undone, on disk. Throws TRunError when it cannot.
void MarkJournalUndone(const std::string& path);
