#pragma once

#include "listing/filelist.h"
#include "listing/listentry.h"
#include "listing/listlocale.h"
#include "listing/listorder.h"
#include "listing/previewpass.h"
#include "pattern/applypattern.h"
#include "renamer/changedentries.h"
#include "renamer/folderlisting.h"
#include "renamer/followednames.h"
#include "renamer/renamerobserver.h"
#include "renamer/valuesstore.h"
#include "rules/preparedrules.h"
#include "run/entrystates.h"
#include "run/renameplan.h"
#include "run/renamerun.h"
#include "run/undorun.h"
#include "run/workthread.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

// A folder to list in one go, as a front end names it: by masks or by the names given, in
// the order of a sort key, with the details the scan reads.
struct TListRequest {
    std::string Folder;
    std::string Masks;
    // The names to list in place of those the masks match, when set.
    std::optional<std::vector<std::string>> Names;
    int SortKey = 1;
    TScanDetail Detail = TScanDetail::Full;
};

// One folder as a renamer sees it, for the window and for quorvel-cli alike: the folder, its
// entries listed by masks, the names the masks hide, the folder's name limit, the sort key,
// the Previews of the current rules and the plan of renaming the selected entries to them.
// Its actions are the few both front ends need: refill, sort, select, preview, run the plan
// that was last shown, and undo. A run or an Undo goes on the caller's thread (Run, Undo),
// or on a thread of its own that the caller watches (StartRun, StartUndo, TakeWork). While
// one goes, nothing is sorted, and a refill ends it, as its entries are no longer listed.
//
// Under the name mode "Pattern" the Previews need values that the entries' files hold. They
// are read on worker threads, only for selected entries and only what the template asks,
// and kept by name until the next refill (and, beyond it, in a cache that knows a file that
// changed). An entry waits (psWaiting) with its Name as Preview until its values come; the
// front end takes them with TakeReadValues, or waits for all with WaitForValues.
//
// Behind it: the folder listing (renamer/folderlisting.h), the values store
// (renamer/valuesstore.h) and the names given and given by hand (renamer/followednames.h).
class TFolderRenamer {
public:
    explicit TFolderRenamer(TListLocale locale);

    // Whom the renamer tells of its changes; nobody when null.
    void SetObserver(TRenamerObserver* observer);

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
    bool Listing() const { return FListing.Active(); }
    // Waits until the scan of the refill started has ended, or the time has passed.
    void AwaitScan(std::chrono::milliseconds limit) { FListing.AwaitScan(limit); }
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
    void SetScanStepHook(TScanStepHook hook) { FListing.SetScanStepHook(std::move(hook)); }

    // What a front end does to show a folder's renames: takes the request's sort key and
    // refills in one go, as Refill or RefillWith does (giving how many names edited by hand
    // were dropped). ListAndPreview then selects every entry, previews the rules and waits
    // for every value they read, so that the Previews and the plan are complete.
    std::size_t List(const TListRequest& request);
    std::size_t ListAndPreview(const TListRequest& request, const TPreparedRules& rules);

    // The names of the last RefillWith as they are now; empty after a refill by masks.
    const std::unordered_set<std::string>& GivenNames() const { return FNames.Given(); }

    // The sort key: 1 or -1 Name, 3 or -3 Size, 4 or -4 Modified, positive ascending.
    int SortKey() const { return FSortKey; }
    // Sorts the entries by the key, stable; while a run or an Undo goes, only the key is
    // taken, and nothing moves until the caller sorts again after it. The entry
    // at followedRow stays followed: its new row is returned. The plan is made again, as
    // its conflicts belong to rows.
    std::optional<std::size_t> Sort(int key, std::optional<std::size_t> followedRow = {});

    // The selection, by rows. While a refill lists, the names selected stay selected when the
    // entries by name replace the first names, and Select All selects what is still to come.
    void SetSelected(std::size_t first, std::size_t last, bool selected) {
        FListing.SetSelected(first, last, selected);
    }
    void SelectAll() { FListing.SelectAll(); }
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
    std::size_t HandEditCount() const { return FNames.HandEditCount(); }

    // Whether values are being read for the Previews.
    bool Reading() const { return FValues.Reading(); }
    TReadingProgress ReadingProgress() const { return FValues.Progress(); }
    // Gives the entries the values read since the last call, and plans the renames once
    // every value has come; tells the observer as Preview does. False once nothing is read.
    bool TakeReadValues();
    // Blocks until every value being read has come and is given to its entry.
    void WaitForValues();
    // Stops the reading; the entries still waiting wait until the next Preview.
    void CancelReading() { FValues.StopReading(); }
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
    // TRunError naming them. The environment's own rename notice gives way to the
    // observer. The plan is made again by the next sort or preview.
    void Run(bool setDateToNow, TRunEnvironment environment, const TRunProgress& afterStep);

    // Why the plan's renames would risk replacing a file: the folder's file system has no
    // rename that refuses to replace (RenamesWithoutReplacing, which may create and remove
    // a file of its own in the folder to tell); empty when the plan renames nothing or the
    // risk is none. A front end asks the user with it, and runs with AllowUnsafeRenames
    // only when the user agrees.
    std::optional<TTextMessage> UnsafeRenamesRisk() const;

    // Undoes the run of the journal, with the same progress and cancel as a run, and tells
    // the observer of each entry restored; the names given follow their entries. Without a
    // folder listed, UndoRun (run/undorun.h) does the same.
    TUndoResult Undo(const TLastRun& lastRun, const TRunProgress& afterStep);

    // Start the run or the Undo on a thread of their own. The run's checks throw here
    // before anything is done, but for the entries changed since they were listed, which
    // the run's thread looks for (reading the folder's listing takes a while in a large
    // folder) and TakeWork tells as Run does. Until TakeWork tells their end, the list is theirs
    // to change: it may be shown and selected, and a refill stops the work at its next step
    // and waits for it (its journal tells how far it came), dropping what it did not take.
    void StartRun(bool setDateToNow, TRunEnvironment environment);
    void StartUndo(const TLastRun& lastRun);
    // Told on the work's thread after each step of the runs and Undos started from now on,
    // with the work's stop token, before the work asks whether to go on: a test holds the
    // work there.
    void SetWorkStepHook(TWorkStepHook hook) { FWorkStepHook = std::move(hook); }
    // Whether a run or an Undo started has not been told ended by TakeWork.
    bool Working() const { return FWork != nullptr; }
    // Takes what the run or Undo started did since the last call, with the entries and the
    // observer told as Run and Undo tell them; returns the steps handled so far. Once the
    // work has ended, ends it (Working() turns false) and throws its failure as Run and
    // Undo do.
    std::size_t TakeWork();
    // Asks the run or Undo started to stop before its next step; TakeWork tells its end.
    void StopWork();
    // What the last Undo started did, once TakeWork told its end.
    const TUndoResult& UndoResult() const { return FUndoResult; }

private:
    // What a run or an Undo on a thread of its own tells as it goes.
    using TWorkNotice = std::variant<TRunChange, TRestoredEntry>;

    std::size_t BeginRefill(const std::string& folder);
    void ReadFolderTraits();
    void ReadChangedEntries(const std::vector<TChangedEntry>& changed);
    void MarkChangedEntries();
    std::size_t StartListing(TScanRequest request);
    TChangedRows PreviewKeptRules();
    // Entries that changed since they were listed, as a run on its own thread finds them.
    struct TChangedSinceListed {
        std::vector<TChangedEntry> Changed;
    };
    std::unique_ptr<TRenameJob> BeginRun(bool setDateToNow, TRunEnvironment& environment,
                                         bool onItsOwnThread);
    void RefuseChangedFolder(int folder) const;
    std::vector<std::optional<TFileVersion>> ValuesVersions() const;
    std::vector<TChangedEntry>
    ChangedEntries(int folder, const TRenamePlan& plan, bool setDateToNow,
                   const std::vector<std::optional<TFileVersion>>& versions) const;
    void RefuseChangedEntries(const std::vector<TChangedEntry>& changed);
    void EndTakenWork();
    void TakeRunChange(const TRenameJob& job, TRunChange change);
    void EndRun();
    void BeginUndo(const TLastRun& lastRun);
    void TakeRestored(const TRestoredEntry& entry);
    void EndUndo();
    void EndWork();
    void AbandonWork();
    void StartWork(TWorkThread<TWorkNotice>::TWork work);
    void Tell(void (TRenamerObserver::*notice)());
    void FollowRenamedNames(const std::vector<std::pair<std::size_t, std::string>>& renamed);
    TChangedRows PreviewPass(TEntryKeys* keys = nullptr);
    void Plan(TEntryKeys keys);
    void KeepRules(const TRuleSet& rules);
    std::optional<TPatternOutcome> PatternOutcome(std::size_t row) const;

    TListLocale FLocale;
    TRenamerObserver* FObserver = nullptr;
    std::string FFolder;
    // The identity of the folder as its last refill listed it; empty when it could not be
    // opened.
    std::optional<TEntryId> FFolderId;
    TListEntries FEntries;
    TUnlistedNames FUnlisted;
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
    // Of the run or Undo going: the renames that other listings and the given names follow
    // once it ends, and whether the given names are in the folder Undo restores in.
    std::vector<std::pair<std::size_t, std::string>> FRunRenamed;
    bool FFollowRunRenamed = false;
    std::vector<TNameChange> FGivenChanged;
    bool FGivenInUndoFolder = false;
    TUndoResult FUndoResult;
    TWorkStepHook FWorkStepHook;

    // The rules last previewed, which later passes apply as values come and names are
    // edited by hand.
    std::unique_ptr<TRuleSet> FRules;
    std::unique_ptr<TPreparedRules> FPrepared;
    // The names given to list by and the names given by hand.
    TFollowedNames FNames;
    // The values read for "Pattern".
    TValuesStore FValues;

    // The listing of the folder, which fills, selects and sorts the entries above.
    TFolderListing FListing{{FEntries, FUnlisted, FSelectedCount}, FLocale};
    // A preview asked for while the list was incomplete, to run when it completes.
    bool FPreviewDue = false;
    // The run started, and the thread of the run or Undo started; the thread last.
    std::unique_ptr<TRenameJob> FRunJob;
    std::unique_ptr<TWorkThread<TWorkNotice>> FWork;
};
