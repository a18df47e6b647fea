#include "run/undorun.h"

#include "run/saferename.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unordered_map>

namespace {

// What Undo needs to know of an entry found under a name.
struct TFoundEntry {
    TEntryId Entry;
    TFileTime Write;
};

// The run's folder as Undo works on it.
class TUndoFolder {
public:
    virtual ~TUndoFolder() = default;
    virtual std::optional<TFoundEntry> Find(const std::string& name) = 0;
    // Renames without replacing anything; 0 or the error.
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    // Sets an entry's times; 0 or the error.
    virtual int SetTimes(const std::string& name, const TEntryTimes& times) = 0;
};

timespec TimespecOf(const TFileTime& time) {
    return {static_cast<time_t>(time.Seconds), static_cast<long>(time.Nanoseconds)};
}

// The folder on disk, held open, checked to be the very folder the run renamed in.
class TDiskFolder : public TUndoFolder {
public:
    explicit TDiskFolder(const TRunJournal& journal) : FHandle(journal.Folder) {
        struct stat status {};
        if (fstat(FHandle.Get(), &status) != 0 || status.st_dev != journal.FolderId.Device ||
            status.st_ino != journal.FolderId.Inode) {
            throw TRunError("The folder " + QuotedStr(journal.Folder) +
                            " of the last run is no longer there.");
        }
    }

    std::optional<TFoundEntry> Find(const std::string& name) override {
        struct stat status {};
        if (fstatat(FHandle.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return std::nullopt;
        }
        return TFoundEntry{{status.st_dev, status.st_ino},
                           {status.st_mtim.tv_sec, status.st_mtim.tv_nsec}};
    }

    int Rename(const std::string& from, const std::string& to) override {
        return RenameNoReplace(FHandle.Get(), from, to) ? 0 : errno;
    }

    int SetTimes(const std::string& name, const TEntryTimes& times) override {
        const timespec values[2] = {TimespecOf(times.Access), TimespecOf(times.Write)};
        return utimensat(FHandle.Get(), name.c_str(), values, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    }

private:
    TFolderHandle FHandle;
};

// The folder on disk with Undo's renames made only in memory, for a preview.
class TPreviewFolder : public TUndoFolder {
public:
    explicit TPreviewFolder(const TRunJournal& journal) : FDisk(journal) {}

    std::optional<TFoundEntry> Find(const std::string& name) override {
        if (const auto changed = FChanged.find(name); changed != FChanged.end()) {
            return changed->second;
        }
        return FDisk.Find(name);
    }

    int Rename(const std::string& from, const std::string& to) override {
        const std::optional<TFoundEntry> entry = Find(from);
        const std::optional<TFoundEntry> taken = Find(to);
        if (taken && (!entry || taken->Entry != entry->Entry)) {
            return EEXIST;
        }
        FChanged.insert_or_assign(from, std::nullopt);
        FChanged.insert_or_assign(to, entry);
        return 0;
    }

    int SetTimes(const std::string&, const TEntryTimes&) override { return 0; }

private:
    TDiskFolder FDisk;
    std::unordered_map<std::string, std::optional<TFoundEntry>> FChanged;
};

struct TEntryIdHash {
    std::size_t operator()(const TEntryId& id) const {
        return std::hash<std::uint64_t>()(id.Inode * 31 + id.Device);
    }
};

std::string ReasonOf(int error) {
    if (error == EEXIST) {
        return "its old name is taken";
    }
    return std::strerror(error);
}

// Walks a journal's steps back. An entry moved through a temporary name has several steps;
// it is reported once, by its names after and before the run, and once Undo gives up on
// it, its earlier steps are left alone.
class TUndoWalk {
public:
    TUndoWalk(const TRunJournal& journal, TUndoFolder& folder)
        : FJournal(journal), FFolder(folder) {
        for (std::size_t i = 0; i < journal.Steps.size(); ++i) {
            FEntries.try_emplace(journal.Steps[i].Entry, TEntry{i, i, std::nullopt})
                .first->second.LastStep = i;
        }
    }

    TUndoResult Walk(const TRunProgress& afterStep) {
        const std::size_t count = FJournal.Steps.size();
        for (std::size_t position = 1; position <= count; ++position) {
            UndoStep(count - position);
            if (!afterStep(position)) {
                FResult.Cancelled = position < count;
                break;
            }
        }
        return std::move(FResult);
    }

private:
    struct TEntry {
        std::size_t FirstStep;
        std::size_t LastStep;
        std::optional<std::size_t> Restored;
        bool GivenUp = false;
    };

    // A step whose entry is under its new name is undone; one whose entry is under its old
    // name was never done. An entry found under neither has moved on, unless an earlier
    // step of its own was not done either: that step tells.
    void UndoStep(std::size_t index) {
        const TJournalStep& step = FJournal.Steps[index];
        TEntry& entry = FEntries.at(step.Entry);
        if (entry.GivenUp) {
            return;
        }
        const std::optional<TFoundEntry> renamed = FFolder.Find(step.NewName);
        if (renamed && renamed->Entry == step.Entry) {
            if (step.NewName != step.OldName) {
                if (const int error = FFolder.Rename(step.NewName, step.OldName); error != 0) {
                    GiveUp(entry, ReasonOf(error));
                    return;
                }
                Restored(step, entry);
            }
            RestoreTimes(step, *renamed, entry);
            return;
        }
        const std::optional<TFoundEntry> notRenamed =
            step.NewName != step.OldName ? FFolder.Find(step.OldName) : std::nullopt;
        if (notRenamed && notRenamed->Entry == step.Entry) {
            RestoreTimes(step, *notRenamed, entry);
        } else if (index == entry.FirstStep) {
            GiveUp(entry, "it was renamed, moved or deleted since the run");
        }
    }

    void Restored(const TJournalStep& step, TEntry& entry) {
        if (entry.Restored) {
            FResult.Restored[*entry.Restored].OldName = step.OldName;
            return;
        }
        entry.Restored = FResult.Restored.size();
        FResult.Restored.push_back({step.NewName, step.OldName});
    }

    // Gives the entry, now under the step's old name, its times from before the stamp,
    // unless it was written since the run.
    void RestoreTimes(const TJournalStep& step, const TFoundEntry& found, const TEntry& entry) {
        if (!step.Times || found.Write != FJournal.Stamp) {
            return;
        }
        if (const int error = FFolder.SetTimes(step.OldName, *step.Times); error != 0) {
            Report(entry,
                   "its dates could not be restored (" + std::string(std::strerror(error)) + ")");
        }
    }

    void Report(const TEntry& entry, std::string reason) {
        FResult.Skipped.push_back({FJournal.Steps[entry.LastStep].NewName,
                                   FJournal.Steps[entry.FirstStep].OldName, std::move(reason)});
    }

    void GiveUp(TEntry& entry, std::string reason) {
        entry.GivenUp = true;
        Report(entry, std::move(reason));
    }

    const TRunJournal& FJournal;
    TUndoFolder& FFolder;
    TUndoResult FResult;
    std::unordered_map<TEntryId, TEntry, TEntryIdHash> FEntries;
};

bool AlwaysGoOn(std::size_t) {
    return true;
}

} // namespace

std::optional<TLastRun> ReadLastRun(const std::string& journalFolder) {
    const std::optional<std::string> path = LastJournal(journalFolder);
    if (!path) {
        return std::nullopt;
    }
    const TRunJournal journal = ReadRunJournal(*path);
    TLastRun lastRun{*path, journal.Folder, journal.Steps.size(), 0, journal.Undone};
    if (!journal.Undone) {
        TPreviewFolder folder(journal);
        lastRun.EntriesToRestore = TUndoWalk(journal, folder).Walk(AlwaysGoOn).Restored.size();
    }
    return lastRun;
}

TUndoResult UndoRun(const std::string& journalPath, const TRunProgress& afterStep) {
    const TRunJournal journal = ReadRunJournal(journalPath);
    if (journal.Undone) {
        return {{}, {}, false, true};
    }
    TDiskFolder folder(journal);
    TUndoResult result = TUndoWalk(journal, folder).Walk(afterStep);
    if (!result.Cancelled && result.Skipped.empty()) {
        MarkJournalUndone(journalPath);
    }
    return result;
}

TUndoResult PreviewUndo(const std::string& journalPath) {
    const TRunJournal journal = ReadRunJournal(journalPath);
    if (journal.Undone) {
        return {{}, {}, false, true};
    }
    TPreviewFolder folder(journal);
    return TUndoWalk(journal, folder).Walk(AlwaysGoOn);
}
