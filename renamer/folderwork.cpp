#include "renamer/folderwork.h"

#include "renamer/atexit.h"

#include <map>
#include <string_view>
#include <utility>

void TFolderWork::Run(TRunOrder order, const TRunProgress& afterStep) {
    BeginRun(order);
    EndAfter([&] { FJob->Run(afterStep, [this](TRunChange change) { TakeRunChange(change); }); });
}

void TFolderWork::StartRun(TRunOrder order) {
    BeginRun(order);
    StartThread(
        [job = FJob.get()](const TRunProgress& afterStep, const TWorkThread<TNotice>::TTell& tell) {
            job->Run(afterStep, [&](TRunChange change) { tell(change); });
        });
}

// The run made of the order, which takes its plan along. Its check before it starts reads
// the folder's listing on the run's thread (a while in a large folder), with the names and
// listed inodes of the entries, which nothing changes while the run goes.
void TFolderWork::BeginRun(TRunOrder& order) {
    TValuesVersion valuesVersion;
    if (!order.ValuesVersions.empty()) {
        valuesVersion = [this,
                         versions = std::move(order.ValuesVersions)](const TListEntry& entry) {
            return versions[static_cast<std::size_t>(&entry - FList.Entries.data())];
        };
    }
    order.Environment.CheckBeforeRun = [this, stamps = order.SetDateToNow,
                                        valuesVersion](int folder, const TRenamePlan& plan) {
        std::vector<TChangedEntry> changed =
            ChangedSinceListed(folder, FList.Entries, FList.Folders, plan, stamps, valuesVersion);
        if (!changed.empty()) {
            throw TChangedSinceListed{std::move(changed), {}};
        }
    };
    // A name listed twice is renamed at one listing; the other listings follow it after
    // the run, as they show the same entry.
    FFollowRunRenamed = order.Plan.AnyNameListedTwice;
    FRunRenamed.clear();
    FGivenChanged.clear();
    FRunning = true;
    FJob = std::make_unique<TRenameJob>(FList.Entries, FList.Folder, order.SetDateToNow,
                                        std::move(order.Plan), order.Environment);
}

// The list takes a change the run made; a renamed entry carries its name given by hand now.
void TFolderWork::TakeRunChange(TRunChange change) {
    FJob->Apply(FList.Entries, change);
    if (change.Kind != TRunChange::Renamed) {
        return;
    }
    const std::size_t row = change.Position;
    const std::string_view oldName = FJob->OldName(row);
    const TListEntry& entry = FList.Entries[row];
    FList.Names.DropHandEdit(FList.Folders.RelativePath(entry.Folder, oldName));
    if (IsFolder(entry) && FList.Folders.IsTree()) {
        if (const std::optional<std::uint32_t> folder =
                FList.Folders.FindChild(entry.Folder, oldName)) {
            FList.Folders[*folder].Name = entry.Name;
        }
    }
    if (FList.Names.AnyGiven()) {
        FGivenChanged.emplace_back(oldName, FList.Entries[row].Name);
    }
    if (FFollowRunRenamed) {
        FRunRenamed.emplace_back(row, oldName);
    }
    if (FObserver != nullptr) {
        FObserver->EntryRenamed(row, oldName);
    }
}

void TFolderWork::EndRun() {
    FJob.reset();
    FollowRenamedNames();
    FList.Names.FollowGiven(FGivenChanged);
}

TUndoResult TFolderWork::Undo(const TLastRun& lastRun, const TRunProgress& afterStep) {
    BeginUndo(lastRun);
    TUndoResult result;
    EndAfter([&] {
        result = UndoRun(lastRun.JournalPath, afterStep,
                         [this](const TRestoredEntry& entry) { TakeRestored(entry); });
    });
    return result;
}

void TFolderWork::StartUndo(const TLastRun& lastRun) {
    BeginUndo(lastRun);
    FUndoResult = {};
    StartThread([this, journal = lastRun.JournalPath](const TRunProgress& afterStep,
                                                      const TWorkThread<TNotice>::TTell& tell) {
        FUndoResult =
            UndoRun(journal, afterStep, [&](const TRestoredEntry& entry) { tell(entry); });
    });
}

void TFolderWork::BeginUndo(const TLastRun& lastRun) {
    FRunning = true;
    FGivenChanged.clear();
    FGivenInUndoFolder = FList.Names.AnyGiven() && lastRun.Folder == FList.Folder;
}

void TFolderWork::TakeRestored(const TRestoredEntry& entry) {
    if (FGivenInUndoFolder) {
        FGivenChanged.emplace_back(entry.NewName, entry.OldName);
    }
    if (FObserver != nullptr) {
        FObserver->EntryRestored(entry);
    }
}

void TFolderWork::EndUndo() {
    FList.Names.FollowGiven(FGivenChanged);
}

// The work on a thread of its own, held at each step by the test's hook, if any.
void TFolderWork::StartThread(TWorkThread<TNotice>::TWork work) {
    FThread = std::make_unique<TWorkThread<TNotice>>(std::move(work), FStepHook);
}

std::size_t TFolderWork::Take() {
    TWorkThread<TNotice>::TTaken taken = FThread->Take();
    for (const TNotice& notice : taken.Notices) {
        if (const TRunChange* change = std::get_if<TRunChange>(&notice)) {
            TakeRunChange(*change);
        } else {
            TakeRestored(std::get<TRestoredEntry>(notice));
        }
    }
    if (taken.Ended) {
        const std::unique_ptr<TWorkThread<TNotice>> thread = std::move(FThread);
        EndAfter([&] { thread->RethrowFailure(); });
    }
    return taken.Position;
}

void TFolderWork::Stop() {
    if (FThread) {
        FThread->Stop();
    }
}

// Does the work's last part and ends the work on every path. A run that did not start
// because entries changed gives its plan back with them.
void TFolderWork::EndAfter(const std::function<void()>& lastPart) {
    const TAtExit ended([this] {
        FJob ? EndRun() : EndUndo();
        FRunRenamed.clear();
        FGivenChanged.clear();
        FRunning = false;
    });
    try {
        lastPart();
    } catch (TChangedSinceListed& found) {
        found.Plan = FJob->TakePlan();
        throw;
    }
}

void TFolderWork::Abandon() {
    FThread.reset();
    FJob.reset();
    FRunRenamed.clear();
    FGivenChanged.clear();
    FRunning = false;
}

// The other listings of a renamed name take its new name. A row that the run did not rename
// and that still shows the old name of a renamed entry in the same folder lists that very
// entry: a folder holds a name once.
void TFolderWork::FollowRenamedNames() {
    if (FRunRenamed.empty()) {
        return;
    }
    TListEntries& entries = FList.Entries;
    std::map<std::pair<std::uint32_t, std::string_view>, std::size_t> renamedRows;
    std::vector<bool> wasRenamed(entries.size(), false);
    for (const auto& [row, oldName] : FRunRenamed) {
        renamedRows.emplace(std::pair(entries[row].Folder, std::string_view(oldName)), row);
        wasRenamed[row] = true;
    }
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const auto found = wasRenamed[row]
                               ? renamedRows.end()
                               : renamedRows.find(std::pair(entries[row].Folder,
                                                            std::string_view(entries[row].Name)));
        if (found != renamedRows.end()) {
            SetText(entries[row].Name, entries[found->second].Name);
            SetText(entries[row].Preview, entries[row].Name);
        }
    }
}
