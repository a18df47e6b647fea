#include "listing/folderscan.h"

#include "listing/keysort.h"
#include "listing/listorder.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <utility>

namespace {

// How many entries' details the scan reads between two hand-overs.
constexpr std::size_t DetailsBatch = 1024;

// How many bytes of names one part holds at least. A part goes once the details of its
// entries are read; it is larger than what the allocator hands out of its own heap, so
// that it goes back to the system then.
constexpr std::size_t NamesPartBytes = 256 * 1024;

// The entries' names one after the other, each ended by a NUL, in parts.
std::vector<std::string> NamesInParts(const TListEntries& entries) {
    std::vector<std::string> parts;
    for (const TListEntry& entry : entries) {
        if (parts.empty() || parts.back().size() + entry.Name.size() + 1 > NamesPartBytes) {
            parts.emplace_back().reserve(std::max(NamesPartBytes, entry.Name.size() + 1));
        }
        parts.back().append(entry.Name).push_back('\0');
    }
    return parts;
}

// The order of a list by name by another sort key, worked out from the details as they are
// read: by the key's values, equal values keeping their order by name, which is the list's
// own, so that no name is read again. Under the Name - key, the values count the runs of
// names that compare equal, whose entries keep their order too.
class TOrderByKey {
public:
    TOrderByKey(int key, std::size_t rows)
        : FKey(key), FSort(rows, TKeyOrder::ValuesThenPositions) {}

    void Add(const char* name, unsigned char type, const TEntryDetails& details) {
        if (!details.Found) {
            return;
        }
        // The list by name has its folders first as the listing told them.
        FKindsAgree = FKindsAgree && details.IsFolder == (type == DT_DIR);
        std::uint64_t value = 0;
        if (FKey == -1) {
            if (CompareNames(FPrevious, name) != 0) {
                ++FRuns;
            }
            FPrevious.assign(name);
            value = ~FRuns;
        } else {
            value = KeyValue(details.Size, details.ModifiedValue, FKey);
        }
        FSort.Add(details.IsFolder, {}, value);
    }

    // The order, or none when a kind read differs from the listing's, whose order by name
    // is then not the list's.
    std::optional<TScannedOrder> Order() {
        if (!FKindsAgree) {
            return std::nullopt;
        }
        return TScannedOrder{FKey, FSort.Sort()};
    }

private:
    int FKey;
    TKeySort FSort;
    bool FKindsAgree = true;
    std::string FPrevious;
    std::uint64_t FRuns = 0;
};

} // namespace

TFolderScan::TFolderScan(TScanRequest request, TListLocale locale)
    : FRequest(std::move(request)), FLocale(std::move(locale)), FThread([this] { Scan(); }) {}

TFolderScan::~TFolderScan() {
    Stop();
    FThread.join();
}

void TFolderScan::Stop() {
    FStopping = true;
}

bool TFolderScan::Finished() const {
    const std::lock_guard lock(FMutex);
    return FFinished;
}

bool TFolderScan::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(FMutex);
    return FEnded.wait_for(lock, limit, [this] { return FFinished; });
}

std::vector<TFirstName> TFolderScan::TakeFirstNames() {
    const std::lock_guard lock(FMutex);
    return std::exchange(FFirstNames, {});
}

std::optional<TScannedNames> TFolderScan::TakeNamedEntries() {
    const std::lock_guard lock(FMutex);
    return std::exchange(FNamed, std::nullopt);
}

std::vector<TEntryDetails> TFolderScan::TakeDetails() {
    const std::lock_guard lock(FMutex);
    return std::exchange(FDetails, {});
}

// A scan that fails (out of memory, a folder of more names than a list holds) lists nothing
// and keeps why.
void TFolderScan::Scan() {
    try {
        ScanSteps();
    } catch (...) {
        const std::lock_guard lock(FMutex);
        FFailure = std::current_exception();
        FFirstNames = {};
        FNamed = TScannedNames();
        FDetails = {};
        FOrder = std::nullopt;
    }
    const std::lock_guard lock(FMutex);
    FFinished = true;
    FEnded.notify_all();
}

std::exception_ptr TFolderScan::Failure() const {
    const std::lock_guard lock(FMutex);
    return FFailure;
}

// Lists the names, hands the entries over, and reads their details by the names kept aside,
// as the entries are no longer the scan's to read.
void TFolderScan::ScanSteps() {
    TListEntries().swap(FRequest.Discarded);
    TScannedNames named;
    const TListSource source{FRequest.Folder, FRequest.Masks,
                             FRequest.Names ? &*FRequest.Names : nullptr};
    TNamedEntries listed = ListNamedEntries(
        source, &named.Unlisted,
        [this](std::string_view name, unsigned char type) { return SeeName(name, type); });
    if (FStopping) {
        return;
    }
    std::vector<unsigned char> types = std::move(listed.Types);
    named.Entries = std::move(listed.Entries);
    named.ByName = listed.ByName;
    std::vector<std::string> names = NamesInParts(named.Entries);
    Reach(TScanStep::NamesListed);
    {
        const std::lock_guard lock(FMutex);
        FFirstNames = {};
        FNamed = std::move(named);
    }
    ReadDetails(names, types, listed.ByName && FRequest.SortKey != 1);
}

bool TFolderScan::SeeName(std::string_view name, unsigned char type) {
    if (FFirstNamesGiven < FirstNamesLimit) {
        const std::lock_guard lock(FMutex);
        FFirstNames.push_back({std::string(name), type == DT_DIR});
        ++FFirstNamesGiven;
    }
    return !FStopping;
}

void TFolderScan::ReadDetails(std::vector<std::string>& names,
                              const std::vector<unsigned char>& types, bool ordered) {
    TDetailReader reader(FRequest.Folder, FLocale, FRequest.Detail);
    TOrderByKey order(FRequest.SortKey, ordered ? types.size() : 0);
    std::vector<TEntryDetails> details;
    details.reserve(DetailsBatch);
    std::size_t row = 0;
    for (std::string& part : names) {
        const char* const end = part.data() + part.size();
        for (const char* name = part.data(); name != end && !FStopping;
             name += std::strlen(name) + 1) {
            details.push_back(reader.Read(name, types[row]));
            if (ordered) {
                order.Add(name, types[row], details.back());
            }
            ++row;
            if (details.size() == DetailsBatch) {
                Publish(details);
            }
        }
        std::string().swap(part);
    }
    Publish(details);
    if (ordered && !FStopping) {
        std::optional<TScannedOrder> sorted = order.Order();
        const std::lock_guard lock(FMutex);
        FOrder = std::move(sorted);
    }
}

std::optional<TScannedOrder> TFolderScan::TakeOrder() {
    const std::lock_guard lock(FMutex);
    return std::exchange(FOrder, std::nullopt);
}

void TFolderScan::Reach(TScanStep step) const {
    if (FRequest.AtStep) {
        FRequest.AtStep(step);
    }
}

void TFolderScan::Publish(std::vector<TEntryDetails>& details) {
    Reach(TScanStep::DetailsRead);
    const std::lock_guard lock(FMutex);
    FDetails.insert(FDetails.end(), details.begin(), details.end());
    details.clear();
}
