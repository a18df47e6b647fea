#pragma once

#include "listing/filelist.h"
#include "listing/listentry.h"
#include "listing/listfolders.h"
#include "run/entrykeys.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The plan of a rename run: which selected entries cannot get their Preview and why, and
// the order in which the others are renamed so that no rename meets a name that the run
// itself is about to free.

// Why a selected entry whose Preview differs from its Name cannot be renamed to it.
enum TRenameConflict : std::uint8_t {
    rcNone = 0,
    // The new name is held by an entry that the run does not move away, listed or not.
    rcTaken,
    // Another selected entry is to get the same new name.
    rcSameNewName,
    // Not a conflict but a notice: the entry's name is listed before (two masks match it),
    // and the entry is renamed once, at its first selected listing; this listing is left
    // as it is and follows the new name after the run.
    rcListedTwice,
    // Empty, "." or "..", holding "/" or a NUL byte, or longer than the folder's limit.
    rcInvalidName,
    // The name mode "Pattern" gives the entry no new name: its file lacks a value the
    // template asks for, or cannot be read (psNoNewName).
    rcNoValue,
    // The entry's file changed since it was listed: its name is gone or holds another file,
    // or the file is not the version its values were read from. Found just before a run.
    rcChanged,
};

// Whether the entry cannot get its Preview: any conflict but the notice rcListedTwice.
inline bool IsConflict(TRenameConflict conflict) {
    return conflict != rcNone && conflict != rcListedTwice;
}

// Whether the file system takes the name as a name in a folder, and nothing else: not
// empty, not "." or "..", without "/" or a NUL byte, and at most nameLimit bytes long.
bool IsPlainName(std::string_view name,
                 std::size_t nameLimit = std::numeric_limits<std::size_t>::max());

// The text the list shows for a conflict; empty for rcNone. For rcNoValue the entry's own
// reason ("no artist tag") says more, and the folder renamer gives it.
std::string_view ConflictReason(TRenameConflict conflict);

// What the run does with one list entry.
enum TRenameStepKind : std::uint8_t {
    // Not selected, or a second listing of a selected name: the run only counts it.
    rsPass,
    // Selected and keeping its name: stamped when the run stamps.
    rsKeep,
    // A conflict: the run stops with the entry's rename message.
    rsConflict,
    // Renamed to its Preview.
    rsRename,
    // The first entry of a cycle moves to a temporary name; the rest of the cycle follows,
    // and then the same entry moves from the temporary name to its Preview. A cycle may be
    // one entry alone: in a folder that ignores letter case, one whose Preview differs from
    // its Name in letter case alone, which such a folder takes for the name it already has.
    rsToTemporary,
    rsFromTemporary,
};

// The entry's position in the list and what is done to it; a list holds at most 2^32
// entries (listing/keysort.h), and a step of a plan of a million takes eight bytes.
struct TRenameStep {
    std::uint32_t Position;
    TRenameStepKind Kind;
};

struct TRenamePlan {
    // One per list entry, in list order; rcNone for an entry that is not selected, keeps
    // its name or is ready to be renamed.
    std::vector<TRenameConflict> Conflicts;
    // The entries in conflict (IsConflict).
    std::size_t ConflictCount = 0;
    // The selected entries whose Preview differs from their Name or that get no new name, in
    // conflict or not, second listings left out.
    std::size_t ChangeCount = 0;
    // Whether some name is listed more than once, selected or not.
    bool AnyNameListedTwice = false;
    // Every entry once, the first entry of a cycle twice. A chain (a -> b while b -> c) is
    // renamed from its free end; a cycle goes through one temporary name, with no step of
    // another entry inside it. Otherwise the steps keep the list order, so a selection
    // without chains and cycles is renamed in list order.
    std::vector<TRenameStep> Steps;
};

// Plans renaming every selected entry to its Preview where the two differ. A new name is
// free when no entry holds it, listed or among the unlisted names, or when the entry that
// holds it is itself renamed by the plan. The conflicts belong to the rows in the list's
// current order, so a list shows them after each preview pass and each sort, with the
// unlisted names of its last scan.
//
// The names are compared byte for byte, or, with ignoresCase, as a folder that ignores
// letter case compares them (run/casefold.h): a new name equal but for case to a name that
// stays, listed or not, is taken, two new names equal but for case are the same new name,
// chains and cycles run through names equal but for case, and an entry whose new name
// differs from its name in case alone goes through a temporary name, a cycle of its own.
// Two listed names that fold alike, which the folder keeps apart, are two entries, not a
// name listed twice; a new name equal to both is taken while either of them stays.
TRenamePlan PlanRenames(const TListEntries& entries, const TUnlistedNames& unlisted,
                        std::size_t nameLimit, bool ignoresCase = false);

// The same with the keys of the entries as they are now, read by the preview pass that
// wrote their Previews; the keys tell whether the folder ignores letter case.
TRenamePlan PlanRenames(const TListEntries& entries, const TUnlistedNames& unlisted,
                        TEntryKeys keys);

// Plans a list of a folder tree (listing/listfolders.h): the conflicts of each entry are
// found among the listed and unlisted names of its own folder, exactly as PlanRenames finds
// them in one folder, so that two entries of two folders may get the same new name. One
// plan takes the folders deepest first (Depth descending; those of one depth in the order
// of their indexes), each folder's steps ordered as PlanRenames orders them, so that a
// folder's own rename, a step of its parent folder, comes after every rename inside it and
// no step meets a path that an earlier step changed. unlisted and naming are by folder
// index: naming holds one per folder, unlisted may hold fewer (a folder beyond it has no
// unlisted names known). Positions stay list positions. A list of one folder gets what
// PlanRenames gives it.
TRenamePlan PlanTreeRenames(const TListEntries& entries, const TListFolders& folders,
                            const std::vector<TUnlistedNames>& unlisted,
                            const std::vector<TFolderNaming>& naming);

// The longest name, in bytes, that the file system holding the folder takes.
std::size_t NameLengthLimit(const std::string& folder);
