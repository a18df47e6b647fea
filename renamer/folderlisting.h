#pragma once

#include "base/texthash.h"
#include "listing/filelist.h"
#include "listing/folderscan.h"
#include "listing/listentry.h"
#include "listing/listfolders.h"
#include "listing/listlocale.h"
#include "listing/listorder.h"
#include "listing/reorder.h"
#include "listing/treescan.h"
#include "renamer/changedentries.h"
#include "renamer/renamerobserver.h"
#include "run/entrystates.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// What a refill takes of its folder before its scan starts: its identity, empty when it
// cannot be opened (should the folder be swapped for another before the scan, a run finds
// its folder is not this one and refuses, which is the safe side); whether it ignores
// letter case, which the plans of its names follow; and its longest name.
struct TListedFolder {
    std::optional<TEntryId> Id;
    bool IgnoresCase = false;
    std::size_t NameLimit = 255;
};
TListedFolder ReadListedFolder(const std::string& folder);

// How names compare in each folder of a tree below the folder: a folder on the chosen
// folder's device as there (index 0), one on another device (a card mounted inside) as its
// file system does, read once for each device.
std::vector<TFolderNaming> ReadFolderNamings(const std::string& folder,
                                             const TListFolders& folders);

// A folder to list in one go, as a front end names it: by masks or by the names given, in
// the order of a sort key, with the details the scan reads.
struct TListRequest {
    std::string Folder;
    std::string Masks;
    // The names to list in place of those the masks match, when set.
    std::optional<std::vector<std::string>> Names;
    int SortKey = 1;
    TScanDetail Detail = TScanDetail::Full;
    // How far below the folder it lists, and what; a list by given names is of one folder.
    TTreeLook Look;
};

// The folders of a listing that could not be read (no permission, removed while listed):
// how many, and the path of the first relative to the chosen folder.
struct TUnreadableFolders {
    std::size_t Count = 0;
    std::string First;
};

// The list that a listing fills: a folder renamer's entries, the names its masks hide, and
// the count of its selected entries, which is true whenever the observer is told.
// A list by a look other than the designed one also fills the folders it holds entries of,
// each folder's unlisted names and the folders it could not read; a list of one folder of
// both kinds holds one folder and its unlisted names in Unlisted alone.
struct TListedRows {
    TListEntries& Entries;
    TUnlistedNames& Unlisted;
    std::size_t& SelectedCount;
    TListFolders& Folders;
    std::vector<TUnlistedNames>& FolderUnlisted;
    TUnreadableFolders& Unreadable;
};

// How a folder renamer's list is filled from its folder, selected and sorted, each change
// told to the observer. A refill lists in one go, or in steps: its scan runs on a thread of
// its own, so that a front end can show a large folder while it is listed, and its results
// are taken into the list as they come: first the names read so far, to which rows are
// appended as they are read, then every entry by name, then the details row after row, then
// the order the scan worked out, a slice at a time. Only one refill lists at a time: a new
// one ends the one before, whose scan ends on its own thread.
class TFolderListing {
public:
    TFolderListing(TListedRows rows, TListLocale locale);
    TFolderListing(const TFolderListing&) = delete;
    TFolderListing& operator=(const TFolderListing&) = delete;

    // Whom the listing tells of its changes to the list; nobody when null.
    void SetObserver(TRenamerObserver* observer) { FObserver = observer; }
    // Told at each step of the scans started from now on.
    void SetScanStepHook(TScanStepHook hook) { FScanStepHook = std::move(hook); }

    // Ends a listing going on and replaces the entries in one go by the folder's entries that
    // match the masks, or by those of the names given when names is not null, every one
    // unselected, in the order of the key; told as one refill, also when the fill fails.
    void FillAtOnce(const std::string& folder, std::string_view masks,
                    const std::unordered_set<std::string>* names, TScanDetail detail, int key);
    // The same for a list by a look (TTreeLook) other than the designed one's, in the order
    // of the key (treeorder.h).
    void FillTreeAtOnce(const TTreeRequest& request, int key);
    // Ends a listing going on and starts a listing by a look on a thread of its own: the list
    // is emptied (a refill told), the first entries listed are appended as they come (rows
    // appended told), and once the tree is listed the whole list replaces them (a refill
    // told, the entries selected among the first staying selected) and takes the order of
    // the key.
    void StartTree(TTreeRequest request);

    // Ends a listing going on and starts the scan the request asks for (its SortKey the
    // order the list is to end in). A large list goes at once, told as a refill, freed on
    // the scan's thread, which would keep the window waiting as long as a tick may; a
    // smaller one stays shown until the first take.
    void Start(TScanRequest request);
    // Ends the listing going on, if any; its scan ends on its own thread.
    void Abandon();
    // Whether a refill started is still listing.
    bool Active() const { return FRefill.Scan != nullptr || FRefill.Tree != nullptr; }
    // Whether the refill going on lists given names rather than names matching masks.
    bool ByGivenNames() const { return FRefill.ByGivenNames; }
    // Waits until the scan has ended, or the time has passed.
    void AwaitScan(std::chrono::milliseconds limit);

    // The selection, by rows; rows past the list are passed over. While a refill lists,
    // Select All selects the entries still to come too, until any deselection.
    void SetSelected(std::size_t first, std::size_t last, bool selected);
    void SelectAll();
    // Sorts the entries in the order of the key, stable, told as an order change; nothing
    // moves while a refill lists. The entry at followedRow stays followed: its new row is
    // returned.
    std::optional<std::size_t> Sort(int key, std::optional<std::size_t> followedRow);

    // Takes what the scan has found since the last call, for about the time given, and
    // tells the observer. The first call replaces the list: by the whole list when the scan
    // has ended (one refill told), otherwise by the names read so far, to which rows are
    // appended as they are read, until every entry is listed by name (a refill told again);
    // the names selected among the first names stay selected then, and Select All selects
    // every entry. Then the entries get their details row after row. Once every detail has
    // come the list takes the order of the key: the order the scan worked out, moved
    // into a slice at a time, or else a sort; then the listing ends. A scan that failed ends
    // the list as it is, and its failure is thrown. Gives Active().
    bool Take(int key, std::chrono::milliseconds budget);

    // Gives the entries that changed since they were listed what their names in the folder
    // hold now, with the inode found for them, and tells their details changed; an entry
    // whose name is gone stays as it is.
    void ReadAgain(const std::string& folder, const std::vector<TChangedEntry>& changed);

private:
    void Tell(void (TRenamerObserver::*notice)());
    void CountSelected();
    void ShowListed();
    bool TakeNamedEntries();
    TTextSet SelectedNames() const;
    void AppendFirstNames();
    void AddFirstNames(std::vector<TFirstName> names);
    bool TakeDetails(std::chrono::steady_clock::time_point deadline, bool tell);
    void BeginOrder(int key, bool tell);
    bool StepOrder(std::chrono::steady_clock::time_point deadline, bool tell);
    void End(int key, bool refillTold);
    void Forget();
    void TakeTree(TTreeListing taken);
    void TakeWholeTree(TTreeListing whole);
    void EndTree(int key);
    static bool InNameOrder(const TTreeRequest& request);
    void OrderTree(int key, bool inOrder);

    // The refill listing, and how far its results are taken.
    struct TRefill {
        std::unique_ptr<TFolderScan> Scan;
        std::unique_ptr<TTreeScan> Tree;
        std::string Folder;
        bool ByGivenNames = false;
        // Whether the list shows the refill's entries yet, and whether all of them by name.
        bool Shown = false;
        bool NamesTaken = false;
        // Whether the scan gave the entries in the order of a list sorted by name.
        bool ByName = false;
        // Whether the user selected all entries, those still to be listed with them.
        bool AllSelected = false;
        // Details taken from the scan and not yet given to their rows.
        std::vector<TEntryDetails> Details;
        std::size_t DetailsGiven = 0;
        // The row the next detail belongs to, and the rows whose entries were gone.
        std::size_t NextRow = 0;
        std::vector<std::size_t> GoneRows;
        // Once every detail is given: the order the scan worked out, moved into a slice at
        // a time, and the key the list is sorted by once it is (0 for none).
        bool Ordering = false;
        std::optional<TReorder> Reorder;
        int OrderKey = 0;
    };

    TListedRows FRows;
    TListLocale FLocale;
    TRenamerObserver* FObserver = nullptr;
    TScanStepHook FScanStepHook;
    TRefill FRefill;
    // Scans of refills given up, which end on their own threads.
    std::vector<std::unique_ptr<TFolderScan>> FEndingScans;
    std::vector<std::unique_ptr<TTreeScan>> FEndingTrees;
};
