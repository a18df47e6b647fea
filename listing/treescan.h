#pragma once

#include "listing/entrydetails.h"
#include "listing/filelist.h"
#include "listing/listentry.h"
#include "listing/listfolders.h"
#include "listing/listlocale.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The listing of a folder tree: the entries of the chosen folder and of the folders below
// it, folder by folder.
//
// Folders are entered through descriptors only, each opened from its parent's with
// O_NOFOLLOW and O_DIRECTORY from the chosen folder down, so that no path is looked up
// again and a folder swapped for a symbolic link is never followed. A symbolic link to a
// folder is listed as an entry (a file, as in one folder's list) and never entered. Each
// folder is entered once by its device and inode: a folder met a second time (a bind mount
// of a folder inside itself) is listed as an entry but not entered, so no loop holds the
// listing. The walk holds at most MaxOpenLevels descriptors of the folders it is in (the
// chosen folder's and those of the deepest levels), and two more while it enters a folder
// and reads its listing; a folder whose descriptor was closed to keep to that is opened
// again from the chosen folder down by the names of the folders above it, each checked to
// be the folder it was (else the sub-folders left to enter count as unreadable).
//
// Memory: the entries themselves (sizeof(TListEntry), names of up to 31 bytes inside),
// and for each folder entered a TListFolder (56 bytes, and a block for a name longer than
// 15 bytes) and its TUnlistedNames (24 bytes while it holds no name), about 80 bytes; while
// the listing runs, about 60 bytes more per folder to know it again (device and inode), and
// the names of the sub-folders of the folders it is in.

// Which kinds of entries a listing lists; a folder not listed is still entered.
enum class TListKinds : std::uint8_t { Both, Files, Folders };

struct TTreeRequest {
    // The absolute path of the chosen folder.
    std::string Folder;
    // As for one folder (filelist.h), matched against each entry's own name at every level.
    std::string Masks;
    // The levels of sub-folders entered: 1 = the chosen folder's own sub-folders; 0 =
    // unlimited. The entries of every folder entered are listed; the folders of the last
    // level are listed as entries but not entered.
    std::uint32_t Depth = 1;
    TListKinds Kinds = TListKinds::Both;
    // Whether names beginning with "." are listed and such folders entered. The chosen
    // folder is listed whatever its own name.
    bool Hidden = false;
    TScanDetail Detail = TScanDetail::Full;
    // The order a threaded scan gives its whole listing in, as a sort key of the list
    // (listorder.h, treeorder.h); ListTree gives the order it lists in.
    int SortKey = 1;
    // Whether sub-folders are entered at all: without, the chosen folder's entries alone are
    // listed, of the kinds asked for.
    bool SubFolders = true;
};

// How far a list looks below its chosen folder and what it lists there, as the user sets it.
// Off, a list holds the chosen folder's entries alone, of the kinds asked for, hidden names
// with them as always.
struct TTreeLook {
    bool Recursive = false;
    // The levels of sub-folders entered; 0 for unlimited.
    std::uint32_t Depth = 0;
    TListKinds Kinds = TListKinds::Both;
    // Whether a recursive list takes names beginning with "." and enters such folders.
    bool Hidden = false;

    // Whether a list by this look is the designed list of one folder.
    bool OneFolderOfBothKinds() const { return !Recursive && Kinds == TListKinds::Both; }
    bool operator==(const TTreeLook&) const = default;
};

// The request of a listing of the folder by the masks with this look.
TTreeRequest TreeRequest(const std::string& folder, std::string_view masks, const TTreeLook& look,
                         TScanDetail detail);

struct TTreeListing {
    // Folder by folder, in the order the folders were entered (each folder after its parent,
    // depth first, each folder's sub-folders in the order a list sorted by name shows them),
    // each folder's entries as FillFileList lists one folder (by name, folders first, mask
    // after mask). Every entry's Folder is its folder's index in Folders; its Name is its
    // own name.
    TListEntries Entries;
    // Folders[0] is the chosen folder, with its device and inode.
    TListFolders Folders;
    // By folder index: every name of that folder the list leaves out (no mask matches it, it
    // is hidden, or of a kind not listed), in byte order.
    std::vector<TUnlistedNames> Unlisted;
    // The folders that could not be entered or read to the end (no permission, removed while
    // listed), whose entries are missing in part or in whole; the chosen folder counts too.
    std::size_t UnreadableCount = 0;
    // The path of the first of them relative to the chosen folder (empty for the chosen
    // folder itself).
    std::string FirstUnreadable;
};

// How many descriptors of the folders it is in the walk holds at most.
inline constexpr std::size_t MaxOpenLevels = 64;

// Lists the tree in one go. A stop flag set ends the listing early with what it has listed:
// the folders it has read whole, with their entries. The list has just the room its entries
// need: each folder's entries are kept apart until the walk ends and then moved into it, so
// that for that moment the listing holds its entries twice.
TTreeListing ListTree(const TTreeRequest& request, const TListLocale& locale,
                      const std::atomic<bool>* stopping = nullptr);

// The listing of a tree on a thread of its own. While it lists, it gives the first entries it
// lists, as many as make the first screens of a list, each take what was listed since the
// last one, for AppendTaken to add to what the takes before gave:
// - Entries: the entries listed since, each Folder already the index in the whole listing;
// - Folders: the chosen folder at index 0, then the folders entered since, whose indexes in
//   the whole listing follow those of the takes before;
// - Unlisted: one for each folder of Folders, once the chosen folder is read (the chosen
//   folder's own in the first take that has it, empty in later ones), else none;
// - UnreadableCount and FirstUnreadable: all the listing has met so far.
// Once it has ended, it gives the whole listing in one piece, in the order of the request's
// sort key, which takes the place of the first entries: the list grows and is sorted on the
// scan's thread, never on the thread that takes it.
// Taking is for one thread. Going, the scan stops and waits for its thread.
class TTreeScan {
public:
    TTreeScan(TTreeRequest request, TListLocale locale);
    ~TTreeScan();
    TTreeScan(const TTreeScan&) = delete;
    TTreeScan& operator=(const TTreeScan&) = delete;

    // Asks the scan to stop soon, leaving what it has not listed.
    void Stop();
    // Whether the scan has ended, every result given to be taken.
    bool Finished() const;
    // Waits until the scan has ended or the time has passed; gives Finished().
    bool WaitFor(std::chrono::milliseconds limit);

    // How many entries in all the scan gives before the whole listing.
    static constexpr std::size_t FirstEntriesLimit = 4096;

    // The first entries listed since the last take, while the scan lists.
    TTreeListing TakeFirst();
    // The whole listing, once the scan has ended (also when it stopped or failed): given once.
    std::optional<TTreeListing> TakeWhole();
    // Why the scan failed (out of memory, a folder of more names than a list holds), once it
    // has ended there; what it listed before stays to be taken. None when it did not fail.
    std::exception_ptr Failure() const;

private:
    void Scan();

    const TTreeRequest FRequest;
    const TListLocale FLocale;
    std::atomic<bool> FStopping = false;

    // The scan's own, the whole listing as it grows.
    TTreeListing FWhole;
    std::size_t FFirstGiven = 0;

    mutable std::mutex FMutex;
    std::condition_variable FEnded;
    bool FFinished = false;
    TTreeListing FFirst;
    std::optional<TTreeListing> FGiven;
    std::exception_ptr FFailure;

    // Last, so that it starts once everything it works with is made.
    std::thread FThread;
};

// Adds a take of a tree scan (TTreeScan::TakeListed) to the listing the takes before it
// made, which starts as a TTreeListing of its own.
void AppendTaken(TTreeListing& listing, TTreeListing taken);
