#include "renamer/folderrenamer.h"

#include "renamer/atexit.h"
#include "renamer/changedentries.h"
#include "renamer/runmessages.h"
#include "run/foldertraits.h"

#include <algorithm>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unordered_map>

TFolderRenamer::TFolderRenamer(TListLocale locale) : FLocale(std::move(locale)) {
    KeepRules({});
}

void TFolderRenamer::SetObserver(TRenamerObserver* observer) {
    FObserver = observer;
    FListing.SetObserver(observer);
}

std::size_t TFolderRenamer::Refill(const std::string& folder, std::string_view masks,
                                   TScanDetail detail) {
    FNames.ClearGiven();
    const std::size_t droppedEdits = BeginRefill(folder);
    FListing.FillAtOnce(folder, masks, nullptr, detail, FSortKey);
    return droppedEdits;
}

std::size_t TFolderRenamer::RefillWith(const std::string& folder,
                                       const std::vector<std::string>& names, TScanDetail detail) {
    const std::size_t droppedEdits = BeginRefill(folder);
    FNames.SetGiven(names);
    FListing.FillAtOnce(folder, {}, &FNames.Given(), detail, FSortKey);
    FNames.KeepListedAsGiven(FEntries);
    return droppedEdits;
}

std::size_t TFolderRenamer::StartRefill(const std::string& folder, std::string_view masks) {
    FNames.ClearGiven();
    TScanRequest request;
    request.Folder = folder;
    request.Masks = masks;
    return StartListing(std::move(request));
}

std::size_t TFolderRenamer::StartRefillWith(const std::string& folder,
                                            const std::vector<std::string>& names) {
    FNames.SetGiven(names);
    TScanRequest request;
    request.Folder = folder;
    request.Names = FNames.Given();
    return StartListing(std::move(request));
}

std::size_t TFolderRenamer::StartListing(TScanRequest request) {
    const std::size_t droppedEdits = BeginRefill(request.Folder);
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
        const TAtExit ended([&] {
            if (byGivenNames && !Listing()) {
                FNames.KeepListedAsGiven(FEntries);
            }
        });
        if (FListing.Take(FSortKey, budget)) {
            return true;
        }
    }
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
    FSortKey = request.SortKey;
    return request.Names ? RefillWith(request.Folder, *request.Names, request.Detail)
                         : Refill(request.Folder, request.Masks, request.Detail);
}

std::size_t TFolderRenamer::ListAndPreview(const TListRequest& request,
                                           const TPreparedRules& rules) {
    const std::size_t droppedEdits = List(request);
    SelectAll();
    Preview(rules);
    WaitForValues();
    return droppedEdits;
}

// What every refill drops before the folder is listed again; gives how many names edited by
// hand went.
std::size_t TFolderRenamer::BeginRefill(const std::string& folder) {
    const std::size_t droppedEdits = FNames.ClearHandEdits();
    AbandonWork();
    FListing.Abandon();
    FPreviewDue = false;
    FChangedNames.clear();
    FValues.Drop();
    FFolder = folder;
    FPlan = {};
    FPlanned = false;
    FNameLimit = NameLengthLimit(folder);
    ReadFolderTraits();
    return droppedEdits;
}

// The identity of the folder about to be listed, taken before its scan starts: should the
// folder be swapped for another between the two, the run finds its folder is not this one
// and refuses, which is the safe side. And whether it ignores letter case, which the plans
// of its names follow.
void TFolderRenamer::ReadFolderTraits() {
    const TFileDescriptor folder(open(FFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    FFolderId.reset();
    if (folder.Get() >= 0 && fstat(folder.Get(), &status) == 0) {
        FFolderId = TEntryId{status.st_dev, status.st_ino};
    }
    FIgnoresCase = folder.Get() >= 0 && IgnoresLetterCase(folder.Get());
}

std::optional<std::size_t> TFolderRenamer::Sort(int key, std::optional<std::size_t> followedRow) {
    FSortKey = key;
    // A list being renamed takes its order when the run or Undo has ended: its caller sorts
    // it then.
    if (FRunning) {
        return followedRow;
    }
    const std::optional<std::size_t> newRow = FListing.Sort(key, followedRow);
    if (FPlanned) {
        Plan();
    }
    return newRow;
}

TChangedRows TFolderRenamer::Preview(const TPreparedRules& rules) {
    KeepRules(rules.Rules());
    return PreviewKeptRules();
}

// The pass reads the keys of the entries for the plan as it goes.
TChangedRows TFolderRenamer::PreviewKeptRules() {
    if (Listing()) {
        FPreviewDue = true;
        return {};
    }
    FChangedNames.clear();
    TChangedRows changed;
    TEntryKeys keys(FEntries.size(), FNameLimit, FIgnoresCase);
    if (FPrepared->ReadsFileValues()) {
        FValues.KeepFor(FPrepared->Pattern()->Needs());
        changed = PreviewPass(&keys);
        FValues.ReadWaiting(FEntries, FFolder);
    } else {
        FValues.StopReading();
        changed = PreviewPass(&keys);
    }
    Plan(std::move(keys));
    return changed;
}

void TFolderRenamer::EditByHand(const std::vector<THandEdit>& edits) {
    for (const THandEdit& edit : edits) {
        if (edit.Row < FEntries.size()) {
            SetSelected(edit.Row, edit.Row, true);
            FNames.EditByHand(FEntries[edit.Row].Name, edit.NewName);
        }
    }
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
    if (!FValues.Reading()) {
        return false;
    }
    const TValuesStore::TTaken taken = FValues.TakeRead();
    if (taken.Any) {
        PreviewPass();
    }
    if (taken.Ended) {
        // The selection may have grown while the values were read.
        FValues.ReadWaiting(FEntries, FFolder);
        if (!FValues.Reading()) {
            Plan();
        }
    }
    return FValues.Reading();
}

void TFolderRenamer::WaitForValues() {
    while (FValues.Reading()) {
        FValues.Wait();
        TakeReadValues();
    }
}

std::size_t TFolderRenamer::WaitingCount() const {
    return static_cast<std::size_t>(
        std::count_if(FEntries.begin(), FEntries.end(), [](const TListEntry& entry) {
            return entry.Selected && entry.PreviewState == psWaiting;
        }));
}

void TFolderRenamer::Plan() {
    if (Listing()) {
        return;
    }
    Plan(ReadEntryKeys(FEntries, FNameLimit, FIgnoresCase));
}

void TFolderRenamer::SetFolderIgnoresCase(bool ignoresCase) {
    const bool changed = ignoresCase != FIgnoresCase;
    FIgnoresCase = ignoresCase;
    if (changed && FPlanned && !FRunning) {
        Plan();
    }
}

void TFolderRenamer::Plan(TEntryKeys keys) {
    FPlan = PlanRenames(FEntries, FUnlisted, std::move(keys));
    MarkChangedEntries();
    FPlanned = true;
    Tell(&TRenamerObserver::PlanChanged);
}

TRenameConflict TFolderRenamer::Conflict(std::size_t row) const {
    return row < FPlan.Conflicts.size() ? FPlan.Conflicts[row] : rcNone;
}

std::string TFolderRenamer::ConflictText(std::size_t row) const {
    if (row < FEntries.size() && FEntries[row].PreviewState == psNoNewName) {
        const TPatternValues* values = FValues.ValuesOf(FEntries[row]);
        if (values != nullptr && !values->Error.empty()) {
            return values->Error;
        }
        const std::optional<TPatternOutcome> outcome = PatternOutcome(row);
        if (outcome && !outcome->Conflict.empty()) {
            return std::string(outcome->Conflict);
        }
    }
    return std::string(ConflictReason(Conflict(row)));
}

std::vector<std::string_view> TFolderRenamer::DateNotes(std::size_t row) const {
    const std::optional<TPatternOutcome> outcome = PatternOutcome(row);
    return outcome && outcome->Conflict.empty() ? DateSourceNotes(outcome->Sources)
                                                : std::vector<std::string_view>();
}

void TFolderRenamer::Run(bool setDateToNow, TRunEnvironment environment,
                         const TRunProgress& afterStep) {
    const std::unique_ptr<TRenameJob> job = BeginRun(setDateToNow, environment, false);
    const TAtExit ended([this] { EndRun(); });
    job->Run(afterStep, [&](TRunChange change) { TakeRunChange(*job, change); });
}

void TFolderRenamer::StartRun(bool setDateToNow, TRunEnvironment environment) {
    FRunJob = BeginRun(setDateToNow, environment, true);
    StartWork([job = FRunJob.get()](const TRunProgress& afterStep,
                                    const TWorkThread<TWorkNotice>::TTell& tell) {
        job->Run(afterStep, [&](TRunChange change) { tell(change); });
    });
}

// The work on a thread of its own, held at each step by the test's hook, if any.
void TFolderRenamer::StartWork(TWorkThread<TWorkNotice>::TWork work) {
    FWork = std::make_unique<TWorkThread<TWorkNotice>>(std::move(work), FWorkStepHook);
}

// The checks before a run, and the run made of the plan, which it takes along.
std::unique_ptr<TRenameJob>
TFolderRenamer::BeginRun(bool setDateToNow, TRunEnvironment& environment, bool onItsOwnThread) {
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
    const TFileDescriptor folder(open(FFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    RefuseChangedFolder(folder.Get());
    if (!onItsOwnThread) {
        RefuseChangedEntries(ChangedEntries(folder.Get(), FPlan, setDateToNow, ValuesVersions()));
    } else {
        // The folder's listing is read on the run's thread, which gives what it found
        // changed back to the list's (TakeWork).
        environment.CheckBeforeRun = [this, setDateToNow, versions = ValuesVersions()](
                                         int runFolder, const TRenamePlan& plan) {
            std::vector<TChangedEntry> changed =
                ChangedEntries(runFolder, plan, setDateToNow, versions);
            if (!changed.empty()) {
                throw TChangedSinceListed{std::move(changed)};
            }
        };
    }
    environment.ListedFolder = FFolderId;
    // A name listed twice is renamed at one listing; the other listings follow it after
    // the run, as they show the same entry.
    FFollowRunRenamed = FPlan.AnyNameListedTwice;
    FRunRenamed.clear();
    FGivenChanged.clear();
    FRunning = true;
    return std::make_unique<TRenameJob>(FEntries, FFolder, setDateToNow, std::exchange(FPlan, {}),
                                        environment);
}

// The list takes a change the run made; a renamed entry carries its name given by hand now.
void TFolderRenamer::TakeRunChange(const TRenameJob& job, TRunChange change) {
    job.Apply(FEntries, change);
    if (change.Kind != TRunChange::Renamed) {
        return;
    }
    const std::size_t row = change.Position;
    const std::string_view oldName = job.OldName(row);
    FNames.DropHandEdit(oldName);
    if (FNames.AnyGiven()) {
        FGivenChanged.emplace_back(oldName, FEntries[row].Name);
    }
    if (FFollowRunRenamed) {
        FRunRenamed.emplace_back(row, oldName);
    }
    if (FObserver != nullptr) {
        FObserver->EntryRenamed(row, oldName);
    }
}

// The plan is made again by the next sort or preview.
void TFolderRenamer::EndRun() {
    FRunning = false;
    FollowRenamedNames(FRunRenamed);
    FNames.FollowGiven(FGivenChanged);
    FRunRenamed.clear();
    FGivenChanged.clear();
}

std::optional<TTextMessage> TFolderRenamer::UnsafeRenamesRisk() const {
    const TFileDescriptor folder(open(FFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (FPlan.ChangeCount == 0 || folder.Get() < 0 || RenamesWithoutReplacing(folder.Get())) {
        return std::nullopt;
    }
    return UnsafeRenamesMessage(FFolder, FileSystemType(folder.Get()));
}

// A run touches only what the user saw: the folder listed, and the entries as listed, and
// under "Pattern" the very files whose values made the Previews. Entries that changed are
// marked in conflict and read again, their values dropped, so that the next preview shows
// what they hold now; the run renames nothing.
void TFolderRenamer::RefuseChangedFolder(int folder) const {
    struct stat status {};
    if (FFolderId && (folder < 0 || fstat(folder, &status) != 0 ||
                      TEntryId{status.st_dev, status.st_ino} != *FFolderId)) {
        throw TFolderChangedError();
    }
}

// What the entries' values were read from, by row; empty when the rules read no values.
std::vector<std::optional<TFileVersion>> TFolderRenamer::ValuesVersions() const {
    std::vector<std::optional<TFileVersion>> versions;
    if (FPrepared->ReadsFileValues()) {
        versions.reserve(FEntries.size());
        for (const TListEntry& entry : FEntries) {
            const TPatternValues* values = FValues.ValuesOf(entry);
            versions.push_back(values != nullptr ? values->ReadFrom : std::nullopt);
        }
    }
    return versions;
}

// The check of the entries as a run does it, on whichever thread: it reads the names and
// listed inodes of the entries, which nothing changes while a run goes, and the versions
// given.
std::vector<TChangedEntry>
TFolderRenamer::ChangedEntries(int folder, const TRenamePlan& plan, bool setDateToNow,
                               const std::vector<std::optional<TFileVersion>>& versions) const {
    TValuesVersion valuesVersion;
    if (!versions.empty()) {
        valuesVersion = [this, &versions](const TListEntry& entry) {
            return versions[static_cast<std::size_t>(&entry - FEntries.data())];
        };
    }
    return ChangedSinceListed(folder, FEntries, plan, setDateToNow, valuesVersion);
}

void TFolderRenamer::RefuseChangedEntries(const std::vector<TChangedEntry>& changed) {
    if (changed.empty()) {
        return;
    }
    for (const TChangedEntry& entry : changed) {
        FChangedNames.insert(FEntries[entry.Row].Name);
    }
    MarkChangedEntries();
    const TTextMessage message =
        ConflictsMessage(FEntries, FPlan, [this](std::size_t row) { return ConflictText(row); });
    ReadChangedEntries(changed);
    Tell(&TRenamerObserver::PlanChanged);
    throw TRunError(message);
}

// The entries found changed since they were listed stay in conflict, whatever the plan
// finds of them, until the next preview.
void TFolderRenamer::MarkChangedEntries() {
    if (FChangedNames.empty()) {
        return;
    }
    for (std::size_t row = 0; row < FEntries.size(); ++row) {
        if (FEntries[row].Selected && FChangedNames.contains(FEntries[row].Name) &&
            FPlan.Conflicts[row] != rcChanged) {
            FPlan.ConflictCount += IsConflict(FPlan.Conflicts[row]) ? 0 : 1;
            FPlan.Conflicts[row] = rcChanged;
        }
    }
}

// Gives entries that changed since they were listed what their names hold now; the values
// read from their old files go.
void TFolderRenamer::ReadChangedEntries(const std::vector<TChangedEntry>& changed) {
    TDetailReader reader(FFolder, FLocale, TScanDetail::Full);
    for (const TChangedEntry& change : changed) {
        TListEntry& entry = FEntries[change.Row];
        FValues.Forget(entry.Name);
        const TEntryDetails details = reader.Read(entry.Name.c_str(), DT_UNKNOWN);
        if (details.Found) {
            ApplyDetails(entry, details);
            entry.ListedInode = change.ListedInode;
            if (FObserver != nullptr) {
                FObserver->DetailsChanged(change.Row, change.Row);
            }
        }
    }
}

TUndoResult TFolderRenamer::Undo(const TLastRun& lastRun, const TRunProgress& afterStep) {
    BeginUndo(lastRun);
    const TAtExit ended([this] { EndUndo(); });
    return UndoRun(lastRun.JournalPath, afterStep,
                   [this](const TRestoredEntry& entry) { TakeRestored(entry); });
}

void TFolderRenamer::StartUndo(const TLastRun& lastRun) {
    BeginUndo(lastRun);
    FUndoResult = {};
    StartWork([this, journal = lastRun.JournalPath](const TRunProgress& afterStep,
                                                    const TWorkThread<TWorkNotice>::TTell& tell) {
        FUndoResult =
            UndoRun(journal, afterStep, [&](const TRestoredEntry& entry) { tell(entry); });
    });
}

void TFolderRenamer::BeginUndo(const TLastRun& lastRun) {
    FRunning = true;
    FGivenChanged.clear();
    FGivenInUndoFolder = FNames.AnyGiven() && lastRun.Folder == FFolder;
}

void TFolderRenamer::TakeRestored(const TRestoredEntry& entry) {
    if (FGivenInUndoFolder) {
        FGivenChanged.emplace_back(entry.NewName, entry.OldName);
    }
    if (FObserver != nullptr) {
        FObserver->EntryRestored(entry);
    }
}

void TFolderRenamer::EndUndo() {
    FRunning = false;
    FNames.FollowGiven(FGivenChanged);
    FGivenChanged.clear();
}

std::size_t TFolderRenamer::TakeWork() {
    TWorkThread<TWorkNotice>::TTaken taken = FWork->Take();
    for (const TWorkNotice& notice : taken.Notices) {
        if (const TRunChange* change = std::get_if<TRunChange>(&notice)) {
            TakeRunChange(*FRunJob, *change);
        } else {
            TakeRestored(std::get<TRestoredEntry>(notice));
        }
    }
    if (taken.Ended) {
        EndTakenWork();
    }
    return taken.Position;
}

// Ends the work that ended on its thread, and throws its failure. A run that found entries
// changed since they were listed gives its plan back, which then marks them.
void TFolderRenamer::EndTakenWork() {
    const std::unique_ptr<TWorkThread<TWorkNotice>> work = std::move(FWork);
    std::vector<TChangedEntry> changed;
    std::exception_ptr failure;
    try {
        work->RethrowFailure();
    } catch (TChangedSinceListed& found) {
        changed = std::move(found.Changed);
        FPlan = FRunJob->TakePlan();
    } catch (...) {
        failure = std::current_exception();
    }
    EndWork();
    RefuseChangedEntries(changed);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void TFolderRenamer::StopWork() {
    if (FWork) {
        FWork->Stop();
    }
}

void TFolderRenamer::EndWork() {
    if (FRunJob) {
        FRunJob.reset();
        EndRun();
    } else {
        EndUndo();
    }
}

// A refill replaces the entries of a run or an Undo going: it ends at its next step, and
// what it did is not followed in the list.
void TFolderRenamer::AbandonWork() {
    FWork.reset();
    FRunJob.reset();
    FRunRenamed.clear();
    FGivenChanged.clear();
    FRunning = false;
}

void TFolderRenamer::Tell(void (TRenamerObserver::*notice)()) {
    if (FObserver != nullptr) {
        (FObserver->*notice)();
    }
}

// The other listings of a renamed name take its new name. A row that the run did not rename
// and that still shows the old name of a renamed entry lists that very entry: a folder
// holds a name once.
void TFolderRenamer::FollowRenamedNames(
    const std::vector<std::pair<std::size_t, std::string>>& renamed) {
    if (renamed.empty()) {
        return;
    }
    std::unordered_map<std::string_view, std::size_t> renamedRows;
    std::vector<bool> wasRenamed(FEntries.size(), false);
    for (const auto& [row, oldName] : renamed) {
        renamedRows.emplace(oldName, row);
        wasRenamed[row] = true;
    }
    for (std::size_t row = 0; row < FEntries.size(); ++row) {
        const auto found =
            wasRenamed[row] ? renamedRows.end() : renamedRows.find(FEntries[row].Name);
        if (found != renamedRows.end()) {
            SetText(FEntries[row].Name, FEntries[found->second].Name);
            SetText(FEntries[row].Preview, FEntries[row].Name);
        }
    }
}

// With keys, the pass reads every entry's keys into them.
TChangedRows TFolderRenamer::PreviewPass(TEntryKeys* keys) {
    if (Listing()) {
        FPreviewDue = true;
        return {};
    }
    TPreviewSources sources;
    if (keys != nullptr) {
        sources.Previewed = [keys](std::size_t row, const TListEntry& entry) {
            keys->Read(row, entry);
        };
    }
    if (FPrepared->ReadsFileValues()) {
        sources.Values = [this](const TListEntry& entry) { return FValues.ValuesOf(entry); };
    }
    if (FNames.HandEditCount() > 0) {
        sources.HandEdit = [this](const TListEntry& entry) {
            return FNames.HandEditOf(entry.Name);
        };
    }
    const TChangedRows changed = UpdatePreviews(FEntries, *FPrepared, sources);
    if (changed.Any && FObserver != nullptr) {
        FObserver->PreviewsChanged(changed);
    }
    return changed;
}

// Keeps the rules for the passes that follow, as values come and names are edited by hand.
void TFolderRenamer::KeepRules(const TRuleSet& rules) {
    FPrepared.reset();
    FRules = std::make_unique<TRuleSet>(rules);
    FPrepared = std::make_unique<TPreparedRules>(*FRules);
}

// What the template of the last pass gives a selected entry whose values have come.
std::optional<TPatternOutcome> TFolderRenamer::PatternOutcome(std::size_t row) const {
    if (!FPrepared->ReadsFileValues() || row >= FEntries.size() ||
        FEntries[row].PreviewState == psByHand || !FEntries[row].Selected) {
        return std::nullopt;
    }
    return FValues.OutcomeOf(FEntries[row], *FPrepared->Pattern());
}
