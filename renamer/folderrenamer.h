#pragma once

#include "listing/filelist.h"
#include "listing/listentry.h"
#include "listing/listlocale.h"
#include "renamer/changedentries.h"
#include "renamer/folderlisting.h"
#include "renamer/folderpreviews.h"
#include "renamer/folderwork.h"
#include "renamer/followednames.h"
#include "renamer/renamerobserver.h"
#include "renamer/valuesstore.h"
#include "rules/preparedrules.h"
#include "run/renameplan.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// One folder as a renamer sees it, for the window and for quorvel-cli alike: its entries
// listed, the sort key, the Previews of the current rules and the plan of renaming the
// selected entries to them; refilled, sorted, selected, previewed, run and undone. Each
// member forwards to one of the parts behind it, whose header is its contract: the listing
// (folderlisting.h), the values for "Pattern" (valuesstore.h), the names given and given by
// hand (followednames.h), the Previews (folderpreviews.h) and the run and Undo (folderwork.h).
class TFolderRenamer {
public:
    explicit TFolderRenamer(TListLocale locale);

    // Whom the renamer tells of its changes; nobody when null.
    void SetObserver(TRenamerObserver* observer);

    const std::string& Folder() const { return FFolder; }
    const TListEntries& Entries() const { return FEntries; }
    // The folders the entries are in (listing/listfolders.h): the chosen folder alone unless
    // the look lists sub-folders.
    const TListFolders& Folders() const { return FFolders; }
    // The entry's path relative to the folder, the Name of an entry of the folder itself.
    std::string RelativePath(std::size_t row) const {
        return FFolders.RelativePath(FEntries[row].Folder, FEntries[row].Name);
    }
    // The path relative to the folder that the entry would have after a run of the Previews
    // as they stand: each folder above it under the Preview of its entry in the list where
    // that entry is selected and its Preview differs from its Name, the entry under its own
    // Preview. None when no folder above it would be renamed (an entry of the folder itself
    // included): its path is then its folder's and its Preview. Walks the whole list once.
    std::optional<std::string> NewRelativePath(std::size_t row) const;
    // The folders the last listing could not read.
    const TUnreadableFolders& Unreadable() const { return FUnreadable; }
    // How far the refills from now on look below the folder, and what they list (a refill
    // by given names lists those names of the folder alone, whatever the look).
    const TTreeLook& Look() const { return FLook; }
    void SetLook(const TTreeLook& look) { FLook = look; }
    const TUnlistedNames& Unlisted() const { return FUnlisted; }
    std::size_t NameLimit() const { return FFolderTraits.NameLimit; }
    // As each refill finds it, or as SetFolderIgnoresCase told since.
    bool FolderIgnoresCase() const { return FFolderTraits.IgnoresCase; }
    const TListLocale& Locale() const { return FLocale; }
    bool Running() const { return FWork.Running(); }

    // Lists the folder's entries that the masks match, or those of the names given (kept as
    // given until a refill by masks), as TFolderListing does; drops the plan and the names
    // edited by hand, returning how many of those. Until a list started is complete a
    // preview waits for it, a sort only takes the key, and Run refuses.
    std::size_t Refill(const std::string& folder, std::string_view masks,
                       TScanDetail detail = TScanDetail::Full);
    std::size_t RefillWith(const std::string& folder, const std::vector<std::string>& names,
                           TScanDetail detail = TScanDetail::Full);
    std::size_t StartRefill(const std::string& folder, std::string_view masks);
    std::size_t StartRefillWith(const std::string& folder, const std::vector<std::string>& names);
    bool Listing() const { return FListing.Active(); }
    void AwaitScan(std::chrono::milliseconds limit) { FListing.AwaitScan(limit); }
    bool TakeListed(std::chrono::milliseconds budget);
    void WaitForList();
    void SetScanStepHook(TScanStepHook hook) { FListing.SetScanStepHook(std::move(hook)); }
    // What a front end does to show a folder's renames: takes the request's sort key and
    // refills in one go. ListAndPreview then selects every entry, previews the rules and
    // waits for every value they read, so that the Previews and the plan are complete.
    std::size_t List(const TListRequest& request);
    std::size_t ListAndPreview(const TListRequest& request, const TPreparedRules& rules);
    // The names of the last RefillWith as they are now; empty after a refill by masks.
    const std::unordered_set<std::string>& GivenNames() const { return FNames.Given(); }

    // The sort key: 1 or -1 Name, 3 or -3 Size, 4 or -4 Modified, positive ascending.
    int SortKey() const { return FSortKey; }
    // Sorts as TFolderListing::Sort does, and plans again, as conflicts belong to rows. While
    // a run or an Undo goes, only the key is taken: its caller sorts again after it.
    std::optional<std::size_t> Sort(int key, std::optional<std::size_t> followedRow = {});
    void SetSelected(std::size_t first, std::size_t last, bool selected) {
        FListing.SetSelected(first, last, selected);
    }
    void SelectAll() { FListing.SelectAll(); }
    std::size_t SelectedCount() const { return FSelectedCount; }

    // Gives every selected entry the Preview of the rules (TFolderPreviews::PassReading),
    // numbered among the selected entries in list order, and every other entry its Name;
    // then plans the renames.
    TChangedRows Preview(const TPreparedRules& rules);
    // Gives entries new names by hand and selects them (psByHand) until ClearHandEdits, the
    // next refill or a run that renames them; the other Previews follow the rules, and the
    // plan is made again. Rows past the list are passed over.
    void EditByHand(const std::vector<THandEdit>& edits);
    std::size_t ClearHandEdits();
    std::size_t HandEditCount() const { return FNames.HandEditCount(); }

    bool Reading() const { return FValues.Reading(); }
    TReadingProgress ReadingProgress() const { return FValues.Progress(); }
    // Takes the values read (TFolderPreviews::TakeRead), and plans once every value has
    // come; false once nothing is read. WaitForValues takes them until all have come.
    bool TakeReadValues();
    void WaitForValues();
    // Stops the reading; the entries still waiting wait until the next Preview.
    void CancelReading() { FValues.StopReading(); }
    std::size_t WaitingCount() const { return FPreviews.WaitingCount(); }

    // Plans renaming the selected entries to their Previews as they stand.
    void Plan();
    // Every plan from now on compares names as a folder that ignores case, or not, does
    // (PlanRenames), and one already made is made again.
    void SetFolderIgnoresCase(bool ignoresCase);
    const TRenamePlan& CurrentPlan() const { return FPlan; }
    TRenameConflict Conflict(std::size_t row) const;
    // The conflict in words, or TFolderPreviews::NoNewNameReason; empty for none.
    std::string ConflictText(std::size_t row) const;
    std::vector<std::string_view> DateNotes(std::size_t row) const;

    // Carries out the plan last made (by Preview, Plan or Sort) as TFolderWork::Run does. A
    // plan with a conflict or an entry waiting for values throws TRunError, nothing done.
    // Entries that changed since they were listed are read again, their values dropped,
    // marked rcChanged until the next preview, and throw TRunError naming them. The plan is
    // made again by the next sort or preview.
    void Run(bool setDateToNow, TRunEnvironment environment, const TRunProgress& afterStep);

    // ReplacingRisk of the plan's renames; empty when the plan renames nothing.
    std::optional<TTextMessage> UnsafeRenamesRisk() const {
        return FPlan.ChangeCount > 0 ? ReplacingRisk(FFolder) : std::nullopt;
    }

    // As TFolderWork::Undo; without a folder listed, UndoRun (run/undorun.h) does the same.
    TUndoResult Undo(const TLastRun& lastRun, const TRunProgress& afterStep);

    // The run and the Undo on a thread of their own (TFolderWork): the run's checks throw at
    // StartRun, and TakeWork throws for the entries changed as Run does. A refill abandons it.
    void StartRun(bool setDateToNow, TRunEnvironment environment);
    void StartUndo(const TLastRun& lastRun) { FWork.StartUndo(lastRun); }
    void SetWorkStepHook(TWorkStepHook hook) { FWork.SetStepHook(std::move(hook)); }
    bool Working() const { return FWork.Working(); }
    std::size_t TakeWork();
    void StopWork() { FWork.Stop(); }
    const TUndoResult& UndoResult() const { return FWork.UndoResult(); }

private:
    std::size_t FillAtOnce(const std::string& folder, std::string_view masks,
                           const std::vector<std::string>* names, TScanDetail detail);
    std::size_t StartListing(const std::string& folder, std::string_view masks,
                             const std::vector<std::string>* names);
    std::size_t BeginRefill(const std::string& folder, const std::vector<std::string>* names);
    TChangedRows PreviewKeptRules();
    TChangedRows PreviewPass();
    void Plan(TEntryKeys keys);
    TRunOrder RunOrder(bool setDateToNow, TRunEnvironment environment);
    void RefuseChangedEntries(const std::function<void()>& work);
    void Tell(void (TRenamerObserver::*notice)());

    TListLocale FLocale;
    TRenamerObserver* FObserver = nullptr;
    std::string FFolder;
    TListEntries FEntries;
    TListFolders FFolders;
    TUnlistedNames FUnlisted;
    // By folder, in a list by a look other than the designed one.
    std::vector<TUnlistedNames> FFolderUnlisted;
    TUnreadableFolders FUnreadable;
    TTreeLook FLook;
    // How names compare in each folder of a tree, read once a tree is planned.
    std::vector<TFolderNaming> FFolderNamings;
    TListedFolder FFolderTraits;
    int FSortKey = 1;
    std::size_t FSelectedCount = 0;
    TRenamePlan FPlan;
    bool FPlanned = false;
    TChangedMarks FChangedMarks;
    // A preview asked for while the list was incomplete, to run when it completes.
    bool FPreviewDue = false;
    TFollowedNames FNames;
    TValuesStore FValues{FFolders};
    TFolderPreviews FPreviews{FEntries, FFolder, FFolders, FValues, FNames};
    TFolderListing FListing{
        {FEntries, FUnlisted, FSelectedCount, FFolders, FFolderUnlisted, FUnreadable}, FLocale};
    // Last, as it may hold a thread.
    TFolderWork FWork{{FEntries, FFolder, FNames, FFolders}};
};
