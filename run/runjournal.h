#pragma once

#include "listing/listfolders.h"
#include "run/clock.h"
#include "run/journalcodec.h"
#include "run/journalsteps.h"
#include "run/journalstore.h"
#include "run/runerror.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Collects the planned steps of a run that is about to start and writes them as one new
// journal file, on disk before the run renames or stamps anything. Names are bytes; any
// name the file system holds reads back exactly.
class TJournalWriter {
public:
    // The run's folder, held open as folderDescriptor, the run's time stamp when it
    // stamps, and the folders of its list when the list holds a folder tree (null: the
    // run's folder alone).
    TJournalWriter(std::string folder, int folderDescriptor, std::optional<TTimeStamp> stamp,
                   std::shared_ptr<const TListFolders> folders = nullptr);

    // Makes room for that many steps and bytes of their names, so that adding them copies
    // nothing twice.
    void Reserve(std::size_t steps, std::size_t nameBytes);

    // Adds the next step, in the list's folder of the index (0 for the run's folder).
    // listedInode is the inode number of the step's entry as a listing of the folder gave
    // it just before the run, or 0 when none did. The journal takes the steps' entries from
    // these inode numbers when every step came with one, the run stamps nothing (a stamp
    // needs the times as well) and the folder's file system lists the true inodes of its
    // files.
    void Add(std::string_view oldName, std::string_view newName, std::uint64_t listedInode = 0,
             std::uint32_t folder = 0);

    // Writes the journal into the journal folder, creating the folder when needed, flushes
    // it to disk, and then removes all but the last keptJournals journals there. Each
    // step's entry is the one its listed inode names (see Add), else the one under its old
    // name now, or the one that an earlier step moves there (a temporary name); a step
    // whose entry is not there, whose names are no plain names, or whose folder cannot be
    // opened as the list's folder (run/listedfolder.h), is left out: the run cannot do it.
    // Each step is recorded with its folder's path relative to the run's folder and the
    // identity of the folder opened. A run without a step writes no journal, so that Undo still
    // finds the run before it. Returns the journal's path; empty when none was written. Throws
    // TRunError, leaving no journal behind, when it cannot be written.
    std::optional<std::string> Write(const std::string& journalFolder) const;

private:
    // The journal's bytes and the number of steps in it.
    std::pair<std::string, std::size_t> Encode() const;

    std::string FFolder;
    int FFolderDescriptor;
    std::optional<TFileTime> FStamp;
    std::shared_ptr<const TListFolders> FFolders;
    TJournalSteps FSteps;
};

// A journal that holds no sound header or is damaged (see DecodeJournal): Undo cannot tell
// what its run did.
class TDamagedJournal : public TRunError {
public:
    using TRunError::TRunError;
};

// Reads a journal. A journal cut short, as a crash while it was written leaves it, reads
// as far as its last whole step and counts the steps after it as Unread. Throws
// TDamagedJournal when it is damaged, and TRunError when the file cannot be read or is not
// to be trusted (see OpenJournal).
TRunJournal ReadRunJournal(const std::string& path);

// Marks the run of the journal undone, on disk, or partly undone. Throws TRunError when it
// cannot.
void MarkJournalUndone(const std::string& path, bool partly = false);

// Appends the record of how the run ended to its journal and flushes it to disk. Returns
// whether it did; a journal that did not take the whole record is left as it was, and
// reads as a run that ended without a record.
bool RecordRunEnd(const std::string& path, const TRunEnd& end) noexcept;
