/*
 * Takes one folder from listing through previews and a plan to a run or Undo, with the parts
 * sharing the entries, folders and names held here. A refill drops the old plan, hand edits and
 * values, then fills the list at once or in steps through TakeListed. A preview asked for before
 * the list is complete is put off until then. Previews lead to a plan whose conflicts are indexed
 * by row, so a new order of the rows needs a new plan. RunOrder moves the plan into the run, which
 * leaves an empty one here.
 */
#include "renamer/folderrenamer.h"

#include "renamer/atexit.h"
#include "renamer/runmessages.h"

#include <cstdint>
#include <utility>

TFolderRenamer::TFolderRenamer(TListLocale locale) : FLocale(std::move(locale)) {}

void TFolderRenamer::SetObserver(TRenamerObserver* observer) {
    FObserver = observer;
    FListing.SetObserver(observer);
    FPreviews.SetObserver(observer);
    FWork.SetObserver(observer);
}

std::size_t TFolderRenamer::Refill(const std::string& folder, std::string_view masks,
                                   TScanDetail detail) {
    return FillAtOnce(folder, masks, nullptr, detail);
}

std::size_t TFolderRenamer::RefillWith(const std::string& folder,
                                       const std::vector<std::string>& names, TScanDetail detail) {
    return FillAtOnce(folder, {}, &names, detail);
}

std::size_t TFolderRenamer::FillAtOnce(const std::string& folder, std::string_view masks,
                                       const std::vector<std::string>* names, TScanDetail detail) {
    const std::size_t droppedEdits = BeginRefill(folder, names);
    // Only a refill by masks can list a tree; given names take the flat listing below whatever the
    // look.
    if (names == nullptr && !FLook.OneFolderOfBothKinds()) {
        FListing.FillTreeAtOnce(TreeRequest(folder, masks, FLook, detail), FSortKey);
        return droppedEdits;
    }
    FListing.FillAtOnce(folder, masks, names ? &FNames.Given() : nullptr, detail, FSortKey);
    if (names != nullptr) {
        FNames.KeepListedAsGiven(FEntries);
    }
    return droppedEdits;
}

std::size_t TFolderRenamer::StartRefill(const std::string& folder, std::string_view masks) {
    return StartListing(folder, masks, nullptr);
}

std::size_t TFolderRenamer::StartRefillWith(const std::string& folder,
                                            const std::vector<std::string>& names) {
    return StartListing(folder, {}, &names);
}

std::size_t TFolderRenamer::StartListing(const std::string& folder, std::string_view masks,
                                         const std::vector<std::string>* names) {
    const std::size_t droppedEdits = BeginRefill(folder, names);
    if (names == nullptr && !FLook.OneFolderOfBothKinds()) {
        TTreeRequest request = TreeRequest(folder, masks, FLook, TScanDetail::Full);
        request.SortKey = FSortKey;
        FListing.StartTree(std::move(request));
        return droppedEdits;
    }
    TScanRequest request;
    request.Folder = folder;
    request.Masks = masks;
    if (names != nullptr) {
        request.Names = FNames.Given();
    }
    request.SortKey = FSortKey;
    FListing.Start(std::move(request));
    return droppedEdits;
}

// The given names become those listed once the list is complete, also when its scan failed;
// a preview asked for meanwhile runs then.
bool TFolderRenamer::TakeListed(std::chrono::milliseconds budget) {
    if (!Listing()) {
        return false;
    }
    const bool byGivenNames = FListing.ByGivenNames();
    {
        // Runs when the block is left, by return or exception alike, and so before the preview
        // below. The flag is noted before Take, so that the check afterwards sees whether this
        // call completed a list by given names.
        const TAtExit ended([&] {
            if (byGivenNames && !Listing()) {
                FNames.KeepListedAsGiven(FEntries);
            }
        });
        if (FListing.Take(FSortKey, budget)) {
            return true;
        }
    }
    // The flag is cleared as it is read, so several previews asked for during the listing end in
    // one, with the rules kept last.
    if (std::exchange(FPreviewDue, false)) {
        PreviewKeptRules();
    }
    return false;
}

void TFolderRenamer::WaitForList() {
    while (Listing()) {
        AwaitScan(std::chrono::milliseconds(100));
        TakeListed(std::chrono::milliseconds(100));
    }
}

std::size_t TFolderRenamer::List(const TListRequest& request) {
    // Key and look are set first, as the refill reads both; they stay in force for later refills.
    FSortKey = request.SortKey;
    FLook = request.Look;
    return request.Names ? RefillWith(request.Folder, *request.Names, request.Detail)
                         : Refill(request.Folder, request.Masks, request.Detail);
}

std::size_t TFolderRenamer::ListAndPreview(const TListRequest& request,
                                           const TPreparedRules& rules) {
    const std::size_t droppedEdits = List(request);
    // Selecting comes before the preview, since only selected entries get the Preview of the
    // rules. The wait comes last: the plan is made again once the last values are in.
    SelectAll();
    Preview(rules);
    WaitForValues();
    return droppedEdits;
}

// What every refill drops before the folder is listed again, and the names it lists by when
// given; gives how many names edited by hand went.
std::size_t TFolderRenamer::BeginRefill(const std::string& folder,
                                        const std::vector<std::string>* names) {
    names != nullptr ? FNames.SetGiven(*names) : FNames.ClearGiven();
    const std::size_t droppedEdits = FNames.ClearHandEdits();
    // Work and listing are abandoned before FFolder is replaced, as FWork holds a reference to
    // that very string.
    FWork.Abandon();
    FListing.Abandon();
    FPreviewDue = false;
    FChangedMarks.Clear();
    FValues.Drop();
    FFolder = folder;
    FPlan = {};
    FPlanned = false;
    // The traits are read afresh, which also ends what SetFolderIgnoresCase told for the folder
    // before. Clearing the namings makes the next tree plan read them again, even if the new tree
    // has as many folders as the old one.
    FFolderTraits = ReadListedFolder(folder);
    FFolderNamings.clear();
    return droppedEdits;
}

std::optional<std::size_t> TFolderRenamer::Sort(int key, std::optional<std::size_t> followedRow) {
    FSortKey = key;
    // A list being renamed takes its order when the run or Undo has ended: its caller sorts
    // it then.
    if (Running()) {
        return followedRow;
    }
    const std::optional<std::size_t> newRow = FListing.Sort(key, followedRow);
    // FPlanned is false from a refill until the first plan, so sorting before that plans nothing.
    if (FPlanned) {
        Plan();
    }
    return newRow;
}

TChangedRows TFolderRenamer::Preview(const TPreparedRules& rules) {
    // The rules are kept even while the list is incomplete, so the preview that runs later finds
    // them.
    FPreviews.Keep(rules.Rules());
    return PreviewKeptRules();
}

// The pass reads the keys of the entries for the plan as it goes.
TChangedRows TFolderRenamer::PreviewKeptRules() {
    if (Listing()) {
        FPreviewDue = true;
        return {};
    }
    // A new preview ends the marks of entries found changed; they must go before Plan, which would
    // put them into the new plan.
    FChangedMarks.Clear();
    TEntryKeys keys(FEntries.size(), FFolderTraits.NameLimit, FFolderTraits.IgnoresCase);
    const TChangedRows changed = FPreviews.PassReading(keys);
    Plan(std::move(keys));
    return changed;
}

void TFolderRenamer::EditByHand(const std::vector<THandEdit>& edits) {
    for (const THandEdit& edit : edits) {
        if (edit.Row < FEntries.size()) {
            SetSelected(edit.Row, edit.Row, true);
            // The edit is kept under the relative path, not the row, so it stays with its entry
            // when a sort moves the rows.
            FNames.EditByHand(RelativePath(edit.Row), edit.NewName);
        }
    }
    // Plan compares the Previews, so the pass has to come first. While a list is incomplete the
    // pass only notes that a preview is due, and Plan returns at once.
    PreviewPass();
    Plan();
}

std::size_t TFolderRenamer::ClearHandEdits() {
    const std::size_t cleared = FNames.ClearHandEdits();
    if (cleared > 0) {
        PreviewPass();
        Plan();
    }
    return cleared;
}

bool TFolderRenamer::TakeReadValues() {
    // A plan is made only when TakeRead reports every value come, not after each portion. Reading
    // is asked again at the end because TakeRead may have begun a new reading for entries selected
    // since.
    if (FValues.Reading() && FPreviews.TakeRead()) {
        Plan();
    }
    return FValues.Reading();
}

void TFolderRenamer::WaitForValues() {
    while (FValues.Reading()) {
        FValues.Wait();
        TakeReadValues();
    }
}

void TFolderRenamer::Plan() {
    if (Listing()) {
        return;
    }
    // Outside a full preview there are no keys from a pass, so they are read from the entries
    // here.
    Plan(ReadEntryKeys(FEntries, FFolderTraits.NameLimit, FFolderTraits.IgnoresCase));
}

void TFolderRenamer::SetFolderIgnoresCase(bool ignoresCase) {
    const bool changed = ignoresCase != FFolderTraits.IgnoresCase;
    FFolderTraits.IgnoresCase = ignoresCase;
    // During a run the setting is only stored, and the next plan uses it.
    if (changed && FPlanned && !Running()) {
        Plan();
    }
}

void TFolderRenamer::Plan(TEntryKeys keys) {
    if (FFolders.IsTree()) {
        // The namings are read once per list: with 5 folders, the first plan finds 0 namings and
        // reads them, the next finds 5 and keeps them.
        if (FFolderNamings.size() != FFolders.Size()) {
            FFolderNamings = ReadFolderNamings(FFolder, FFolders);
        }
        // Folder 0 is the chosen folder. Its naming is taken from the traits on each plan, so that
        // a change by SetFolderIgnoresCase reaches a tree whose namings were read earlier.
        FFolderNamings[0] = {FFolderTraits.NameLimit, FFolderTraits.IgnoresCase};
        FPlan = PlanTreeRenames(FEntries, FFolders, FFolderUnlisted, FFolderNamings);
    } else {
        FPlan = PlanRenames(FEntries, FUnlisted, std::move(keys));
    }
    // A fresh plan knows nothing of the entries found changed, so their marks are put on after it
    // is made and before the observer hears of it.
    FChangedMarks.Mark(FEntries, FPlan);
    FPlanned = true;
    Tell(&TRenamerObserver::PlanChanged);
}

TRenameConflict TFolderRenamer::Conflict(std::size_t row) const {
    // The plan is empty after a refill or once a run has taken it; each row then counts as free of
    // conflict.
    return row < FPlan.Conflicts.size() ? FPlan.Conflicts[row] : rcNone;
}

std::string TFolderRenamer::ConflictText(std::size_t row) const {
    // The reason a row gets no new name goes before the conflict of the plan, as it says more
    // exactly what is wrong.
    std::string reason = FPreviews.NoNewNameReason(row);
    return reason.empty() ? std::string(ConflictReason(Conflict(row))) : reason;
}

std::vector<std::string_view> TFolderRenamer::DateNotes(std::size_t row) const {
    return FPreviews.DateNotes(row);
}

void TFolderRenamer::Run(bool setDateToNow, TRunEnvironment environment,
                         const TRunProgress& afterStep) {
    // The order is made outside RefuseChangedEntries, so a refusal by its checks leaves the plan
    // and the marks as they were.
    TRunOrder order = RunOrder(setDateToNow, std::move(environment));
    RefuseChangedEntries([&] { FWork.Run(std::move(order), afterStep); });
}

void TFolderRenamer::StartRun(bool setDateToNow, TRunEnvironment environment) {
    FWork.StartRun(RunOrder(setDateToNow, std::move(environment)));
}

std::size_t TFolderRenamer::TakeWork() {
    std::size_t position = 0;
    RefuseChangedEntries([&] { position = FWork.Take(); });
    return position;
}

// The checks before a run, and the order of the run made of the plan, which it takes along.
TRunOrder TFolderRenamer::RunOrder(bool setDateToNow, TRunEnvironment environment) {
    if (Listing()) {
        throw TRunError(StillListingMessage());
    }
    if (const std::size_t waiting = WaitingCount(); waiting > 0) {
        throw TRunError(StillReadingMessage(waiting));
    }
    if (FPlan.ConflictCount > 0) {
        throw TRunError(ConflictsMessage(FEntries, FPlan,
                                         [this](std::size_t row) { return ConflictText(row); }));
    }
    environment.ListedFolder = FFolderTraits.Id;
    // The run gets its own copy of the folders, shared by pointer, so it does not depend on
    // FFolders staying as it is.
    if (FFolders.IsTree()) {
        environment.Folders = std::make_shared<const TListFolders>(FFolders);
    }
    // The plan is moved out only after all checks have passed, so a refused run keeps it. FPlanned
    // stays true, and the next sort therefore plans again.
    return {std::exchange(FPlan, {}), setDateToNow, std::move(environment),
            FPreviews.ValuesVersions()};
}

// A run touches only the entries as the user saw them. Entries that changed since they were
// listed are marked in conflict and read again, their values dropped, so that the next
// preview shows what they hold now; the run renames nothing.
void TFolderRenamer::RefuseChangedEntries(const std::function<void()>& work) {
    try {
        work();
    } catch (TChangedSinceListed& found) {
        // The plan went into the run with the order; the exception brings it back, so that
        // conflicts can be marked and shown by row.
        FPlan = std::move(found.Plan);
        FChangedMarks.Add(FEntries, found.Changed);
        FChangedMarks.Mark(FEntries, FPlan);
        // The message is put together before the values are forgotten and the entries read again,
        // as its words draw on both.
        const TTextMessage message = ConflictsMessage(
            FEntries, FPlan, [this](std::size_t row) { return ConflictText(row); });
        for (const TChangedEntry& change : found.Changed) {
            FValues.Forget(FEntries[change.Row]);
        }
        FListing.ReadAgain(FFolder, found.Changed);
        Tell(&TRenamerObserver::PlanChanged);
        throw TRunError(message);
    }
}

TUndoResult TFolderRenamer::Undo(const TLastRun& lastRun, const TRunProgress& afterStep) {
    return FWork.Undo(lastRun, afterStep);
}

void TFolderRenamer::Tell(void (TRenamerObserver::*notice)()) {
    if (FObserver != nullptr) {
        (FObserver->*notice)();
    }
}

TChangedRows TFolderRenamer::PreviewPass() {
    // Unlike PreviewKeptRules, this reads no keys and starts no reading of values; callers plan
    // for themselves.
    if (Listing()) {
        FPreviewDue = true;
        return {};
    }
    return FPreviews.Pass();
}

std::optional<std::string> TFolderRenamer::NewRelativePath(std::size_t row) const {
    const TListEntry& entry = FEntries[row];
    // The folders above the entry, nearest first, and the new name of each that has one.
    std::vector<std::uint32_t> above;
    // Folder 0, the chosen folder, ends the climb and is not part of the path. The row must lie
    // within the list, as it is not checked here.
    for (std::uint32_t folder = entry.Folder; folder != 0; folder = FFolders[folder].Parent) {
        above.push_back(folder);
    }
    std::vector<std::string_view> newNames(above.size());
    std::size_t renamed = 0;
    for (const TListEntry& other : FEntries) {
        if (renamed == above.size()) {
            break;
        }
        if (!IsFolder(other) || !other.Selected || other.Preview.View() == other.Name.View()) {
            continue;
        }
        for (std::size_t level = 0; level < above.size(); ++level) {
            const TListFolder& folder = FFolders[above[level]];
            // Parent and name must both match, since folders of the same name may stand in
            // different places: "a/x" is not "b/x". An empty new name means none found yet, so
            // each level is counted once and the walk can stop when all are found.
            if (newNames[level].empty() && folder.Parent == other.Folder &&
                folder.Name == other.Name.View()) {
                newNames[level] = other.Preview.View();
                ++renamed;
            }
        }
    }
    if (renamed == 0) {
        return std::nullopt;
    }
    std::string path;
    // The levels were gathered nearest first, so they are joined backwards. For an entry in "a/b",
    // above holds b, then a; if only a is renamed, to "c", the path becomes "c/b/" and the entry's
    // Preview.
    for (std::size_t level = above.size(); level-- > 0;) {
        path.append(newNames[level].empty() ? std::string_view(FFolders[above[level]].Name)
                                            : newNames[level]);
        path.push_back('/');
    }
    path.append(entry.Preview.View());
    return path;
}
