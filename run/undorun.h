#pragma once

#include "run/renamerun.h"
#include "run/runjournal.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The last run, as Undo offers it.
struct TLastRun {
    std::string JournalPath;
    // The folder the run renamed in.
    std::string Folder;
    // The steps that Undo walks, those the run took; its progress counts them.
    std::size_t StepCount = 0;
    // The entries that would get their old names back, as the folder stands now.
    std::size_t EntriesToRestore = 0;
    // Whether the run has been undone already; Undo then does nothing.
    bool Undone = false;
};

// An entry that got its old name back: the name the run gave it and its name again, in its
// folder, by the folder's path relative to the run's folder (empty for the run's folder
// itself).
struct TRestoredEntry {
    std::string NewName;
    std::string OldName;
    std::string Folder = {};
    bool operator==(const TRestoredEntry&) const = default;
};

// A step that Undo left alone because its entry has moved on since the run; Reason says
// how, in words for the user.
struct TSkippedStep {
    std::string NewName;
    std::string OldName;
    std::string Reason;
    // The entry's folder, as TRestoredEntry tells it.
    std::string Folder = {};
};

// Told of each entry as Undo gives it its old name back, before Undo touches any other
// entry, by the same names as its TRestoredEntry: an entry moved through a temporary name
// once it is under its old name again.
using TRestoreNotice = std::function<void(const TRestoredEntry& entry)>;

struct TUndoResult {
    std::vector<TRestoredEntry> Restored;
    std::vector<TSkippedStep> Skipped;
    bool Cancelled = false;
    bool AlreadyUndone = false;
    // The steps of the run that a journal cut short no longer holds: Undo cannot tell what
    // became of their entries.
    std::size_t Unread = 0;
};

// Whether reading a run counts its EntriesToRestore, which walks every step of the run
// through the folder as Undo would (as long as an Undo without its birth-time reads): a
// question before Undo needs the count, an Undo without a question does not, and its read
// of the run then looks only as far as the first work of the run it finds.
enum class TRestoreCount { Counted, Uncounted };

// The newest run in the journal folder that did something: a run that renamed and stamped
// nothing, as one killed before its first step leaves, is passed over, so that Undo finds
// the run before it. Empty when no such run left a journal there. Throws
// TDamagedJournal when its journal is damaged, and TRunError when it cannot be read or,
// unless the run was undone, its folder is gone. Uncounted leaves EntriesToRestore 0.
std::optional<TLastRun> ReadLastRun(const std::string& journalFolder,
                                    TRestoreCount count = TRestoreCount::Counted);

// The run of one journal, as ReadLastRun gives the last one, with the same exceptions.
TLastRun ReadRun(const std::string& journalPath, TRestoreCount count = TRestoreCount::Counted);

// Undoes the run of a journal: walks its steps in reverse and, for each step whose entry
// (same device and inode) is found under its new name, renames it back, never replacing
// anything; where the journal holds the entry's times from before a stamp and its write
// time is still the stamp, restores both times. A step whose entry has moved on (renamed
// again, deleted, its old name taken) is skipped and reported; a step that the run never
// did (its entry is still under its old name, or the step comes after those the run took,
// as its journal's end record tells) is passed over quietly. Undo knows the entries from
// one listing of the folder, as the run does (from each name's status for a run that
// stamped, which needs the times, and where the file system's listing may not tell true
// inodes). A file system hands the inode number of a deleted entry to the next file made, so
// an entry with the identity of a step's entry that was born after the run wrote its journal
// is another file and counts as moved on, where the file system tells birth times. The birth
// time is read exactly where the identity cannot tell: for each name that holds an entry with
// the identity of a step's entry, once, on a thread of its own that keeps ahead of the
// renames; Undo takes no entry for a step's entry, and moves none, before its birth time is
// read. Every other entry is told apart by its identity alone. Told after every
// step; false cancels before the next one. Each entry restored is told to afterRestore, if
// given, as it lands. A run undone without a skip or a cancel is marked undone, one that
// gave some entries back but not all partly undone; a run marked undone is left alone. A journal
// cut short undoes the steps it holds and counts the others as Unread. A damaged journal changes
// nothing: Undo throws TDamagedJournal before its first step. Throws TRunError when the journal
// cannot be read or its folder is gone.
//
// A run over a folder tree is walked back folder by folder, in the reverse of the run's
// order, so that a folder gets its old name back before the entries inside it are looked
// up. Each folder is opened from the run's folder by the names of its path as the run
// listed it, never through a symbolic link, and checked to be the folder the run renamed in
// (run/listedfolder.h); the entries of a folder that is gone or another one are skipped,
// with that reason. Restored entries and skips name their folder.
TUndoResult UndoRun(const std::string& journalPath, const TRunProgress& afterStep,
                    const TRestoreNotice& afterRestore = {});

// What UndoRun would do now, without changing anything: a folder that Undo would give its
// old name back is looked into under the name it has now.
TUndoResult PreviewUndo(const std::string& journalPath);

// The same for a journal already read.
TUndoResult PreviewUndo(const TRunJournal& journal);
