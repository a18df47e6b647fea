#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct TChangedRows;
struct TRestoredEntry;

// Told by a folder renamer of what happens to its list, so that a view or a report can
// follow. Every call comes on the thread that called the renamer, from inside its action.
class TRenamerObserver {
public:
    virtual ~TRenamerObserver() = default;

    // Around a refill, which replaces every entry; ListRefilled comes also when the scan
    // failed.
    virtual void ListAboutToRefill() {}
    virtual void ListRefilled() {}
    // Around rows appended at the end of the list while a refill shows the first names it
    // reads, from first to last.
    virtual void RowsAboutToBeAppended(std::size_t first, std::size_t last) {
        (void)first;
        (void)last;
    }
    virtual void RowsAppended() {}
    // The rows from first to last got their details (kind, size and date).
    virtual void DetailsChanged(std::size_t first, std::size_t last) {
        (void)first;
        (void)last;
    }
    // Around a sort: the entry at followedRow (none when empty) is now at newRow.
    virtual void OrderAboutToChange() {}
    virtual void OrderChanged(std::optional<std::size_t> followedRow,
                              std::optional<std::size_t> newRow) {
        (void)followedRow;
        (void)newRow;
    }
    // The rows whose Preview a pass rewrote.
    virtual void PreviewsChanged(const TChangedRows& rows) { (void)rows; }
    // The plan of the current Previews was made again; its conflicts belong to the rows.
    virtual void PlanChanged() {}
    // An entry that a run has just renamed on disk, by its row and its name before the run:
    // told before the run touches any other entry (the entries of a cycle once the whole
    // cycle is done).
    virtual void EntryRenamed(std::size_t row, std::string_view oldName) {
        (void)row;
        (void)oldName;
    }
    // An entry that Undo has just given its old name back, by its name after the run and
    // its name again: told before Undo touches any other entry.
    virtual void EntryRestored(const TRestoredEntry& entry) { (void)entry; }
};

// A new name given by hand to the entry at a row.
struct THandEdit {
    std::size_t Row = 0;
    std::string NewName;
};

// How far the reading of the values of a "Pattern" template has come.
struct TReadingProgress {
    std::size_t Finished = 0;
    std::size_t Total = 0;
};
