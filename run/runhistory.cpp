#include "run/runhistory.h"

#include "files/translatable.h"
#include "run/journalstore.h"
#include "run/runjournal.h"
#include "run/undorun.h"

#include <array>
#include <set>
#include <span>
#include <utility>

namespace {

// The entries of the journal's first steps: a step that moves on an entry that an earlier
// step moved (through a temporary name) is the same entry.
std::size_t EntryCount(const TRunJournal& journal, std::size_t steps) {
    std::set<std::pair<std::string_view, std::uint64_t>> moved;
    std::size_t entries = 0;
    for (const TJournalStep& step : std::span(journal.Steps).first(steps)) {
        if (moved.erase({step.OldName, step.Entry.Inode}) == 0) {
            ++entries;
        }
        moved.insert({step.NewName, step.Entry.Inode});
    }
    return entries;
}

// What became of the run: undone, or partly, as its journal was marked by Undo; else whether
// Undo would give anything back now, which it cannot once the run's folder is gone.
TRunState StateOf(const TRunJournal& journal) {
    if (journal.Undone) {
        return TRunState::Undone;
    }
    if (journal.PartlyUndone) {
        return TRunState::PartlyUndone;
    }
    try {
        return PreviewUndo(journal).Restored.empty() ? TRunState::CannotBeUndone : TRunState::Done;
    } catch (const TRunError&) {
        return TRunState::CannotBeUndone;
    }
}

TRunRecord ReadRecord(const TStoredJournal& stored) {
    TRunRecord record;
    record.Id = stored.Number;
    record.JournalPath = stored.Path;
    TRunJournal journal;
    try {
        journal = ReadRunJournal(stored.Path);
    } catch (const TRunError&) {
        record.State = TRunState::Unreadable;
        return record;
    }
    record.Started = journal.Started;
    record.Folder = journal.Folder;
    record.Entries = EntryCount(journal, StepsTaken(journal));
    record.PlannedEntries = EntryCount(journal, journal.Steps.size());
    record.State = StateOf(journal);
    if (journal.End) {
        record.Outcome = journal.End->Outcome;
    }
    return record;
}

} // namespace

std::string_view RunStateText(const TRunRecord& run) {
    // How a run that may still be undone ended, then the same when it cannot be, each by
    // its outcome and last when the journal records none.
    static constexpr std::array<std::array<std::string_view, 5>, 2> endings = {{
        {QT_TRANSLATE_NOOP("History", "done"),
         QT_TRANSLATE_NOOP("History", "cancelled after %1 of %2"),
         QT_TRANSLATE_NOOP("History", "interrupted after %1 of %2"),
         QT_TRANSLATE_NOOP("History", "failed after %1 of %2"),
         QT_TRANSLATE_NOOP("History", "ended without a record")},
        {QT_TRANSLATE_NOOP("History", "cannot be undone"),
         QT_TRANSLATE_NOOP("History", "cancelled after %1 of %2, cannot be undone"),
         QT_TRANSLATE_NOOP("History", "interrupted after %1 of %2, cannot be undone"),
         QT_TRANSLATE_NOOP("History", "failed after %1 of %2, cannot be undone"),
         QT_TRANSLATE_NOOP("History", "ended without a record, cannot be undone")},
    }};
    switch (run.State) {
    case TRunState::Undone:
        return QT_TRANSLATE_NOOP("History", "undone");
    case TRunState::PartlyUndone:
        return QT_TRANSLATE_NOOP("History", "partly undone");
    case TRunState::Unreadable:
        return QT_TRANSLATE_NOOP("History", "unreadable journal");
    case TRunState::Done:
    case TRunState::CannotBeUndone:
        break;
    }
    const std::size_t ending = run.Outcome ? static_cast<std::size_t>(*run.Outcome) : 4;
    return endings[run.State == TRunState::CannotBeUndone ? 1 : 0][ending];
}

std::vector<TRunRecord> ReadRunHistory(const std::string& journalFolder) {
    std::vector<TRunRecord> history;
    for (const TStoredJournal& stored : JournalsNewestFirst(journalFolder)) {
        history.push_back(ReadRecord(stored));
    }
    return history;
}

std::optional<std::string> JournalOfRun(const std::string& journalFolder, std::uint64_t id) {
    for (const TStoredJournal& stored : JournalsNewestFirst(journalFolder)) {
        if (stored.Number == id) {
            return stored.Path;
        }
    }
    return std::nullopt;
}
