#pragma once

#include "listing/listentry.h"
#include "listing/listlocale.h"
#include "run/clock.h"
#include "run/entrystates.h"
#include "run/renameplan.h"
#include "run/runend.h"
#include "run/runerror.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Told after every entry, selected or not, with the number of entries handled so far, and
// once after a whole cycle of renames. Returns whether the run goes on; false cancels it
// before the next entry.
using TRunProgress = std::function<bool(std::size_t position)>;

// Told of each entry the run has just renamed on disk, by its position in the list and its
// name before the run (its new name is its Name now): a single rename before the entry is
// stamped and before the run touches any other entry, the entries of a cycle once the
// whole cycle is done.
using TRenameNotice = std::function<void(std::size_t position, std::string_view oldName)>;

// What a run needs besides the list: the clock it reads its time stamp from, once, the
// conventions the stamp is written in, the folder it writes its journal to (none when
// empty; the window and quorvel-cli give JournalFolder()), whom to tell of each rename
// (nobody when empty), and whether the list was scanned just before the run, as
// quorvel-cli's is: its entries' ListedInode are then as current as a second listing of
// the folder would be, and the journal takes them. A window's list may be minutes old.
// ListedFolder is the identity of the folder the list was read from, when known: a run
// whose folder is no longer that one (moved aside and another put in its place) renames
// nothing. AllowUnsafeRenames is the user's consent to renames that check the new name
// and rename afterwards, where the file system has no rename that refuses to replace.
// StoppedAs is how the journal records a run that its progress callback stopped: the
// window's Cancel cancels it, quorvel-cli's signals and closed output interrupt it.
// CheckBeforeRun, when given, is told on the run's thread with the folder held open and the
// plan, once the folder's own checks passed and before the journal is written; it stops the
// run, nothing done, by throwing. Folders are the folders of a list of a folder tree
// (listing/listfolders.h), each entry in the one its Folder names; null for a list of one
// folder.
struct TRunEnvironment {
    TClock Clock = SystemClock();
    TListLocale Locale;
    std::optional<std::string> JournalFolder;
    TRenameNotice AfterRename;
    bool ScannedJustNow = false;
    std::optional<TEntryId> ListedFolder;
    bool AllowUnsafeRenames = false;
    TRunOutcome StoppedAs = TRunOutcome::Cancelled;
    std::function<void(int folder, const TRenamePlan& plan)> CheckBeforeRun;
    std::shared_ptr<const TListFolders> Folders;
};

// A run that did not start because its folder is not the one its list was read from.
class TFolderChangedError : public TRunError {
public:
    TFolderChangedError();
};

// Why a run does not start in a folder whose file system cannot rename without the risk of
// replacing an entry, naming the folder and the file system's type: the window asks with
// it, quorvel-cli refuses with it.
TTextMessage UnsafeRenamesMessage(std::string_view folder, std::string_view fileSystem);

// Why renames in the folder would risk replacing a file: its file system has no rename that
// refuses to replace (RenamesWithoutReplacing, which may create and remove a file of its own
// in the folder to tell); empty when the risk is none or the folder cannot be opened. A
// front end asks the user with it, and runs with AllowUnsafeRenames only when the user agrees.
std::optional<TTextMessage> ReplacingRisk(const std::string& folder);

// What a run did to one entry of its list: renamed it to its Preview, or stamped it.
struct TRunChange {
    enum TKind : std::uint8_t { Renamed, Stamped };
    std::uint32_t Position;
    TKind Kind;
};

// Told of each change as soon as it is on disk: a single rename before the entry is stamped
// and before the run touches any other entry, the entries of a cycle once the whole cycle is
// done (a cycle that fails is rolled back and tells nothing).
using TRunChangeNotice = std::function<void(TRunChange change)>;

// The run that RenameSelected carries out, made from the entries as they are now, of which
// it keeps what it needs: it touches the disk and never the list, which may be read, shown
// and selected meanwhile (not refilled, sorted or previewed: the positions are the list's
// as it was), and tells each change instead for the list to take with Apply. So the run may
// go on a thread of its own while the list stays with the thread that shows it. Run once.
class TRenameJob {
public:
    TRenameJob(const TListEntries& entries, std::string folder, bool setDateToNow, TRenamePlan plan,
               const TRunEnvironment& environment);
    ~TRenameJob();
    TRenameJob(const TRenameJob&) = delete;
    TRenameJob& operator=(const TRenameJob&) = delete;

    // Carries out the run as RenameSelected does, with its exceptions, telling changed of
    // each change in the order made; the environment's AfterRename is not told.
    void Run(const TRunProgress& afterEntry, const TRunChangeNotice& changed);
    // The entry's name when the run began, as AfterRename tells it.
    std::string_view OldName(std::size_t position) const;
    // The plan, given back by a run that did not start.
    TRenamePlan TakePlan();
    // Gives the entry of the list what the change did: its Preview as its Name, or the
    // run's time stamp as its last-write time.
    void Apply(TListEntries& entries, TRunChange change) const;

private:
    class TRenameRun;
    std::unique_ptr<TRenameRun> FRun;
};

// Renames every entry that was selected when the run began to the Preview it had then,
// when that differs from its Name, and with setDateToNow stamps it with the run's time
// stamp. Entries are walked in the order of their plan (PlanRenames): the list order,
// except that a chain is renamed from its free end and a cycle through a temporary name.
// A renamed entry's Name becomes its Preview and a stamped entry's Modified text the
// stamp. An entry in conflict stops the run at its turn before the disk is touched: a
// Preview that is no plain name never reaches the file system, and an existing entry is
// never replaced. Before it renames or stamps anything, the run writes the journal of its
// planned steps; a journal that cannot be written stops it with TRunError, nothing
// renamed. Before that, a folder that is not the listed one throws TFolderChangedError, and
// a folder whose file system has no rename that refuses to replace throws TRunError with
// UnsafeRenamesMessage unless the environment allows such renames (in a list of a folder
// tree, checked once for each file system that holds a folder with a rename). The first
// failure throws TRunError; entries handled before it keep what was done to them, entries
// after it are untouched, and a cycle it interrupts is rolled back; its message names the
// entry's old and new name and then why it failed.
//
// In a list of a folder tree (the environment's Folders), the plan is PlanTreeRenames's:
// folder by folder, deepest first. Each folder is opened from the run's folder down, one
// name at a time and never through a symbolic link, when its first step needs it, checked
// to be the folder listed, and closed when the steps of another folder begin
// (OpenListedFolder); a folder that cannot be opened so, gone or another one, fails its
// entry's step as a failed rename does. A cycle's temporary name is made in its folder; the
// journal records each step with its folder. The entries
// must stay in place while the run goes on: a caller whose progress callback may replace
// them (a refill) has the callback return false then, which ends the run before it looks
// at them again.
void RenameSelected(TListEntries& entries, const std::string& folder, bool setDateToNow,
                    const TRunProgress& afterEntry, const TRunEnvironment& environment);

// The same run with its plan made already: PlanRenames of the entries as they are now (of
// a list of a folder tree, PlanTreeRenames), which may know the names the list leaves out.
// A caller that has planned to show the conflicts so does not plan a second time.
void RenameSelected(TListEntries& entries, const std::string& folder, bool setDateToNow,
                    TRenamePlan plan, const TRunProgress& afterEntry,
                    const TRunEnvironment& environment);
