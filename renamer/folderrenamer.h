#pragma once

#include "listing/filelist.h"
#include "listing/folderscan.h"
#include "listing/listentry.h"
#include "listing/listlocale.h"
#include "listing/listorder.h"
#include "listing/previewpass.h"
#include "listing/reorder.h"
#include "media/mediacache.h"
#include "pattern/applypattern.h"
#include "renamer/changedentries.h"
#include "renamer/valuereading.h"
#include "rules/preparedrules.h"
#include "run/entrystates.h"
#include "run/renameplan.h"
#include "run/renamerun.h"
#include "run/undorun.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Told by a folder renamer of what happens to its list, so that a view or a report can
// follow. Every call comes on the thread that called the renamer, from inside its action.
class TRenamerObserver {
public:
    virtual ~TRenamerObserver() = default;

    // Around a refill, which replaces every entry; ListRefilled comes also when the scan
    // failed.
    virtual void ListAboutToRefill() {}
    virtual void ListRefilled() {}
    // Around a sort: the entry at followedRow (none when empty) is now at newRow.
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

// One folder as a renamer sees it, for the window and for quorvel-cli alike: the folder, its
// entries listed by masks, the names the masks hide, the folder's name limit, the sort key,
// the Previews of the current rules and the plan of renaming the selected entries to them.
// Its actions are the few both front ends need: refill, sort, select, preview, run the plan
// that was last shown, and undo. It knows when a run is going: nothing is sorted then, and a
// refill during a run ends the run, whose entries are no longer the listed ones.
//
// Under the name mode "Pattern" the Previews need values that the entries' files hold. They
// are read on worker threads, only for selected entries and only what the template asks,
// and kept by name until the next refill (and, beyond it, in a cache that knows a file that
// changed). An entry waits (psWaiting) with its Name as Preview until its values come; the
// front end takes them with TakeReadValues, or waits for all with WaitForValues.
class TFolderRenamer {
public:
    explicit TFolderRenamer(TListLocale locale);

    // Whom the renamer tells of its changes; nobody when null.
    void SetObserver(TRenamerObserver* observer) { FObserver = observer; }

    const std::string& Folder() const { return FFolder; }
    const TListEntries& Entries() const { return FEntries; }
    const TUnlistedNames& Unlisted() const { return FUnlisted; }
    std::size_t NameLimit() const { return FNameLimit; }
    // Whether the folder ignores letter case, as each refill finds it (IgnoresLetterCase),
    // or as SetFolderIgnoresCase told since.
    bool FolderIgnoresCase() const { return FIgnoresCase; }
    const TListLocale& Locale() const { return FLocale; }
    bool Running() const { return FRunning; }

    // Replaces the entries by the folder's entries that match the masks, in the order of
    // the sort key, every one unselected with its Preview equal to its Name. A folder that
    // cannot be read lists nothing. The plan is dropped until the next preview, and so are
    // the names edited by hand: returns how many were dropped.
    std::size_t Refill(const std::string& folder, std::string_view masks,
                       TScanDetail detail = TScanDetail::Full);
    // Refills as Refill does, with the folder's entries of the names given in place of those
    // the masks match: a name the folder does not hold is left out. The names listed are
    // kept as the given ones, which follow their entries through later runs and Undo, until
    // a refill by masks.
    std::size_t RefillWith(const std::string& folder, const std::vector<std::string>& names,
                           TScanDetail detail = TScanDetail::Full);
    // Start a refill as Refill and RefillWith do, whose scan runs on a thread of its own, so
    // that a front end can show a large folder while it is listed: the entries come with
    // TakeListed. Until the list is complete, a preview waits for it (it runs, numbering
    // the list in its final order, when the list completes), a sort only takes the new key,
    // and Run refuses.
    std::size_t StartRefill(const std::string& folder, std::string_view masks);
    std::size_t StartRefillWith(const std::string& folder, const std::vector<std::string>& names);
    // Whether a refill started is still listing.
    bool Listing() const { return FListing.Scan != nullptr; }
    // Waits until the scan of the refill started has ended, or the time has passed.
    void AwaitScan(std::chrono::milliseconds limit);
    // Takes what the scan of the refill started has found since the last call, for about the
    // time given, and tells the observer. The first call replaces the list: by the whole
    // list when the scan has ended (one refill told), otherwise by the names read so far,
    // to which rows are appended as they are read, until every entry is listed by name (a
    // refill told again); then the entries get their details row after row. Once every
    // detail has come the list is sorted by the sort key, and what waited for it is done.
    // Gives Listing().
    bool TakeListed(std::chrono::milliseconds budget);
    // Blocks until the list of the refill started is complete.
    void WaitForList();
    // Told at each step of the scans of the refills started from now on.
    void SetScanStepHook(TScanStepHook hook) { FScanStepHook = std::move(hook); }

    // The names of the last RefillWith as they are now; empty after a refill by masks.
    const std::unordered_set<std::string>& GivenNames() const { return FGivenNames; }

    // The sort key: 1 or -1 Name, 3 or -3 Size, 4 or -4 Modified, positive ascending.
    int SortKey() const { return FSortKey; }
    // Sorts the entries by the key, stable; nothing moves while a run is going. The entry
    // at followedRow stays followed: its new row is returned. The plan is made again, as
    // its conflicts belong to rows.
    std::optional<std::size_t> Sort(int key, std::optional<std::size_t> followedRow = {});

    // The selection, by rows. While a refill lists, the names selected stay selected when the
    // entries by name replace the first names, and Select All selects what is still to come.
    void SetSelected(std::size_t first, std::size_t last, bool selected);
    void SelectAll();
    std::size_t SelectedCount() const { return FSelectedCount; }

    // Gives every selected entry the Preview of the rules, numbered among the selected
    // entries in list order, and every other entry its Name; then plans the renames. Under
    // "Pattern", entries whose values are not read yet wait, and their reading starts.
    TChangedRows Preview(const TPreparedRules& rules);

    // Gives entries new names by hand and selects them: each Preview is its name
    // (psByHand), which the rules no longer change, until ClearHandEdits, the next refill or
    // a run that renames the entry. The other Previews follow under the rules last previewed
    // (a number counts the entries now selected), and the renames are planned again. Rows
    // past the list are passed over.
    void EditByHand(const std::vector<THandEdit>& edits);
    // Gives every entry back to the rules, previewing and planning again when there were
    // names given by hand; returns how many there were.
    std::size_t ClearHandEdits();
    std::size_t HandEditCount() const { return FHandEdits.size(); }

    // Whether values are being read for the Previews.
    bool Reading() const { return FReading != nullptr; }
    TReadingProgress ReadingProgress() const;
    // Gives the entries the values read since the last call, and plans the renames once
    // every value has come; tells the observer as Preview does. False once nothing is read.
    bool TakeReadValues();
    // Blocks until every value being read has come and is given to its entry.
    void WaitForValues();
    // Stops the reading; the entries still waiting wait until the next Preview.
    void CancelReading();
    // How many selected entries wait for their values.
    std::size_t WaitingCount() const;
    // Plans renaming the selected entries to their Previews as they stand.
    void Plan();
    // Tells whether the listed folder ignores letter case: every plan from now on compares
    // names as such a folder does (PlanRenames), and one already made is made again.
    void SetFolderIgnoresCase(bool ignoresCase);
    const TRenamePlan& CurrentPlan() const { return FPlan; }
    TRenameConflict Conflict(std::size_t row) const;
    // The conflict of the row in words: for an entry that gets no new name, the value its
    // file lacks ("no artist tag") or why it could not be read; empty for none.
    std::string ConflictText(std::size_t row) const;
    // Where the dates in a "Pattern" Preview came from ("date taken (EXIF)"); none for a
    // row without one.
    std::vector<std::string_view> DateNotes(std::size_t row) const;

    // Carries out the plan last made (by Preview, Plan or Sort) on the entries selected
    // then: renames, stamps with setDateToNow, writes the journal first, and tells the
    // observer of each rename. Told after each step, afterStep gives the progress and may
    // cancel. A plan with a conflict renames nothing and throws TRunError, as does the first
    // failure; so does an entry still waiting for its values. A folder that is no longer
    // the one listed throws TFolderChangedError; entries whose files changed since they
    // were listed (ChangedSinceListed) are read again with their values dropped and told as
    // new details, stay marked rcChanged in every plan until the next preview, and throw
    // TRunError naming them. The
    // environment's own rename notice gives way to the observer. The plan is made again by the next
    // sort or preview; a refill during the run ends the run.
    void Run(bool setDateToNow, TRunEnvironment environment, const TRunProgress& afterStep);

    // Why the plan's renames would risk replacing a file: the folder's file system has no
    // rename that refuses to replace (RenamesWithoutReplacing, which may create and remove
    // a file of its own in the folder to tell); empty when the plan renames nothing or the
    // risk is none. A front end asks the user with it, and runs with AllowUnsafeRenames
    // only when the user agrees.
    std::optional<TTextMessage> UnsafeRenamesRisk() const;

    // Undoes the run of the journal, with the same progress and cancel as a run, and tells
    // the observer of each entry restored.
    TUndoResult Undo(const TLastRun& lastRun, const TRunProgress& afterStep);

private:
    // A refill whose scan runs on a thread of its own, and how far its results are taken.
    struct TListing {
        std::unique_ptr<TFolderScan> Scan;
        // Whether the list shows the refill's entries yet, and whether all of them by name.
        bool Shown = false;
        bool NamesTaken = false;
        bool ByGivenNames = false;
        // Whether the scan gave the entries in the order of a list sorted by name.
        bool ByName = false;
        // Whether the user selected all entries, those still to be listed with them.
        bool AllSelected = false;
        // Details taken from the scan and not yet given to their rows.
        std::vector<TEntryDetails> Details;
        std::size_t DetailsGiven = 0;
        // The row the next detail belongs to, and the rows whose entries were gone.
        std::size_t NextRow = 0;
        std::vector<std::size_t> GoneRows;
        // Once every detail is given: the order the scan worked out, moved into a slice at
        // a time, and the key the list is sorted by once it is (0 for none).
        bool Ordering = false;
        std::optional<TReorder> Reorder;
        int OrderKey = 0;
    };

    std::size_t BeginRefill(const std::string& folder);
    void ReadFolderTraits();
    void RefuseChangedEntries(bool setDateToNow);
    void ReadChangedEntries(const std::vector<TChangedEntry>& changed);
    void MarkChangedEntries();
    std::size_t StartListing(TScanRequest request);
    void AbandonListing();
    void ShowListed();
    bool TakeNamedEntries();
    std::unordered_set<std::string> SelectedNames() const;
    void AppendFirstNames();
    void AddFirstNames(std::vector<TFirstName> names);
    bool TakeDetails(std::chrono::steady_clock::time_point deadline, bool tell);
    void BeginOrder(bool tell);
    bool StepOrder(std::chrono::steady_clock::time_point deadline, bool tell);
    void EndListing(bool refillTold);
    TChangedRows PreviewKeptRules();
    template <typename TFill>
    std::size_t RefillBy(const std::string& folder, const TFill& fill);
    // A name before and after a rename.
    using TNameChange = std::pair<std::string, std::string>;
    void FollowGivenNames(const std::vector<TNameChange>& changes);
    TListOrder Order(int key) const;
    void CountSelected();
    void Tell(void (TRenamerObserver::*notice)());
    void FollowRenamedNames(const std::vector<std::pair<std::size_t, std::string>>& renamed);
    TChangedRows PreviewPass(TEntryKeys* keys = nullptr);
    void Plan(TEntryKeys keys);
    void KeepRules(const TRuleSet& rules);
    void KeepValuesFor(const TPatternNeeds& needs);
    void KeepReadValues(std::vector<TReadValues> read);
    void ReadWaitingValues();
    void DropValues();
    const TPatternValues* ValuesOf(const TListEntry& entry) const;
    std::optional<TPatternOutcome> PatternOutcome(std::size_t row) const;

    TListLocale FLocale;
    TRenamerObserver* FObserver = nullptr;
    std::string FFolder;
    // The identity of the folder as its last refill listed it; empty when it could not be
    // opened.
    std::optional<TEntryId> FFolderId;
    TListEntries FEntries;
    TUnlistedNames FUnlisted;
    std::unordered_set<std::string> FGivenNames;
    std::size_t FNameLimit = 255;
    bool FIgnoresCase = false;
    int FSortKey = 1;
    std::size_t FSelectedCount = 0;
    TRenamePlan FPlan;
    bool FPlanned = false;
    bool FRunning = false;
    // The names of the entries a run found changed since they were listed: in conflict
    // until the next preview or refill.
    std::unordered_set<std::string> FChangedNames;
    // Set by a refill during a run: the run stops at its next step.
    bool FRefilledDuringRun = false;

    // The rules last previewed, which later passes apply as values come and names are
    // edited by hand.
    std::unique_ptr<TRuleSet> FRules;
    std::unique_ptr<TPreparedRules> FPrepared;
    // The names given by hand, by the entries' names.
    std::unordered_map<std::string, std::string> FHandEdits;
    TMediaCache FMediaCache;
    // The values read for the listed names, and what they were read for.
    std::unordered_map<std::string, TPatternValues> FValues;
    TPatternNeeds FValuesNeeds;
    // After the cache, which it reads into.
    std::unique_ptr<TValueReading> FReading;

    TListing FListing;
    // Scans of refills given up, which end on their own threads.
    std::vector<std::unique_ptr<TFolderScan>> FEndingScans;
    TScanStepHook FScanStepHook;
    // A preview asked for while the list was incomplete, to run when it completes.
    bool FPreviewDue = false;
};
