#include "run/renamerun.h"

#include "base/asciicase.h"
#include "base/prefault.h"
#include "files/filedescriptor.h"
#include "listing/localetexts.h"
#include "run/cyclenames.h"
#include "run/datestamp.h"
#include "run/foldertraits.h"
#include "run/listedfolder.h"
#include "run/renameplan.h"
#include "run/runjournal.h"
#include "run/saferename.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The Name, Preview and listed inode that each selected entry had when the run began, the
// names one after the other in one buffer, so that a run of many entries copies them
// without an allocation each and reads nothing of the list while it goes on. Every name is
// followed by a NUL, so that it goes to the system as it stands.
class TConfirmedNames {
public:
    explicit TConfirmedNames(const TListEntries& entries) : FSpans(entries.size()) {
        std::size_t bytes = 0;
        for (const TListEntry& entry : entries) {
            bytes += entry.Selected ? entry.Name.size() + entry.Preview.size() + 2 : 0;
        }
        FText.reserve(bytes);
        PrefaultForWriting(FText.data(), FText.capacity());
        for (std::size_t position = 0; position < entries.size(); ++position) {
            const TListEntry& entry = entries[position];
            if (entry.Selected) {
                FSpans[position] = {FText.size(), entry.Name.size(), entry.Preview.size(),
                                    entry.ListedInode, entry.Folder};
                FText.append(entry.Name).append(1, '\0').append(entry.Preview).append(1, '\0');
            }
        }
    }

    // Empty for an entry that was not selected.
    std::string_view Name(std::size_t position) const {
        const TSpan& span = FSpans[position];
        return {FText.data() + span.Offset, span.NameSize};
    }

    std::string_view Preview(std::size_t position) const {
        const TSpan& span = FSpans[position];
        return {FText.data() + span.Offset + span.NameSize + 1, span.PreviewSize};
    }

    std::uint64_t ListedInode(std::size_t position) const { return FSpans[position].Inode; }
    std::uint32_t Folder(std::size_t position) const { return FSpans[position].Folder; }

    // The bytes of all names and previews, each NUL counted.
    std::size_t Bytes() const { return FText.size(); }

private:
    struct TSpan {
        std::size_t Offset = 0;
        std::size_t NameSize = 0;
        std::size_t PreviewSize = 0;
        std::uint64_t Inode = 0;
        std::uint32_t Folder = 0;
    };

    std::string FText;
    std::vector<TSpan> FSpans;
};

// The run's time stamp as the entries' last-write time, and the value of the Modified text
// it shows as.
struct TStampTime {
    std::int64_t Seconds;
    TLocalSeconds Value;
};

TStampTime StampTime(TTimeStamp stamp, const TListLocale& locale) {
    TListEntry stamped;
    SetLastWrite(stamped, std::chrono::system_clock::to_time_t(stamp), locale);
    return {stamped.LastWrite, stamped.ModifiedValue};
}

// The message of a rename that failed, followed by why: the system's reason, or the
// conflict that the plan found.
TRunError RenameError(std::string_view oldName, std::string_view newName, std::string_view reason) {
    if (reason.empty()) {
        return TRunError(
            TTextMessage().Add(QT_TRANSLATE_NOOP("Messages", "Could not rename %1 to %2."),
                               {QuotedStr(oldName), QuotedStr(newName)}));
    }
    std::string sentence(reason);
    sentence.front() = AsciiUpper(sentence.front());
    return TRunError(
        TTextMessage().Add(QT_TRANSLATE_NOOP("Messages", "Could not rename %1 to %2. %3."),
                           {QuotedStr(oldName), QuotedStr(newName), sentence}));
}

TRunError RenameError(std::string_view oldName, std::string_view newName, int error) {
    return RenameError(oldName, newName, std::strerror(error));
}

// The message of a step whose folder cannot be opened as the one listed.
TRunError FolderGoneError(std::string_view oldName, std::string_view newName,
                          std::string_view folder) {
    return TRunError(TTextMessage().Add(
        QT_TRANSLATE_NOOP("Messages", "Could not rename %1 to %2. Its folder %3 is gone or is no "
                                      "longer the folder listed."),
        {QuotedStr(oldName), QuotedStr(newName), QuotedStr(folder)}));
}

// Whether the step changes a name on disk.
bool Renames(const TRenameStep& step) {
    return step.Kind == rsRename || step.Kind == rsToTemporary || step.Kind == rsFromTemporary;
}

// The journal file of a run, given the record of how the run ended when it is over, or
// removed when the run renamed and stamped nothing, so that it does not take the place of
// the run before it. A run that could not record its end reads as one that ended without
// a record, as a killed run does.
class TJournalOfRun {
public:
    TJournalOfRun(std::optional<std::string> path, const bool& changedSomething, const TRunEnd& end)
        : FPath(std::move(path)), FChangedSomething(changedSomething), FEnd(end) {}
    TJournalOfRun(const TJournalOfRun&) = delete;
    TJournalOfRun& operator=(const TJournalOfRun&) = delete;
    ~TJournalOfRun() {
        if (FPath && !FChangedSomething) {
            unlink(FPath->c_str());
        } else if (FPath) {
            RecordRunEnd(*FPath, FEnd);
        }
    }

private:
    std::optional<std::string> FPath;
    const bool& FChangedSomething;
    const TRunEnd& FEnd;
};

} // namespace

// One run over the names confirmed, step by step as the plan orders them.
class TRenameJob::TRenameRun {
public:
    TRenameRun(const TListEntries& entries, std::string folder, bool setDateToNow, TRenamePlan plan,
               const TRunEnvironment& environment)
        : FFolder(std::move(folder)), FSetDateToNow(setDateToNow), FStamp(environment.Clock()),
          FStampTime(StampTime(FStamp, environment.Locale)), FPlan(std::move(plan)),
          FConfirmed(entries), FFolderHandle(FFolder), FFolders(environment.Folders),
          FJournalFolder(environment.JournalFolder), FScannedJustNow(environment.ScannedJustNow),
          FStoppedAs(environment.StoppedAs), FListedFolder(environment.ListedFolder),
          FCheckBeforeRun(environment.CheckBeforeRun),
          FWithoutNoReplace(environment.AllowUnsafeRenames ? TWithoutNoReplace::CheckFirst
                                                           : TWithoutNoReplace::Fail) {}

    void Run(const TRunProgress& afterEntry, const TRunChangeNotice& changed) {
        FChanged = &changed;
        CheckFolder();
        if (FCheckBeforeRun) {
            FCheckBeforeRun(FFolderHandle.Get(), FPlan);
        }
        const std::vector<TRenameStep>& steps = FPlan.Steps;
        DrawCycleNames();
        const TJournalOfRun journal(FJournalFolder ? WriteJournal(*FJournalFolder) : std::nullopt,
                                    FChangedSomething, FEnd);
        std::size_t handled = 0;
        std::size_t cycle = 0;
        for (std::size_t first = 0; first < steps.size(); ++first) {
            const std::size_t last = steps[first].Kind == rsToTemporary ? CycleEnd(first) : first;
            if (last == first) {
                CarryOut(steps[first]);
                ++handled;
            } else {
                RenameCycle(first, last, FCycleNames[cycle++]);
                handled += last - first;
            }
            if (!afterEntry(handled)) {
                FEnd.Outcome = last + 1 == steps.size() ? TRunOutcome::Complete : FStoppedAs;
                return;
            }
            first = last;
        }
        FEnd.Outcome = TRunOutcome::Complete;
    }

private:
    // The folder held open must be the one listed, and its renames must never replace an
    // entry unless the user allowed checked ones.
    void CheckFolder() {
        struct stat status {};
        if (FListedFolder && (fstat(FFolderHandle.Get(), &status) != 0 ||
                              TEntryId{status.st_dev, status.st_ino} != *FListedFolder)) {
            throw TFolderChangedError();
        }
        if (FWithoutNoReplace == TWithoutNoReplace::Fail && FPlan.ChangeCount > 0) {
            CheckRenamesWithoutReplacing();
        }
    }

    // Each file system that the run renames in must rename without replacing: checked
    // once, in the first folder of the list on it that holds a rename, for every such folder
    // before the run, and again for a folder that could not be opened then as its steps
    // begin.
    void CheckRenamesWithoutReplacing() {
        if (!FFolders) {
            CheckRenamesWithoutReplacing(FFolderHandle.Get(), FFolder);
            return;
        }
        FRenamesIn.assign(FFolders->Size(), false);
        for (const TRenameStep& step : FPlan.Steps) {
            FRenamesIn[FConfirmed.Folder(step.Position)] =
                FRenamesIn[FConfirmed.Folder(step.Position)] || Renames(step);
        }
        for (std::uint32_t index = 0; index < FFolders->Size(); ++index) {
            if (FRenamesIn[index] && !IsChecked((*FFolders)[index].Device)) {
                const TFileDescriptor folder =
                    OpenListedFolder(FFolderHandle.Get(), *FFolders, index);
                CheckFileSystemOnce(folder.Get(), index);
            }
        }
    }

    // Whether a folder on the device was checked; a folder opened as the one listed is on
    // the device listed.
    bool IsChecked(std::uint64_t device) const {
        return std::find(FDevicesChecked.begin(), FDevicesChecked.end(), device) !=
               FDevicesChecked.end();
    }

    // Checks the file system of the list's folder of the index (a descriptor), unless a
    // folder on it was checked already or it holds no rename.
    void CheckFileSystemOnce(int folder, std::uint32_t index) {
        struct stat status {};
        if (index >= FRenamesIn.size() || !FRenamesIn[index] || folder < 0 ||
            fstat(folder, &status) != 0 || IsChecked(status.st_dev)) {
            return;
        }
        FDevicesChecked.push_back(status.st_dev);
        CheckRenamesWithoutReplacing(folder, FolderPath(index));
    }

    static void CheckRenamesWithoutReplacing(int folder, const std::string& path) {
        if (!RenamesWithoutReplacing(folder)) {
            throw TRunError(UnsafeRenamesMessage(path, FileSystemType(folder)));
        }
    }

    // The folder's path as the user knows it: the run's folder, or a folder of the list
    // below it.
    std::string FolderPath(std::uint32_t index) const {
        return index == 0 ? FFolder : FFolder + "/" + FFolders->RelativePath(index);
    }

    // The temporary names of the cycles, none taken in the folder of its cycle.
    void DrawCycleNames() {
        std::vector<std::uint32_t> cycleFolders;
        for (const TRenameStep& step : FPlan.Steps) {
            if (step.Kind == rsToTemporary) {
                cycleFolders.push_back(FConfirmed.Folder(step.Position));
            }
        }
        FCycleNames = TCycleNames(cycleFolders.size(), [&](std::size_t cycle) {
            return OpenStepFolder(cycleFolders[cycle]);
        });
    }

    // The folder of the index held open for the steps in it, opened when its first step
    // needs it and closed when a step of another folder needs that one; -1 when it cannot
    // be opened as the folder listed. A list of one folder has the run's folder alone.
    int OpenStepFolder(std::uint32_t index) {
        if (!FFolders) {
            return FFolderHandle.Get();
        }
        if (!FStepFolder || FStepFolderIndex != index) {
            FStepFolder.reset();
            FStepFolder.emplace(OpenListedFolder(FFolderHandle.Get(), *FFolders, index));
            FStepFolderIndex = index;
            CheckFileSystemOnce(FStepFolder->Get(), index);
        }
        return FStepFolder->Get();
    }

    // The folder of the entry's steps; in a list of a folder tree, throws the entry's rename
    // error when it cannot be opened as the folder listed.
    int StepFolder(std::uint32_t position) {
        const int folder = OpenStepFolder(FConfirmed.Folder(position));
        if (folder < 0 && FFolders) {
            throw FolderGoneError(FConfirmed.Name(position), FConfirmed.Preview(position),
                                  FFolders->RelativePath(FConfirmed.Folder(position)));
        }
        return folder;
    }

    // The steps of the plan, on disk before the first, each cycle through its temporary name.
    std::optional<std::string> WriteJournal(const std::string& journalFolder) const {
        TJournalWriter journal(FFolder, FFolderHandle.Get(),
                               FSetDateToNow ? std::optional(FStamp) : std::nullopt, FFolders);
        std::size_t cycle = 0;
        journal.Reserve(FPlan.Steps.size(), FConfirmed.Bytes());
        for (const TRenameStep& step : FPlan.Steps) {
            const std::string_view name = FConfirmed.Name(step.Position);
            const std::string_view preview = FConfirmed.Preview(step.Position);
            const std::uint64_t inode = FScannedJustNow ? FConfirmed.ListedInode(step.Position) : 0;
            const std::uint32_t folder = FConfirmed.Folder(step.Position);
            switch (step.Kind) {
            case rsKeep:
                if (FSetDateToNow) {
                    journal.Add(name, name, inode, folder);
                }
                break;
            case rsRename:
                journal.Add(name, preview, inode, folder);
                break;
            case rsToTemporary:
                journal.Add(name, FCycleNames[cycle], inode, folder);
                break;
            case rsFromTemporary:
                journal.Add(FCycleNames[cycle++], preview, inode, folder);
                break;
            default:
                break;
            }
        }
        return journal.Write(journalFolder);
    }

    std::size_t CycleEnd(std::size_t first) const {
        std::size_t last = first + 1;
        while (FPlan.Steps[last].Kind != rsFromTemporary) {
            ++last;
        }
        return last;
    }

    void CarryOut(const TRenameStep& step) {
        const std::string_view name = FConfirmed.Name(step.Position);
        const std::string_view preview = FConfirmed.Preview(step.Position);
        switch (step.Kind) {
        case rsConflict:
            throw RenameError(name, preview, ConflictReason(FPlan.Conflicts[step.Position]));
        case rsRename:
            if (!Move(StepFolder(step.Position), name, preview)) {
                throw RenameError(name, preview, errno);
            }
            ++FEnd.StepsDone;
            Tell({step.Position, TRunChange::Renamed});
            Stamp(step.Position, preview);
            break;
        case rsKeep:
            FEnd.StepsDone += FSetDateToNow ? 1 : 0;
            Stamp(step.Position, name);
            break;
        default:
            break;
        }
    }

    // Renames a cycle, the steps first to last, through its temporary name. A failure rolls
    // back what was done, so that no entry is left under the temporary name.
    void RenameCycle(std::size_t first, std::size_t last, const std::string& temporary) {
        const std::size_t start = FPlan.Steps[first].Position;
        const int folder = StepFolder(static_cast<std::uint32_t>(start));
        if (!Move(folder, FConfirmed.Name(start), temporary)) {
            throw RenameError(FConfirmed.Name(start), FConfirmed.Preview(start), errno);
        }
        // Every step of the cycle counts as done from here: a rollback may fail halfway.
        FEnd.StepsDone += last - first + 1;
        for (std::size_t i = first + 1; i < last; ++i) {
            const std::size_t position = FPlan.Steps[i].Position;
            if (!Move(folder, FConfirmed.Name(position), FConfirmed.Preview(position))) {
                const int error = errno;
                RollBack(folder, first, i, temporary);
                throw RenameError(FConfirmed.Name(position), FConfirmed.Preview(position), error);
            }
        }
        if (!Move(folder, temporary, FConfirmed.Preview(start))) {
            const int error = errno;
            RollBack(folder, first, last, temporary);
            throw RenameError(FConfirmed.Name(start), FConfirmed.Preview(start), error);
        }
        for (std::size_t i = first + 1; i <= last; ++i) {
            Tell({FPlan.Steps[i].Position, TRunChange::Renamed});
        }
        for (std::size_t i = first + 1; i <= last; ++i) {
            const std::uint32_t position = FPlan.Steps[i].Position;
            Stamp(position, FConfirmed.Preview(position));
        }
    }

    // Moves the entries of the steps first + 1 up to done back to their names, then the
    // first entry from the temporary name. Should that fail, the message names the entry
    // where it is now.
    void RollBack(int folder, std::size_t first, std::size_t done, const std::string& temporary) {
        for (std::size_t i = done - 1; i > first; --i) {
            const std::size_t position = FPlan.Steps[i].Position;
            if (!Move(folder, FConfirmed.Preview(position), FConfirmed.Name(position))) {
                throw RenameError(FConfirmed.Preview(position), FConfirmed.Name(position), errno);
            }
        }
        const std::size_t start = FPlan.Steps[first].Position;
        if (!Move(folder, temporary, FConfirmed.Name(start))) {
            throw RenameError(temporary, FConfirmed.Name(start), errno);
        }
    }

public:
    // The entry's names as the run confirmed them.
    std::string_view OldName(std::size_t position) const { return FConfirmed.Name(position); }
    std::string_view NewName(std::size_t position) const { return FConfirmed.Preview(position); }
    const TStampTime& StampTimes() const { return FStampTime; }
    TRenamePlan TakePlan() { return std::move(FPlan); }

private:
    // Renames in the folder (a descriptor) on disk. Both names are followed by a NUL.
    bool Move(int folder, std::string_view from, std::string_view to) {
        if (!RenameNoReplace(folder, from.data(), to.data(), FWithoutNoReplace)) {
            return false;
        }
        FChangedSomething = true;
        return true;
    }

    void Tell(TRunChange change) const { (*FChanged)(change); }

    // Stamps the entry, under the name it has now (followed by a NUL).
    void Stamp(std::uint32_t position, std::string_view name) {
        if (!FSetDateToNow) {
            return;
        }
        if (!SetFileDates(StepFolder(position), name.data(), FStamp)) {
            throw TRunError(TTextMessage().Add(
                QT_TRANSLATE_NOOP("Messages", "Could not update %1 date to now."),
                {QuotedStr(name)}));
        }
        FChangedSomething = true;
        Tell({position, TRunChange::Stamped});
    }

    std::string FFolder;
    bool FSetDateToNow;
    TTimeStamp FStamp;
    TStampTime FStampTime;
    TRenamePlan FPlan;
    TConfirmedNames FConfirmed;
    TFolderHandle FFolderHandle;
    std::shared_ptr<const TListFolders> FFolders;
    // The folder of the steps going on, when the list holds a folder tree, and its index.
    std::optional<TFileDescriptor> FStepFolder;
    std::uint32_t FStepFolderIndex = 0;
    // By folder, whether it holds a rename, when the file systems are checked (see
    // CheckRenamesWithoutReplacing), and the devices checked so far.
    std::vector<bool> FRenamesIn;
    std::vector<std::uint64_t> FDevicesChecked;
    std::optional<std::string> FJournalFolder;
    bool FScannedJustNow;
    TRunOutcome FStoppedAs;
    std::optional<TEntryId> FListedFolder;
    std::function<void(int folder, const TRenamePlan& plan)> FCheckBeforeRun;
    TWithoutNoReplace FWithoutNoReplace;
    bool FChangedSomething = false;
    // Failed until the run ends otherwise; StepsDone counts the journal's steps that the
    // run reached, in the journal's order, each once it may have changed its entry.
    TRunEnd FEnd{TRunOutcome::Failed, 0};
    TCycleNames FCycleNames;
    const TRunChangeNotice* FChanged = nullptr;
};

TFolderChangedError::TFolderChangedError()
    : TRunError(TTextMessage().Add(
          QT_TRANSLATE_NOOP("Messages", "The folder changed since it was listed."), {})) {}

TTextMessage UnsafeRenamesMessage(std::string_view folder, std::string_view fileSystem) {
    return TTextMessage().Add(
        QT_TRANSLATE_NOOP("Messages",
                          "The file system of %1 (%2) cannot rename without the risk of "
                          "replacing a file: a file that another program creates under a new "
                          "name while the run goes on would be overwritten."),
        {QuotedStr(folder), fileSystem.empty() ? std::string("unknown") : std::string(fileSystem)});
}

std::optional<TTextMessage> ReplacingRisk(const std::string& folder) {
    const TFileDescriptor opened(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (opened.Get() < 0 || RenamesWithoutReplacing(opened.Get())) {
        return std::nullopt;
    }
    return UnsafeRenamesMessage(folder, FileSystemType(opened.Get()));
}

TRenameJob::TRenameJob(const TListEntries& entries, std::string folder, bool setDateToNow,
                       TRenamePlan plan, const TRunEnvironment& environment)
    : FRun(std::make_unique<TRenameRun>(entries, std::move(folder), setDateToNow, std::move(plan),
                                        environment)) {}

TRenameJob::~TRenameJob() = default;

void TRenameJob::Run(const TRunProgress& afterEntry, const TRunChangeNotice& changed) {
    FRun->Run(afterEntry, changed);
}

std::string_view TRenameJob::OldName(std::size_t position) const {
    return FRun->OldName(position);
}

TRenamePlan TRenameJob::TakePlan() {
    return FRun->TakePlan();
}

void TRenameJob::Apply(TListEntries& entries, TRunChange change) const {
    TListEntry& entry = entries[change.Position];
    if (change.Kind == TRunChange::Renamed) {
        entry.Name.assign(FRun->NewName(change.Position));
    } else {
        SetLastWrite(entry, FRun->StampTimes().Seconds, FRun->StampTimes().Value);
    }
}

void RenameSelected(TListEntries& entries, const std::string& folder, bool setDateToNow,
                    const TRunProgress& afterEntry, const TRunEnvironment& environment) {
    const std::size_t nameLimit = NameLengthLimit(folder);
    TRenamePlan plan =
        environment.Folders
            ? PlanTreeRenames(entries, *environment.Folders, {},
                              std::vector<TFolderNaming>(environment.Folders->Size(), {nameLimit}))
            : PlanRenames(entries, TUnlistedNames{}, nameLimit);
    RenameSelected(entries, folder, setDateToNow, std::move(plan), afterEntry, environment);
}

void RenameSelected(TListEntries& entries, const std::string& folder, bool setDateToNow,
                    TRenamePlan plan, const TRunProgress& afterEntry,
                    const TRunEnvironment& environment) {
    TRenameJob job(entries, folder, setDateToNow, std::move(plan), environment);
    job.Run(afterEntry, [&](TRunChange change) {
        job.Apply(entries, change);
        if (change.Kind == TRunChange::Renamed && environment.AfterRename) {
            environment.AfterRename(change.Position, job.OldName(change.Position));
        }
    });
}
