#include "run/undorun.h"

#include "files/translatable.h"
#include "run/birthchecks.h"
#include "run/listedfolder.h"
#include "run/saferename.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <span>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

namespace {

timespec TimespecOf(const TFileTime& time) {
    return {static_cast<time_t>(time.Seconds), static_cast<long>(time.Nanoseconds)};
}

// The steps of a run in one of its folders, those the run took: a stretch of its journal's
// steps.
using TFolderSteps = std::span<const TJournalStep>;

// A folder of the run as Undo works on it, step by step: held open (the caller checked it
// to be the very folder the run renamed in), and read once for the entries under every
// name of the steps in it; Undo's own renames keep that reading up to date. A preview
// makes them only there. A folder that could not be opened (an invalid descriptor) is gone:
// no entry is found in it.
class TUndoFolder {
public:
    TUndoFolder(const TRunJournal& journal, TFolderSteps steps, TFileDescriptor handle,
                bool preview)
        : FSteps(steps), FHandle(std::move(handle)), FPreview(preview), FStates(2 * steps.size()) {
        FSlots.reserve(steps.size());
        for (const TJournalStep& names : steps) {
            FSlots.push_back({FStates.Add(names.NewName), FStates.Add(names.OldName)});
        }
        if (IsGone()) {
            return;
        }
        ReadEntryStates(FHandle.Get(), journal.Stamp.has_value(), FStates);
        if (journal.Started) {
            CheckBirths(*journal.Started);
        }
    }

    bool IsGone() const { return FHandle.Get() < 0; }

    // Waits for the birth checks that Undo needs before it handles the step and those after
    // it: an entry born after the run is none of its entries.
    void SettleBirths(std::size_t step) {
        if (FBirthChecks) {
            FBirthChecks->Settle(step, [this](std::size_t slot) { FStates[slot]->Entry = {}; });
        }
    }

    // How many names the steps hold, and the slot of each step's old and new name: two steps
    // share a slot where they name the same name.
    std::size_t NameCount() const { return FStates.Size(); }
    std::size_t OldSlot(std::size_t step) const { return FSlots[step].Old; }
    std::size_t NewSlot(std::size_t step) const { return FSlots[step].New; }

    const std::optional<TEntryState>& UnderNewName(std::size_t step) const {
        return FStates[FSlots[step].New];
    }

    const std::optional<TEntryState>& UnderOldName(std::size_t step) const {
        return FStates[FSlots[step].Old];
    }

    // Renames the step's entry back to its old name without replacing anything; 0 or the
    // error.
    int RenameBack(std::size_t step) {
        const TJournalStep& names = FSteps[step];
        return Move(FSlots[step].New, FSlots[step].Old, names.NewName, names.OldName);
    }

    // Renames the entry under the step's old name to its new name again, as the run left
    // it, without replacing anything; 0 or the error.
    int RenameAgain(std::size_t step) {
        const TJournalStep& names = FSteps[step];
        return Move(FSlots[step].Old, FSlots[step].New, names.OldName, names.NewName);
    }

    // Sets the times of the entry under the step's old name; 0 or the error.
    int SetTimes(std::size_t step, const TEntryTimes& times) const {
        const timespec values[2] = {TimespecOf(times.Access), TimespecOf(times.Write)};
        if (FPreview || utimensat(FHandle.Get(), FSteps[step].OldName.c_str(), values,
                                  AT_SYMLINK_NOFOLLOW) == 0) {
            return 0;
        }
        return errno;
    }

private:
    struct TStepSlots {
        std::size_t New;
        std::size_t Old;
    };

    // An entry born after the run's journal was written is none of the run's, even with
    // the identity of one: a file system hands a deleted entry's inode number to a new one.
    // Where the file system tells birth times, such an entry counts as another one. Only an
    // entry with the identity of a step's entry is checked, once per name, by the first
    // step that Undo comes to with that identity under that name: until then Undo neither
    // takes it for that step's entry nor moves it, so its check is settled in time. The
    // birth times are read on a thread of their own, which keeps well ahead of Undo's
    // renames.
    void CheckBirths(const TFileTime& started) {
        std::vector<bool> checked(FStates.Size());
        FBirthChecks.emplace(FHandle.Get(), started, FSlots.size());
        for (std::size_t step = FSlots.size(); step-- > 0;) {
            const TJournalStep& names = FSteps[step];
            AddBirthCheck(step, FSlots[step].New, names.NewName, checked);
            AddBirthCheck(step, FSlots[step].Old, names.OldName, checked);
        }
        FBirthChecks->Start();
    }

    void AddBirthCheck(std::size_t step, std::size_t slot, const std::string& name,
                       std::vector<bool>& checked) {
        std::optional<TEntryState>& state = FStates[slot];
        if (checked[slot] || !state || state->Entry != FSteps[step].Entry) {
            return;
        }
        checked[slot] = true;
        FBirthChecks->Add(step, slot, name.c_str());
    }

    int Move(std::size_t fromSlot, std::size_t toSlot, const std::string& from,
             const std::string& to) {
        std::optional<TEntryState>& entry = FStates[fromSlot];
        std::optional<TEntryState>& target = FStates[toSlot];
        if (FPreview && target && (!entry || target->Entry != entry->Entry)) {
            return EEXIST;
        }
        // A run's journal exists where the user consented to checked renames if the file
        // system needed them, so Undo renames back the same way.
        if (!FPreview && !RenameNoReplace(FHandle.Get(), from.c_str(), to.c_str(),
                                          TWithoutNoReplace::CheckFirst)) {
            return errno;
        }
        target = entry;
        entry.reset();
        return 0;
    }

    TFolderSteps FSteps;
    TFileDescriptor FHandle;
    bool FPreview;
    TEntryStates FStates;
    std::vector<TStepSlots> FSlots;
    // Last: it reads from the folder's handle until it goes.
    std::optional<TBirthChecks> FBirthChecks;
};

std::string ReasonOf(int error) {
    if (error == EEXIST) {
        return QT_TRANSLATE_NOOP("Notes", "its old name is taken");
    }
    return std::strerror(error);
}

// Walks a journal's steps back. An entry moved through a temporary name has several steps:
// a step continues the entry of an earlier one when its old name is the earlier step's new
// name and its identity is the same, so that two hard links of one file, the same identity
// under two names, are two entries. Each entry is reported once, by its names after and
// before the run, and once Undo gives up on it, its earlier steps are left alone. The steps
// of a cycle, from the move to its temporary name to the move from it, are undone as one:
// Undo is told of them and may stop only once they are all done, and should a rename among
// them fail, the ones done are rolled back, so that no entry is left under the temporary
// name.
class TUndoWalk {
public:
    TUndoWalk(const TRunJournal& journal, TFolderSteps steps, TUndoFolder& folder,
              const TRestoreNotice& afterRestore)
        : FJournal(journal), FSteps(steps), FFolder(folder), FAfterRestore(afterRestore) {
        // For each name, by its slot, the entry that the steps so far moved there last.
        std::vector<std::size_t> entryUnder(folder.NameCount(), noEntry);
        FEntryOfStep.reserve(steps.size());
        FEntries.reserve(steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            std::size_t& moved = entryUnder[folder.OldSlot(i)];
            std::size_t entry = FEntries.size();
            if (moved != noEntry && steps[FEntries[moved].LastStep].Entry == steps[i].Entry) {
                entry = std::exchange(moved, noEntry);
            } else {
                FEntries.push_back({i, i, std::nullopt});
            }
            FEntries[entry].LastStep = i;
            FEntryOfStep.push_back(entry);
            entryUnder[folder.NewSlot(i)] = entry;
        }
    }

    TUndoResult Walk(const TRunProgress& afterStep) {
        const std::size_t count = FEntryOfStep.size();
        std::size_t position = 0;
        while (position < count) {
            const std::size_t last = count - 1 - position;
            const std::size_t first = FirstStepOfUnit(last);
            UndoUnit(first, last);
            position = count - first;
            if (!afterStep(position)) {
                FResult.Cancelled = position < count;
                break;
            }
        }
        return std::move(FResult);
    }

    // Whether the walk found anything the run did: an entry under its new name or with the
    // run's stamp, or one that has moved on since.
    bool FoundWorkOfTheRun() const { return FFoundWork; }

private:
    static constexpr std::size_t noEntry = static_cast<std::size_t>(-1);

    struct TEntry {
        std::size_t FirstStep;
        std::size_t LastStep;
        // The name Undo found the entry under, once it has renamed it.
        std::optional<std::string_view> FoundUnder;
        bool GivenUp = false;
    };

    // The first step of the steps undone as one with the step: those of every entry that
    // has a step between the first step of the step's entry and the step.
    std::size_t FirstStepOfUnit(std::size_t last) const {
        std::size_t first = last;
        for (std::size_t index = last + 1; index-- > first;) {
            first = std::min(first, FEntries[FEntryOfStep[index]].FirstStep);
        }
        return first;
    }

    // Undoes the steps last down to first; the entries that reach their old names are
    // restored, and told, once all are done. A rename that fails after an earlier one of these
    // steps rolls them back.
    void UndoUnit(std::size_t first, std::size_t last) {
        FFolder.SettleBirths(first);
        FUnitRenames.clear();
        FUnitRestored.clear();
        FUnitFailed = false;
        for (std::size_t index = last + 1; index-- > first && !FUnitFailed;) {
            UndoStep(index);
        }
        if (FUnitFailed) {
            RollBack(first, last);
            return;
        }
        for (TRestoredEntry& restored : FUnitRestored) {
            FResult.Restored.push_back(std::move(restored));
            if (FAfterRestore) {
                FAfterRestore(FResult.Restored.back());
            }
        }
    }

    // Renames the entries of the unit's steps again as the run left them, the last one
    // renamed back first, and gives up every entry of the unit.
    void RollBack(std::size_t first, std::size_t last) {
        for (auto index = FUnitRenames.rbegin(); index != FUnitRenames.rend(); ++index) {
            if (const int error = FFolder.RenameAgain(*index); error != 0) {
                GiveUp(FEntries[FEntryOfStep[*index]], "it is left named " +
                                                           QuotedStr(FSteps[*index].OldName) +
                                                           " (" + std::strerror(error) + ")");
            }
        }
        for (std::size_t index = first; index <= last; ++index) {
            TEntry& entry = FEntries[FEntryOfStep[index]];
            if (!entry.GivenUp) {
                GiveUp(
                    entry,
                    QT_TRANSLATE_NOOP(
                        "Notes", "an entry it changed names with could not get its old name back"));
            }
        }
    }

    // A step whose entry is under its new name is undone; one whose entry is under its old
    // name was never done. An entry found under neither has moved on, unless an earlier
    // step of its own was not done either: that step tells.
    void UndoStep(std::size_t index) {
        const TJournalStep& step = FSteps[index];
        TEntry& entry = FEntries[FEntryOfStep[index]];
        if (entry.GivenUp) {
            return;
        }
        const std::optional<TEntryState> renamed = FFolder.UnderNewName(index);
        if (renamed && renamed->Entry == step.Entry) {
            if (step.NewName != step.OldName) {
                if (const int error = FFolder.RenameBack(index); error != 0) {
                    GiveUp(entry, ReasonOf(error));
                    FUnitFailed = !FUnitRenames.empty();
                    return;
                }
                Restored(index, entry);
            }
            RestoreTimes(index, *renamed, entry);
            return;
        }
        const std::optional<TEntryState>& notRenamed = FFolder.UnderOldName(index);
        if (notRenamed && notRenamed->Entry == step.Entry) {
            RestoreTimes(index, *notRenamed, entry);
        } else if (index == entry.FirstStep && FFolder.IsGone()) {
            GiveUp(entry, QT_TRANSLATE_NOOP("Notes", "its folder is gone or is another one since "
                                                     "the run"));
        } else if (index == entry.FirstStep) {
            GiveUp(entry,
                   QT_TRANSLATE_NOOP("Notes", "it was renamed, moved or deleted since the run"));
        }
    }

    // The step's entry is renamed back; it is restored once it is back at its first step.
    void Restored(std::size_t index, TEntry& entry) {
        FFoundWork = true;
        FUnitRenames.push_back(index);
        const TJournalStep& step = FSteps[index];
        if (!entry.FoundUnder) {
            entry.FoundUnder = step.NewName;
        }
        if (index == entry.FirstStep) {
            FUnitRestored.push_back({std::string(*entry.FoundUnder), step.OldName, step.Folder});
        }
    }

    // Gives the entry, now under the step's old name, its times from before the stamp,
    // unless it was written since the run.
    void RestoreTimes(std::size_t index, const TEntryState& found, const TEntry& entry) {
        const TJournalStep& step = FSteps[index];
        if (!step.Times || found.Times.Write != FJournal.Stamp) {
            return;
        }
        FFoundWork = true;
        if (const int error = FFolder.SetTimes(index, *step.Times); error != 0) {
            Report(entry,
                   "its dates could not be restored (" + std::string(std::strerror(error)) + ")");
        }
    }

    void Report(const TEntry& entry, std::string reason) {
        FResult.Skipped.push_back({FSteps[entry.LastStep].NewName, FSteps[entry.FirstStep].OldName,
                                   std::move(reason), FSteps[entry.FirstStep].Folder});
    }

    void GiveUp(TEntry& entry, std::string reason) {
        FFoundWork = true;
        entry.GivenUp = true;
        Report(entry, std::move(reason));
    }

    const TRunJournal& FJournal;
    TFolderSteps FSteps;
    TUndoFolder& FFolder;
    const TRestoreNotice& FAfterRestore;
    TUndoResult FResult;
    bool FFoundWork = false;
    // The steps of the unit being undone that were renamed back, in order, the entries
    // that reached their old names, and whether a rename failed after one of those steps.
    std::vector<std::size_t> FUnitRenames;
    std::vector<TRestoredEntry> FUnitRestored;
    bool FUnitFailed = false;
    std::vector<TEntry> FEntries;
    // The index in FEntries of the entry that each step moves.
    std::vector<std::size_t> FEntryOfStep;
};

bool AlwaysGoOn(std::size_t) {
    return true;
}

// The path of a name in a folder given by its path relative to the run's folder.
std::string JoinedPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty()) {
        path.push_back('/');
    }
    return path.append(name);
}

// Walks a run's steps back across its folders: the stretches of steps in one folder, the
// last first, so that the steps of a run that took the deepest folders first give each
// folder its old name back before the steps inside it are looked up. The run's folder is
// held open and checked to be the one the run renamed in; every other folder is opened from
// it by the names of its path, never through a symbolic link, and checked to be the folder
// the journal names (OpenFolderBelow). A preview renames nothing, so it opens a folder by
// the names it has on disk: those its preview gave back old names stand for the new ones.
class TRunUndo {
public:
    TRunUndo(const TRunJournal& journal, bool preview)
        : FJournal(journal), FRoot(journal.Folder), FPreview(preview) {
        struct stat status {};
        if (fstat(FRoot.Get(), &status) != 0 || status.st_dev != journal.FolderId.Device ||
            status.st_ino != journal.FolderId.Inode) {
            throw TRunError(TTextMessage().Add(
                QT_TRANSLATE_NOOP("Messages", "The folder %1 of the last run is no longer there."),
                {QuotedStr(journal.Folder)}));
        }
        const TFolderSteps taken(journal.Steps.data(), StepsTaken(journal));
        for (std::size_t begin = 0, end = 0; begin < taken.size(); begin = end) {
            while (end < taken.size() && taken[end].Folder == taken[begin].Folder) {
                ++end;
            }
            FStretches.push_back(taken.subspan(begin, end - begin));
        }
        if (preview) {
            NoteFoldersOnTheWay();
        }
    }

    TUndoResult Walk(const TRunProgress& afterStep, const TRestoreNotice& afterRestore = {}) {
        TUndoResult result;
        const std::size_t total = StepsTaken(FJournal);
        std::size_t done = 0;
        for (auto stretch = FStretches.rbegin(); stretch != FStretches.rend(); ++stretch) {
            bool stopped = false;
            TUndoFolder folder(FJournal, *stretch, OpenFolder(stretch->front()), FPreview);
            TUndoWalk walk(FJournal, *stretch, folder, afterRestore);
            FWalk = &walk;
            TUndoResult part = walk.Walk([&](std::size_t position) {
                stopped = !afterStep(done + position);
                return !stopped;
            });
            FWalk = nullptr;
            FFoundWork = FFoundWork || walk.FoundWorkOfTheRun();
            done += stretch->size();
            NoteRestoredFolders(stretch->front().Folder, part.Restored);
            Append(result, std::move(part));
            if (stopped) {
                result.Cancelled = done < total || result.Cancelled;
                break;
            }
        }
        result.Unread = FJournal.Unread;
        return result;
    }

    // Whether the walk found anything the run did (see TUndoWalk), in a folder walked or
    // the one being walked.
    bool FoundWorkOfTheRun() const {
        return FFoundWork || (FWalk != nullptr && FWalk->FoundWorkOfTheRun());
    }

private:
    static void Append(TUndoResult& result, TUndoResult part) {
        result.Cancelled = part.Cancelled;
        std::move(part.Restored.begin(), part.Restored.end(), std::back_inserter(result.Restored));
        std::move(part.Skipped.begin(), part.Skipped.end(), std::back_inserter(result.Skipped));
    }

    // The folder of the step; an invalid descriptor when it is gone or another one.
    TFileDescriptor OpenFolder(const TJournalStep& step) const {
        if (step.Folder.empty()) {
            return OpenFolderBelow(FRoot.Get(), {}, {});
        }
        return OpenFolderBelow(FRoot.Get(), OnDisk(step.Folder), step.FolderId);
    }

    // The path that the folder has on disk in a preview: the longest part of it that a
    // folder walked before gave back its old name to, by the name it still has.
    std::string OnDisk(const std::string& folder) const {
        for (std::size_t end = folder.size(); end != std::string::npos && end > 0;
             end = folder.rfind('/', end - 1)) {
            if (const auto found = FOnDisk.find(folder.substr(0, end));
                found != FOnDisk.end() && found->second) {
                return *found->second + folder.substr(end);
            }
        }
        return folder;
    }

    // In a preview, every folder on the way to a folder of a step, by its path, with no name
    // on disk known yet.
    void NoteFoldersOnTheWay() {
        for (const TFolderSteps& stretch : FStretches) {
            const std::string& folder = stretch.front().Folder;
            for (std::size_t slash = folder.find('/'); slash != std::string::npos;
                 slash = folder.find('/', slash + 1)) {
                FOnDisk.try_emplace(folder.substr(0, slash));
            }
            FOnDisk.try_emplace(folder);
        }
    }

    // In a preview, the names on disk of the folders on the way that the folder's entries
    // restored are.
    void NoteRestoredFolders(const std::string& folder,
                             const std::vector<TRestoredEntry>& restored) {
        if (!FPreview) {
            return;
        }
        const std::string folderOnDisk = OnDisk(folder);
        for (const TRestoredEntry& entry : restored) {
            if (const auto found = FOnDisk.find(JoinedPath(folder, entry.OldName));
                found != FOnDisk.end()) {
                found->second = JoinedPath(folderOnDisk, entry.NewName);
            }
        }
    }

    const TRunJournal& FJournal;
    TFolderHandle FRoot;
    bool FPreview;
    std::vector<TFolderSteps> FStretches;
    // In a preview, by the path of each folder on the way to a folder of a step, the path it
    // has on disk, once a folder walked before gave it its old name back.
    std::unordered_map<std::string, std::optional<std::string>> FOnDisk;
    bool FFoundWork = false;
    const TUndoWalk* FWalk = nullptr;
};

// The run of the journal, and whether it did something; uncounted, the walk through the
// folders stops at the first work of the run it finds.
std::pair<TLastRun, bool> RunOf(const std::string& path, TRestoreCount count) {
    const TRunJournal journal = ReadRunJournal(path);
    TLastRun run{path, journal.Folder, StepsTaken(journal), 0, journal.Undone};
    if (journal.Undone) {
        return {run, true};
    }
    TRunUndo undo(journal, true);
    const TUndoResult preview =
        count == TRestoreCount::Counted
            ? undo.Walk(AlwaysGoOn)
            : undo.Walk([&undo](std::size_t) { return !undo.FoundWorkOfTheRun(); });
    run.EntriesToRestore = count == TRestoreCount::Counted ? preview.Restored.size() : 0;
    return {run, undo.FoundWorkOfTheRun() || journal.Unread != 0};
}

} // namespace

std::optional<TLastRun> ReadLastRun(const std::string& journalFolder, TRestoreCount count) {
    for (const TStoredJournal& stored : JournalsNewestFirst(journalFolder)) {
        auto [run, didSomething] = RunOf(stored.Path, count);
        if (didSomething) {
            return run;
        }
    }
    return std::nullopt;
}

TUndoResult UndoRun(const std::string& journalPath, const TRunProgress& afterStep,
                    const TRestoreNotice& afterRestore) {
    const TRunJournal journal = ReadRunJournal(journalPath);
    if (journal.Undone) {
        return {{}, {}, false, true};
    }
    TUndoResult result = TRunUndo(journal, false).Walk(afterStep, afterRestore);
    if (!result.Cancelled && result.Skipped.empty()) {
        MarkJournalUndone(journalPath);
    } else if (!result.Restored.empty()) {
        MarkJournalUndone(journalPath, true);
    }
    return result;
}

TLastRun ReadRun(const std::string& journalPath, TRestoreCount count) {
    return RunOf(journalPath, count).first;
}

TUndoResult PreviewUndo(const std::string& journalPath) {
    return PreviewUndo(ReadRunJournal(journalPath));
}

TUndoResult PreviewUndo(const TRunJournal& journal) {
    if (journal.Undone) {
        return {{}, {}, false, true};
    }
    return TRunUndo(journal, true).Walk(AlwaysGoOn);
}
