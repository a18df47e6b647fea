#pragma once

#include "files/filedescriptor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The journal folder: one file per run, run-NNNNNNNNNNNN.journal, numbered in the order of
// the runs, of which it keeps the last ones. Journals tell Undo what to rename, so only the
// user may have written them: the folder and every journal must be the user's own (by the
// effective user id) and writable by nobody else, and neither may be a symbolic link; a
// journal must be a regular file. Each is refused otherwise, with a message that names
// its path and the fix.

// How many journals the journal folder keeps: the last runs' ones.
constexpr std::size_t keptJournals = 20;

// The most bytes a journal may hold, far above the 100 MB or so of a run of a million
// entries; a larger journal is neither written nor read.
constexpr std::size_t maxJournalBytes = std::size_t{1} << 30;

// Writes the bytes as a new journal, numbered after the newest one in the journal folder,
// creating the folder (owner only) when needed; flushes the file and the folder to disk,
// and then removes all but the last keptJournals journals there. Returns the journal's
// path. Throws TRunError, leaving no journal behind, when it cannot be written, the folder
// is not to be trusted or the bytes are more than maxJournalBytes.
std::string StoreJournal(const std::string& journalFolder, std::string_view bytes);

// The path of the newest journal in the journal folder; empty when there is none. Throws
// TRunError when the folder is not to be trusted or cannot be read.
std::optional<std::string> LastJournal(const std::string& journalFolder);

// One journal of the journal folder: its number, which names its run, and its path.
struct TStoredJournal {
    std::uint64_t Number = 0;
    std::string Path;
};

// The journals in the journal folder, the newest first; none when there is no folder.
// Throws TRunError when the folder is not to be trusted or cannot be read.
std::vector<TStoredJournal> JournalsNewestFirst(const std::string& journalFolder);

// Opens a journal of the journal folder for reading or writing (O_RDONLY or O_WRONLY),
// without following a symbolic link or waiting on a pipe. Throws TRunError when it cannot
// be opened, is no regular file, holds more than maxJournalBytes, or it or its folder is
// not to be trusted.
TFileDescriptor OpenJournal(const std::string& path, int access);
