#pragma once

#include "run/entrystates.h"
#include "run/runend.h"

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
    // on, or its folder is gone.
    CannotBeUndone,
    // Its journal cannot be read, is damaged or is not to be trusted (see OpenJournal).
    Unreadable,
};

struct TRunRecord {
    // The journal's number, which names the run.
    std::uint64_t Id = 0;
    std::string JournalPath;
    // When the run started; empty when its journal does not say (one written before the
    // time was kept, or a damaged one).
    std::optional<TFileTime> Started;
    // The folder it renamed in; empty when its journal cannot be read.
    std::string Folder;
    // How many entries it renamed (or stamped: an entry kept under its name counts too)
    // before it ended, and how many it planned to. A run that ended without a record counts
    // every planned entry.
    std::size_t Entries = 0;
    std::size_t PlannedEntries = 0;
    TRunState State = TRunState::Done;
    // How it ended, as its journal records; empty when it ended without a record (it was
    // killed, or ran before runs recorded their end) or its journal is unreadable.
    std::optional<TRunOutcome> Outcome;
};

// The run's state as the history shows it, marked for translation in the context
// "History": "undone", "partly undone", "unreadable journal", or how it ended ("done",
// "cancelled after %1 of %2", "interrupted ...", "failed ...", "ended without a record"),
// followed by ", cannot be undone" when nothing of it can be given back. %1 stands for
// the entries it renamed and %2 for the entries it planned.
std::string_view RunStateText(const TRunRecord& run);

// The runs of the journal folder, the newest first. A journal that cannot be read, is
// damaged or is not to be trusted is listed as Unreadable; a missing folder lists none.
// Looks at the folders of the runs as they are now, and changes nothing. Throws TRunError
// when the journal folder is not to be trusted or cannot be read.
std::vector<TRunRecord> ReadRunHistory(const std::string& journalFolder);

// The journal of the run with the id; empty when the journal folder holds none.
std::optional<std::string> JournalOfRun(const std::string& journalFolder, std::uint64_t id);
