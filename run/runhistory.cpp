#include "run/runhistory.h"

#include "files/translatable.h"
#include "run/journalstore.h"
#include "run/runjournal.h"
#include "run/undorun.h"

#include <set>
#include <utility>

namespace {

// The entries of the journal's steps: a step that moves on an entry that an earlier step
// moved (through a temporary name) is the same entry.
std::size_t EntryCount(const TRunJournal& journal) {
    std::set<std::pair<std::string_view, std::uint64_t>> moved;
    std::size_t entries = 0;
    for (const TJournalStep& step : journal.Steps) {
        if (moved.erase({step.OldName, step.Entry.Inode}) == 0) {
            ++entries;
        }
        moved.insert({step.NewName, step.Entry.Inode});
    }
    return entries;
}

// What became of the run: undone, or partly, as its journal was marked by Undo; else whether
// Undo would give anything back now.
TRunState StateOf(const TRunJournal& journal) {
    if (journal.Undone) {
        return TRunState::Undone;
    }
    if (journal.PartlyUndone) {
        return TRunState::PartlyUndone;
    }
    return PreviewUndo(journal).Restored.empty() ? TRunState::CannotBeUndone : TRunState::Done;
}

TRunRecord ReadRecord(const TStoredJournal& stored) {
    TRunRecord record;
    record.Id = stored.Number;
    record.JournalPath = stored.Path;
    try {
        const TRunJournal journal = ReadRunJournal(stored.Path);
        record.Started = journal.Started;
        record.Folder = journal.Folder;
        record.Entries = EntryCount(journal);
        record.State = StateOf(journal);
    } catch (const TRunError&) {
        record.State = TRunState::CannotBeUndone;
    }
    return record;
}

} // namespace

std::string_view RunStateText(TRunState state) {
    switch (state) {
    case TRunState::Done:
        return QT_TRANSLATE_NOOP("History", "done");
    case TRunState::Undone:
        return QT_TRANSLATE_NOOP("History", "undone");
    case TRunState::PartlyUndone:
        return QT_TRANSLATE_NOOP("History", "partly undone");
    case TRunState::CannotBeUndone:
        break;
    }
    return QT_TRANSLATE_NOOP("History", "cannot be undone");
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
