#include "renamer/atexit.h"
#include "renamer/folderrenamer.h"

#include <algorithm>

// The refill whose scan runs on a thread of its own: what is taken from the scan, and when.

namespace {

// How many rows get their details between two looks at the clock.
constexpr std::size_t DetailsPerLook = 1024;
// How many entries make a list whose freeing is left to the scan of the next refill.
constexpr std::size_t LargeList = 65536;

} // namespace

std::size_t TFolderRenamer::StartRefill(const std::string& folder, std::string_view masks) {
    FGivenNames.clear();
    TScanRequest request;
    request.Folder = folder;
    request.Masks = masks;
    return StartListing(std::move(request));
}

std::size_t TFolderRenamer::StartRefillWith(const std::string& folder,
                                            const std::vector<std::string>& names) {
    FGivenNames = {names.begin(), names.end()};
    TScanRequest request;
    request.Folder = folder;
    request.Names = FGivenNames;
    return StartListing(std::move(request));
}

std::size_t TFolderRenamer::StartListing(TScanRequest request) {
    const std::size_t droppedEdits = BeginRefill(request.Folder);
    // A large list goes at once, freed on the scan's thread, which would keep the window
    // waiting as long as a tick may.
    if (FEntries.size() >= LargeList) {
        Tell(&TRenamerObserver::ListAboutToRefill);
        request.Discarded = std::move(FEntries);
        FEntries = {};
        CountSelected();
        Tell(&TRenamerObserver::ListRefilled);
    }
    FListing.ByGivenNames = request.Names.has_value();
    request.AtStep = FScanStepHook;
    request.SortKey = FSortKey;
    FListing.Scan = std::make_unique<TFolderScan>(std::move(request), FLocale);
    return droppedEdits;
}

// A scan given up ends on its own thread; those that have ended go.
void TFolderRenamer::AbandonListing() {
    std::erase_if(FEndingScans, [](const auto& scan) { return scan->Finished(); });
    if (FListing.Scan != nullptr) {
        FListing.Scan->Stop();
        FEndingScans.push_back(std::move(FListing.Scan));
    }
    FListing = {};
}

void TFolderRenamer::AwaitScan(std::chrono::milliseconds limit) {
    if (Listing()) {
        FListing.Scan->WaitFor(limit);
    }
}

bool TFolderRenamer::TakeListed(std::chrono::milliseconds budget) {
    if (!Listing()) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + budget;
    // Asked before taking: what the scan gives after is taken by the next call.
    const bool scanEnded = FListing.Scan->Finished();
    if (!FListing.Shown && scanEnded) {
        Tell(&TRenamerObserver::ListAboutToRefill);
        TakeNamedEntries();
        const auto whole = std::chrono::steady_clock::time_point::max();
        TakeDetails(whole, false);
        BeginOrder(false);
        StepOrder(whole, false);
        EndListing(true);
        return false;
    }
    if (!FListing.Shown) {
        ShowListed();
    } else if (!FListing.NamesTaken && !TakeNamedEntries()) {
        AppendFirstNames();
    }
    if (FListing.NamesTaken && !FListing.Ordering && TakeDetails(deadline, true) && scanEnded) {
        BeginOrder(true);
    }
    if (FListing.Ordering && StepOrder(deadline, true)) {
        EndListing(false);
    }
    return Listing();
}

void TFolderRenamer::WaitForList() {
    while (Listing()) {
        AwaitScan(std::chrono::milliseconds(100));
        TakeListed(std::chrono::milliseconds(100));
    }
}

// The first look at a refill that is still listing replaces the list by what it has.
void TFolderRenamer::ShowListed() {
    Tell(&TRenamerObserver::ListAboutToRefill);
    const TAtExit refilled([this] {
        FListing.Shown = true;
        CountSelected();
        Tell(&TRenamerObserver::ListRefilled);
    });
    if (!TakeNamedEntries()) {
        FEntries = {};
        FUnlisted = {};
        AddFirstNames(FListing.Scan->TakeFirstNames());
    }
}

// The entries by name replace the list once the scan has listed them all; inside a refill
// told by the caller once the list shows, told here after.
bool TFolderRenamer::TakeNamedEntries() {
    std::optional<TScannedNames> named = FListing.Scan->TakeNamedEntries();
    if (!named) {
        return false;
    }
    const bool tell = FListing.Shown;
    if (tell) {
        Tell(&TRenamerObserver::ListAboutToRefill);
    }
    // What the user selected among the first names shown stays selected; the list shown
    // before belongs to the refill before.
    const std::unordered_set<std::string> selected =
        tell ? SelectedNames() : std::unordered_set<std::string>();
    FEntries = std::move(named->Entries);
    FUnlisted = std::move(named->Unlisted);
    FListing.NamesTaken = true;
    FListing.ByName = named->ByName;
    if (tell && FListing.AllSelected) {
        SelectAll();
    } else if (!selected.empty()) {
        for (TListEntry& entry : FEntries) {
            entry.Selected = selected.contains(entry.Name);
        }
    }
    if (tell) {
        CountSelected();
        Tell(&TRenamerObserver::ListRefilled);
    }
    return true;
}

std::unordered_set<std::string> TFolderRenamer::SelectedNames() const {
    std::unordered_set<std::string> names;
    if (FSelectedCount > 0) {
        for (const TListEntry& entry : FEntries) {
            if (entry.Selected) {
                names.insert(entry.Name);
            }
        }
    }
    return names;
}

void TFolderRenamer::AppendFirstNames() {
    std::vector<TFirstName> names = FListing.Scan->TakeFirstNames();
    if (names.empty()) {
        return;
    }
    const std::size_t first = FEntries.size();
    if (FObserver != nullptr) {
        FObserver->RowsAboutToBeAppended(first, first + names.size() - 1);
    }
    AddFirstNames(std::move(names));
    Tell(&TRenamerObserver::RowsAppended);
}

// The first names become entries with their kinds, which the folder's listing gave.
void TFolderRenamer::AddFirstNames(std::vector<TFirstName> names) {
    for (TFirstName& name : names) {
        TListEntry& entry = FEntries.emplace_back();
        entry.Name = std::move(name.Name);
        SetText(entry.Preview, entry.Name);
        entry.Kind = name.IsFolder ? TEntryKind::Folder : TEntryKind::File;
    }
}

// Gives the rows the details the scan has read, until the deadline; true when every detail
// read so far has been given.
bool TFolderRenamer::TakeDetails(std::chrono::steady_clock::time_point deadline, bool tell) {
    TListing& listing = FListing;
    while (true) {
        if (listing.DetailsGiven == listing.Details.size()) {
            listing.Details = listing.Scan->TakeDetails();
            listing.DetailsGiven = 0;
            if (listing.Details.empty()) {
                return true;
            }
        }
        const std::size_t first = listing.NextRow;
        const std::size_t count =
            std::min(DetailsPerLook, listing.Details.size() - listing.DetailsGiven);
        for (std::size_t i = 0; i < count; ++i) {
            const TEntryDetails& details = listing.Details[listing.DetailsGiven++];
            if (details.Found) {
                ApplyDetails(FEntries[listing.NextRow], details);
            } else {
                listing.GoneRows.push_back(listing.NextRow);
            }
            ++listing.NextRow;
        }
        if (tell && FObserver != nullptr) {
            FObserver->DetailsChanged(first, listing.NextRow - 1);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
    }
}

// Every detail is given: the rows whose entries were gone go, told as a refill where asked,
// and the list takes the order the scan worked out, if it is by the sort key.
void TFolderRenamer::BeginOrder(bool tell) {
    FListing.Ordering = true;
    FListing.OrderKey = FListing.ByName ? 1 : 0;
    if (!FListing.GoneRows.empty()) {
        if (tell) {
            Tell(&TRenamerObserver::ListAboutToRefill);
        }
        const TAtExit told([this, tell] {
            if (tell) {
                CountSelected();
                Tell(&TRenamerObserver::ListRefilled);
            }
        });
        EraseRows(FEntries, std::exchange(FListing.GoneRows, {}));
    }
    std::optional<TScannedOrder> scanned = FListing.Scan->TakeOrder();
    if (scanned && scanned->Key == FSortKey && scanned->Sources.size() == FEntries.size()) {
        FListing.Reorder.emplace(std::move(scanned->Sources));
        FListing.OrderKey = scanned->Key;
    }
}

// Moves entries into the order until the deadline, each slice told as an order change
// where asked; true when the list is in the order.
bool TFolderRenamer::StepOrder(std::chrono::steady_clock::time_point deadline, bool tell) {
    if (!FListing.Reorder) {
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
    return FListing.Reorder->Step(FEntries, deadline);
}

// The list is complete and in the order the scan gave or worked out; it is sorted here by
// the sort key unless that order is by it, and a preview asked for meanwhile runs. The caller
// may have told a refill already; otherwise a sort is told. A scan that failed ends the list
// as it is, and its failure goes on to the caller.
void TFolderRenamer::EndListing(bool refillTold) {
    const std::exception_ptr failure = FListing.Scan->Failure();
    const bool sorted = FListing.OrderKey == FSortKey;
    const bool byGivenNames = FListing.ByGivenNames;
    FListing = {};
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
            AlphaSort(FEntries, Order(FSortKey));
        }
        if (byGivenNames) {
            FGivenNames.clear();
            for (const TListEntry& entry : FEntries) {
                FGivenNames.insert(entry.Name);
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (std::exchange(FPreviewDue, false)) {
        PreviewKeptRules();
    }
}
