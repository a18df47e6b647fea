#include "renamer/folderlisting.h"

#include "listing/masks.h"
#include "listing/treeorder.h"
#include "renamer/atexit.h"
#include "run/foldertraits.h"
#include "run/renameplan.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

namespace {

// How many rows get their details between two looks at the clock.
constexpr std::size_t DetailsPerLook = 1024;
// How many entries make a list whose freeing is left to the scan of the next refill.
constexpr std::size_t LargeList = 65536;

} // namespace

TListedFolder ReadListedFolder(const std::string& folder) {
    const TFileDescriptor opened(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    TListedFolder listed;
    struct stat status {};
    if (opened.Get() >= 0 && fstat(opened.Get(), &status) == 0) {
        listed.Id = TEntryId{status.st_dev, status.st_ino};
    }
    listed.IgnoresCase = opened.Get() >= 0 && IgnoresLetterCase(opened.Get());
    listed.NameLimit = NameLengthLimit(folder);
    return listed;
}

std::vector<TFolderNaming> ReadFolderNamings(const std::string& folder,
                                             const TListFolders& folders) {
    std::vector<TFolderNaming> namings(folders.Size());
    std::unordered_map<std::uint64_t, TFolderNaming> byDevice;
    for (std::uint32_t index = 1; index < folders.Size(); ++index) {
        const std::uint64_t device = folders[index].Device;
        if (device == folders[0].Device) {
            continue;
        }
        const auto [known, added] = byDevice.try_emplace(device);
        if (added) {
            const TListedFolder listed =
                ReadListedFolder(folder + "/" + folders.RelativePath(index));
            known->second = {listed.NameLimit, listed.IgnoresCase};
        }
        namings[index] = known->second;
    }
    return namings;
}

TFolderListing::TFolderListing(TListedRows rows, TListLocale locale)
    : FRows(rows), FLocale(std::move(locale)) {}

void TFolderListing::FillAtOnce(const std::string& folder, std::string_view masks,
                                const std::unordered_set<std::string>* names, TScanDetail detail,
                                int key) {
    Abandon();
    Tell(&TRenamerObserver::ListAboutToRefill);
    const TAtExit refilled([&] {
        AlphaSort(FRows.Entries, TListOrder{.Key = key});
        CountSelected();
        Tell(&TRenamerObserver::ListRefilled);
    });
    Forget();
    if (names != nullptr) {
        FillGivenFileList(FRows.Entries, folder, *names, FLocale, detail, &FRows.Unlisted);
    } else {
        FillFileList(FRows.Entries, folder, masks, FLocale, detail, &FRows.Unlisted);
    }
}

void TFolderListing::FillTreeAtOnce(const TTreeRequest& request, int key) {
    Abandon();
    Tell(&TRenamerObserver::ListAboutToRefill);
    const TAtExit refilled([&] {
        CountSelected();
        Tell(&TRenamerObserver::ListRefilled);
    });
    FRows.Entries = {};
    Forget();
    TakeTree(ListTree(request, FLocale));
    OrderTree(key, key == 1 && InNameOrder(request));
}

void TFolderListing::StartTree(TTreeRequest request) {
    Abandon();
    Tell(&TRenamerObserver::ListAboutToRefill);
    FRows.Entries = {};
    Forget();
    CountSelected();
    Tell(&TRenamerObserver::ListRefilled);
    FRefill.Folder = request.Folder;
    FRefill.Shown = true;
    FRefill.OrderKey = request.SortKey;
    FRefill.Tree = std::make_unique<TTreeScan>(std::move(request), FLocale);
}

// Back to one folder's list: its rows' folders go with them, so only a list being replaced
// forgets them. A list of several folders is replaced at once, as the rows shown until the
// first take would otherwise name folders that are no longer known.
void TFolderListing::Forget() {
    FRows.Folders.Clear();
    FRows.FolderUnlisted.clear();
    FRows.Unreadable = {};
}

// The rows a tree scan gave since the last take are appended, selected when the user selected
// all while the list was filled.
void TFolderListing::TakeTree(TTreeListing taken) {
    if (taken.Entries.empty() && taken.Folders.Size() <= 1 && taken.Unlisted.empty() &&
        taken.UnreadableCount == FRows.Unreadable.Count) {
        return;
    }
    const std::size_t first = FRows.Entries.size();
    const std::size_t added = taken.Entries.size();
    if (FRefill.AllSelected) {
        for (TListEntry& entry : taken.Entries) {
            entry.Selected = true;
        }
    }
    if (added > 0 && FRefill.Tree != nullptr && FObserver != nullptr) {
        FObserver->RowsAboutToBeAppended(first, first + added - 1);
    }
    TTreeListing whole;
    whole.Entries = std::move(FRows.Entries);
    whole.Folders = std::move(FRows.Folders);
    whole.Unlisted = std::move(FRows.FolderUnlisted);
    AppendTaken(whole, std::move(taken));
    FRows.Entries = std::move(whole.Entries);
    FRows.Folders = std::move(whole.Folders);
    FRows.FolderUnlisted = std::move(whole.Unlisted);
    FRows.Unreadable = {whole.UnreadableCount, std::move(whole.FirstUnreadable)};
    if (added > 0 && FRefill.Tree != nullptr) {
        CountSelected();
        Tell(&TRenamerObserver::RowsAppended);
    }
}

// The whole tree replaces its first entries, told as a refill; what the user selected among
// them stays selected, and all when the user selected all.
void TFolderListing::TakeWholeTree(TTreeListing whole) {
    Tell(&TRenamerObserver::ListAboutToRefill);
    const TAtExit refilled([this] {
        CountSelected();
        Tell(&TRenamerObserver::ListRefilled);
    });
    std::set<std::pair<std::uint32_t, std::string_view>> selected;
    if (!FRefill.AllSelected) {
        for (const TListEntry& entry : FRows.Entries) {
            if (entry.Selected) {
                selected.emplace(entry.Folder, entry.Name);
            }
        }
    }
    // The first entries stay until the end, as the names selected are views of theirs.
    const TListEntries first = std::exchange(FRows.Entries, std::move(whole.Entries));
    FRows.Folders = std::move(whole.Folders);
    FRows.FolderUnlisted = std::move(whole.Unlisted);
    FRows.Unreadable = {whole.UnreadableCount, std::move(whole.FirstUnreadable)};
    for (TListEntry& entry : FRows.Entries) {
        entry.Selected = FRefill.AllSelected ||
                         (!selected.empty() && selected.contains({entry.Folder, entry.Name}));
    }
}

// The tree is listed in the order of the key it was asked for: unless the key changed
// meanwhile, the list is in the order of the key, else it is sorted, told as an order change.
void TFolderListing::EndTree(int key) {
    const std::exception_ptr failure = FRefill.Tree->Failure();
    const bool sorted = FRefill.OrderKey == key;
    FRefill = {};
    if (!sorted) {
        Tell(&TRenamerObserver::OrderAboutToChange);
    }
    const TAtExit ordered([&] {
        if (!sorted && FObserver != nullptr) {
            FObserver->OrderChanged(std::nullopt, std::nullopt);
        }
    });
    OrderTree(key, sorted);
    CountSelected();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// A tree listed by one mask is in the order by name already, folder by folder; by several,
// each folder's entries come mask after mask.
bool TFolderListing::InNameOrder(const TTreeRequest& request) {
    return BuildMaskList(request.Masks).size() <= 1;
}

// The list of a tree takes the order of the key unless it is in it, and the chosen folder's
// unlisted names are those of one folder's list.
void TFolderListing::OrderTree(int key, bool inOrder) {
    if (!inOrder) {
        SortTree(FRows.Entries, FRows.Folders, TListOrder{.Key = key});
    }
    FRows.Unlisted = FRows.FolderUnlisted.empty() ? TUnlistedNames() : FRows.FolderUnlisted[0];
}

void TFolderListing::Start(TScanRequest request) {
    Abandon();
    if (FRows.Entries.size() >= LargeList || FRows.Folders.IsTree()) {
        Tell(&TRenamerObserver::ListAboutToRefill);
        request.Discarded = std::move(FRows.Entries);
        FRows.Entries = {};
        Forget();
        CountSelected();
        Tell(&TRenamerObserver::ListRefilled);
    }
    FRefill.ByGivenNames = request.Names.has_value();
    FRefill.Folder = request.Folder;
    request.AtStep = FScanStepHook;
    FRefill.Scan = std::make_unique<TFolderScan>(std::move(request), FLocale);
}

// A scan given up ends on its own thread; those that have ended go.
void TFolderListing::Abandon() {
    std::erase_if(FEndingScans, [](const auto& scan) { return scan->Finished(); });
    std::erase_if(FEndingTrees, [](const auto& scan) { return scan->Finished(); });
    if (FRefill.Scan != nullptr) {
        FRefill.Scan->Stop();
        FEndingScans.push_back(std::move(FRefill.Scan));
    }
    if (FRefill.Tree != nullptr) {
        FRefill.Tree->Stop();
        FEndingTrees.push_back(std::move(FRefill.Tree));
    }
    FRefill = {};
}

void TFolderListing::AwaitScan(std::chrono::milliseconds limit) {
    if (FRefill.Scan != nullptr) {
        FRefill.Scan->WaitFor(limit);
    } else if (FRefill.Tree != nullptr) {
        FRefill.Tree->WaitFor(limit);
    }
}

bool TFolderListing::Take(int key, std::chrono::milliseconds budget) {
    if (!Active()) {
        return false;
    }
    if (FRefill.Tree != nullptr) {
        if (std::optional<TTreeListing> whole = FRefill.Tree->TakeWhole()) {
            TakeWholeTree(std::move(*whole));
            EndTree(key);
        } else {
            TakeTree(FRefill.Tree->TakeFirst());
        }
        return Active();
    }
    const auto deadline = std::chrono::steady_clock::now() + budget;
    // Asked before taking: what the scan gives after is taken by the next call.
    const bool scanEnded = FRefill.Scan->Finished();
    if (!FRefill.Shown && scanEnded) {
        Tell(&TRenamerObserver::ListAboutToRefill);
        TakeNamedEntries();
        const auto whole = std::chrono::steady_clock::time_point::max();
        TakeDetails(whole, false);
        BeginOrder(key, false);
        StepOrder(whole, false);
        End(key, true);
        return false;
    }
    if (!FRefill.Shown) {
        ShowListed();
    } else if (!FRefill.NamesTaken && !TakeNamedEntries()) {
        AppendFirstNames();
    }
    if (FRefill.NamesTaken && !FRefill.Ordering && TakeDetails(deadline, true) && scanEnded) {
        BeginOrder(key, true);
    }
    if (FRefill.Ordering && StepOrder(deadline, true)) {
        End(key, false);
    }
    return Active();
}

void TFolderListing::SetSelected(std::size_t first, std::size_t last, bool selected) {
    if (!selected) {
        FRefill.AllSelected = false;
    }
    for (std::size_t row = first; row <= last && row < FRows.Entries.size(); ++row) {
        TListEntry& entry = FRows.Entries[row];
        if (entry.Selected != selected) {
            entry.Selected = selected;
            FRows.SelectedCount += selected ? 1 : -1;
        }
    }
}

void TFolderListing::SelectAll() {
    FRefill.AllSelected = Active();
    for (TListEntry& entry : FRows.Entries) {
        entry.Selected = true;
    }
    FRows.SelectedCount = FRows.Entries.size();
}

std::optional<std::size_t> TFolderListing::Sort(int key, std::optional<std::size_t> followedRow) {
    // A list being filled takes its order when it is complete.
    if (Active()) {
        return followedRow;
    }
    const TListOrder order{.Key = key};
    TListEntries& entries = FRows.Entries;
    if (followedRow && *followedRow >= entries.size()) {
        followedRow.reset();
    }
    std::optional<std::size_t> newRow;
    Tell(&TRenamerObserver::OrderAboutToChange);
    const TAtExit changed([&] {
        if (FObserver != nullptr) {
            FObserver->OrderChanged(followedRow, newRow);
        }
    });
    if (FRows.Folders.IsTree()) {
        newRow = SortTree(entries, FRows.Folders, order, followedRow);
        return newRow;
    }
    if (!followedRow) {
        AlphaSort(entries, order);
        return newRow;
    }
    // The sort is stable: the followed entry stays the same one among those that compare
    // equal to it, which lets it be found again without a second list.
    const TListEntry followed = entries[*followedRow];
    const auto equal = [&](const TListEntry& entry) {
        return lvFilesCompare(entry, followed, order) == 0;
    };
    const auto before = std::count_if(
        entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(*followedRow), equal);
    AlphaSort(entries, order);
    const auto first =
        std::partition_point(entries.begin(), entries.end(), [&](const TListEntry& entry) {
            return lvFilesCompare(entry, followed, order) < 0;
        });
    newRow = static_cast<std::size_t>(first - entries.begin() + before);
    return newRow;
}

void TFolderListing::ReadAgain(const std::string& folder,
                               const std::vector<TChangedEntry>& changed) {
    for (const TChangedEntry& change : changed) {
        TListEntry& entry = FRows.Entries[change.Row];
        std::string path = folder;
        if (entry.Folder != 0) {
            path.append("/").append(FRows.Folders.RelativePath(entry.Folder));
        }
        TDetailReader reader(path, FLocale, TScanDetail::Full);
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

void TFolderListing::Tell(void (TRenamerObserver::*notice)()) {
    if (FObserver != nullptr) {
        (FObserver->*notice)();
    }
}

void TFolderListing::CountSelected() {
    FRows.SelectedCount = static_cast<std::size_t>(
        std::count_if(FRows.Entries.begin(), FRows.Entries.end(),
                      [](const TListEntry& entry) { return entry.Selected; }));
}

// The first look at a refill that is still listing replaces the list by what it has.
void TFolderListing::ShowListed() {
    Tell(&TRenamerObserver::ListAboutToRefill);
    const TAtExit refilled([this] {
        FRefill.Shown = true;
        CountSelected();
        Tell(&TRenamerObserver::ListRefilled);
    });
    if (!TakeNamedEntries()) {
        FRows.Entries = {};
        FRows.Unlisted = {};
        AddFirstNames(FRefill.Scan->TakeFirstNames());
    }
}

// The entries by name replace the list once the scan has listed them all; inside a refill
// told by the caller once the list shows, told here after.
bool TFolderListing::TakeNamedEntries() {
    std::optional<TScannedNames> named = FRefill.Scan->TakeNamedEntries();
    if (!named) {
        return false;
    }
    const bool tell = FRefill.Shown;
    if (tell) {
        Tell(&TRenamerObserver::ListAboutToRefill);
    }
    // What the user selected among the first names shown stays selected; the list shown
    // before belongs to the refill before.
    const TTextSet selected = tell ? SelectedNames() : TTextSet();
    FRows.Entries = std::move(named->Entries);
    FRows.Unlisted = std::move(named->Unlisted);
    FRefill.NamesTaken = true;
    FRefill.ByName = named->ByName;
    if (tell && FRefill.AllSelected) {
        SelectAll();
    } else if (!selected.empty()) {
        for (TListEntry& entry : FRows.Entries) {
            entry.Selected = selected.contains(entry.Name);
        }
    }
    if (tell) {
        CountSelected();
        Tell(&TRenamerObserver::ListRefilled);
    }
    return true;
}

TTextSet TFolderListing::SelectedNames() const {
    TTextSet names;
    if (FRows.SelectedCount > 0) {
        for (const TListEntry& entry : FRows.Entries) {
            if (entry.Selected) {
                names.emplace(entry.Name);
            }
        }
    }
    return names;
}

void TFolderListing::AppendFirstNames() {
    std::vector<TFirstName> names = FRefill.Scan->TakeFirstNames();
    if (names.empty()) {
        return;
    }
    const std::size_t first = FRows.Entries.size();
    if (FObserver != nullptr) {
        FObserver->RowsAboutToBeAppended(first, first + names.size() - 1);
    }
    AddFirstNames(std::move(names));
    Tell(&TRenamerObserver::RowsAppended);
}

// The first names become entries with their kinds, which the folder's listing gave.
void TFolderListing::AddFirstNames(std::vector<TFirstName> names) {
    for (TFirstName& name : names) {
        TListEntry& entry = FRows.Entries.emplace_back();
        entry.Name = std::move(name.Name);
        SetText(entry.Preview, entry.Name);
        entry.Kind = name.IsFolder ? TEntryKind::Folder : TEntryKind::File;
    }
}

// Gives the rows the details the scan has read, until the deadline; true when every detail
// read so far has been given.
bool TFolderListing::TakeDetails(std::chrono::steady_clock::time_point deadline, bool tell) {
    TRefill& refill = FRefill;
    while (true) {
        if (refill.DetailsGiven == refill.Details.size()) {
            refill.Details = refill.Scan->TakeDetails();
            refill.DetailsGiven = 0;
            if (refill.Details.empty()) {
                return true;
            }
        }
        const std::size_t first = refill.NextRow;
        const std::size_t count =
            std::min(DetailsPerLook, refill.Details.size() - refill.DetailsGiven);
        for (std::size_t i = 0; i < count; ++i) {
            const TEntryDetails& details = refill.Details[refill.DetailsGiven++];
            if (details.Found) {
                ApplyDetails(FRows.Entries[refill.NextRow], details);
            } else {
                refill.GoneRows.push_back(refill.NextRow);
            }
            ++refill.NextRow;
        }
        if (tell && FObserver != nullptr) {
            FObserver->DetailsChanged(first, refill.NextRow - 1);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
    }
}

// Every detail is given: the rows whose entries were gone go, told as a refill where asked,
// and the list takes the order the scan worked out, if it is by the key.
void TFolderListing::BeginOrder(int key, bool tell) {
    FRefill.Ordering = true;
    FRefill.OrderKey = FRefill.ByName ? 1 : 0;
    if (!FRefill.GoneRows.empty()) {
        if (tell) {
            Tell(&TRenamerObserver::ListAboutToRefill);
        }
        const TAtExit told([this, tell] {
            if (tell) {
                CountSelected();
                Tell(&TRenamerObserver::ListRefilled);
            }
        });
        EraseRows(FRows.Entries, std::exchange(FRefill.GoneRows, {}));
    }
    std::optional<TScannedOrder> scanned = FRefill.Scan->TakeOrder();
    if (scanned && scanned->Key == key && scanned->Sources.size() == FRows.Entries.size()) {
        FRefill.Reorder.emplace(std::move(scanned->Sources));
        FRefill.OrderKey = scanned->Key;
    }
}

// Moves entries into the order until the deadline, each slice told as an order change
// where asked; true when the list is in the order.
bool TFolderListing::StepOrder(std::chrono::steady_clock::time_point deadline, bool tell) {
    if (!FRefill.Reorder) {
        return true;
    }
    if (tell) {
        Tell(&TRenamerObserver::OrderAboutToChange);
    }
    const TAtExit told([this, tell] {
        if (tell && FObserver != nullptr) {
            FObserver->OrderChanged(std::nullopt, std::nullopt);
        }
    });
    return FRefill.Reorder->Step(FRows.Entries, deadline);
}

// The list is complete and in the order the scan gave or worked out; it is sorted here in
// the order given unless that order is by its key. The caller may have told a refill
// already; otherwise a sort is told. A scan that failed ends the list as it is, and its
// failure goes on to the caller.
void TFolderListing::End(int key, bool refillTold) {
    const std::exception_ptr failure = FRefill.Scan->Failure();
    const bool sorted = FRefill.OrderKey == key;
    FRefill = {};
    if (!sorted && !refillTold) {
        Tell(&TRenamerObserver::OrderAboutToChange);
    }
    {
        const TAtExit told([this, refillTold, sorted] {
            CountSelected();
            if (refillTold) {
                Tell(&TRenamerObserver::ListRefilled);
            } else if (!sorted && FObserver != nullptr) {
                FObserver->OrderChanged(std::nullopt, std::nullopt);
            }
        });
        if (!sorted) {
            AlphaSort(FRows.Entries, TListOrder{.Key = key});
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}
