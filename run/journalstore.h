#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The journal folder: one file per run, run-NNNNNNNNNNNN.journal, numbered in the order of
// the runs, of which it keeps the last ones.

// How many journals the journal folder keeps: the last runs' ones.
constexpr std::size_t keptJournals = 20;

// Writes the bytes as a new journal, numbered after the newest one in the journal folder,
// creating the folder (owner only) when needed; flushes the file and the folder to disk,
// and then removes all but the last keptJournals journals there. Returns the journal's
// path. Throws TRunError, leaving no journal behind, when it cannot be written.
std::string StoreJournal(const std::string& journalFolder, std::string_view bytes);

// The path of the newest journal in the journal folder; empty when there is none.
std::optional<std::string> LastJournal(const std::string& journalFolder);

// One journal of the journal folder: its number, which names its run, and its path.
struct TStoredJournal {
    std::uint64_t Number = 0;
    std::string Path;
};

// The journals in the journal folder, the newest first; none when it cannot be listed.
std::vector<TStoredJournal> JournalsNewestFirst(const std::string& journalFolder);
