#pragma once

#include "run/entrystates.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The runs that the journal folder remembers, as the history shows them, so that any of
// them can be undone, not only the last.

enum class TRunState : std::uint8_t {
    Done,
    Undone,
    // An Undo gave some of its entries back, and skipped others or was cancelled; another
    // Undo gives back what it can of the rest.
    PartlyUndone,
    // Never undone, and nothing of it can be given back any more: its entries have all moved
    // on, its folder is gone, or its journal cannot be read or is damaged.
    CannotBeUndone,
};

// "done", "undone", "partly undone" or "cannot be undone", marked for translation in the
// context "History".
std::string_view RunStateText(TRunState state);

struct TRunRecord {
    // The journal's number, which names the run.
    std::uint64_t Id = 0;
    std::string JournalPath;
    // When the run started; empty when its journal does not say (one written before the
    // time was kept, or a damaged one).
    std::optional<TFileTime> Started;
    // The folder it renamed in; empty when its journal cannot be read.
    std::string Folder;
    // How many entries it renamed (or stamped: an entry kept under its name counts too).
    std::size_t Entries = 0;
    TRunState State = TRunState::Done;
};

// The runs of the journal folder, the newest first. A journal that cannot be read or is
// damaged is listed as a run that cannot be undone; a missing folder lists none. Looks at
// the folders of the runs as they are now, and changes nothing.
std::vector<TRunRecord> ReadRunHistory(const std::string& journalFolder);

// The journal of the run with the id; empty when the journal folder holds none.
std::optional<std::string> JournalOfRun(const std::string& journalFolder, std::uint64_t id);
