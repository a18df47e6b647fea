#pragma once

#include "listing/listentry.h"
#include "listing/listfolders.h"
#include "renamer/changedentries.h"
#include "renamer/followednames.h"
#include "renamer/renamerobserver.h"
#include "run/renameplan.h"
#include "run/renamerun.h"
#include "run/undorun.h"
#include "run/workthread.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The list that a run or an Undo changes: a folder renamer's entries and folder, and the
// names it follows through renames.
struct TWorkedList {
    TListEntries& Entries;
    const std::string& Folder;
    TFollowedNames& Names;
    // The folders of a list of a tree, whose names follow the folder entries renamed.
    TListFolders& Folders;
};

// A run as a folder renamer orders it: the plan to carry out, made of the entries as they
// are, whether to stamp, the run's environment, and what the entries' values were read from,
// by row (empty when the rules read none).
struct TRunOrder {
    TRenamePlan Plan;
    bool SetDateToNow = false;
    TRunEnvironment Environment;
    std::vector<std::optional<TFileVersion>> ValuesVersions;
};

// Why a run did not start: entries that changed since they were listed (ChangedSinceListed),
// and the run's plan, given back.
struct TChangedSinceListed {
    std::vector<TChangedEntry> Changed;
    TRenamePlan Plan;
};

// The run and the Undo of a folder renamer's list, on the caller's thread (Run, Undo) or on a
// thread of their own that the caller watches (StartRun, StartUndo, Take). Each change on
// disk is given to the list and told to the observer as it is taken: a renamed entry
// (EntryRenamed) carries its name given by hand then, and an entry restored is told
// (EntryRestored). When the work ends, the names given follow their entries, and so do the
// other listings of a name listed twice. Only one run or Undo goes at a time.
class TFolderWork {
public:
    explicit TFolderWork(TWorkedList list) : FList(list) {}
    TFolderWork(const TFolderWork&) = delete;
    TFolderWork& operator=(const TFolderWork&) = delete;

    // Whom the work tells of each change; nobody when null.
    void SetObserver(TRenamerObserver* observer) { FObserver = observer; }
    // Told on the work's thread after each step of the runs and Undos started from now on,
    // with the work's stop token, before the work asks whether to go on: a test holds the
    // work there.
    void SetStepHook(TWorkStepHook hook) { FStepHook = std::move(hook); }
    // Whether a run or an Undo goes, on either thread.
    bool Running() const { return FRunning; }

    // Carries out the order as TRenameJob does, with its exceptions; before the journal is
    // written, entries that changed since they were listed stop it, nothing done, with
    // TChangedSinceListed.
    void Run(TRunOrder order, const TRunProgress& afterStep);
    // Undoes the run of the journal as UndoRun does; the names given follow their entries
    // when the run was in the list's folder.
    TUndoResult Undo(const TLastRun& lastRun, const TRunProgress& afterStep);

    // Start the run or the Undo on a thread of their own. Until Take tells their end, the
    // list is theirs to change: it may be shown and selected, not refilled or sorted.
    void StartRun(TRunOrder order);
    void StartUndo(const TLastRun& lastRun);
    // Whether a run or an Undo started has not been told ended by Take.
    bool Working() const { return FThread != nullptr; }
    // Gives the list what the work started did since the last call, told as Run and Undo
    // tell it; returns the steps handled so far. Once the work has ended, ends it (Working()
    // turns false) and throws its failure as Run and Undo do.
    std::size_t Take();
    // Asks the work started to stop before its next step; Take tells its end.
    void Stop();
    // What the last Undo started did, once Take told its end.
    const TUndoResult& UndoResult() const { return FUndoResult; }
    // Ends the work started, if any, at its next step, and follows nothing it did: the list
    // is about to be replaced. Its journal tells how far it came.
    void Abandon();

private:
    using TNotice = std::variant<TRunChange, TRestoredEntry>;

    void BeginRun(TRunOrder& order);
    void TakeRunChange(TRunChange change);
    void EndRun();
    void BeginUndo(const TLastRun& lastRun);
    void TakeRestored(const TRestoredEntry& entry);
    void EndUndo();
    void EndAfter(const std::function<void()>& lastPart);
    void StartThread(TWorkThread<TNotice>::TWork work);
    void FollowRenamedNames();

    TWorkedList FList;
    TRenamerObserver* FObserver = nullptr;
    TWorkStepHook FStepHook;
    bool FRunning = false;
    // Of the run or Undo going: the renames that other listings and the given names follow
    // once it ends, and whether the given names are in the folder Undo restores in.
    std::vector<std::pair<std::size_t, std::string>> FRunRenamed;
    bool FFollowRunRenamed = false;
    std::vector<TNameChange> FGivenChanged;
    bool FGivenInUndoFolder = false;
    TUndoResult FUndoResult;
    // The run going, and the thread of the run or Undo started; the thread last.
    std::unique_ptr<TRenameJob> FJob;
    std::unique_ptr<TWorkThread<TNotice>> FThread;
};
