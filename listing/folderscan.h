#pragma once

#include "listing/entrydetails.h"
#include "listing/filelist.h"
#include "listing/listlocale.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

// The points at which a scan gives what it has found.
enum class TScanStep {
    // Every name is listed; the entries by name are about to be given.
    NamesListed,
    // The details of some more rows are about to be given.
    DetailsRead,
};

// Told on the scan's thread at each step, before its results are given; it may hold the
// scan there (tests do, to look at a list that is not complete).
using TScanStepHook = std::function<void(TScanStep step)>;

// What a scan lists: the entries of a folder that match masks, or those of the names given.
struct TScanRequest {
    std::string Folder;
    std::string Masks;
    std::optional<std::unordered_set<std::string>> Names;
    TScanDetail Detail = TScanDetail::Full;
    TScanStepHook AtStep;
    // The key the list is to be sorted by once complete (listorder.h); for a list the scan
    // gives in the order by name, the scan works that order out from the details it reads.
    int SortKey = 1;
    // A list that goes, freed on the scan's thread before it lists.
    TListEntries Discarded;
};

// The order a scan worked out for its list by a sort key: the list's places in that order,
// each given as the row of the list by name its entry comes from, the rows whose entries
// were gone not counted.
struct TScannedOrder {
    int Key = 1;
    std::vector<std::uint32_t> Sources;
};

// A name read from the folder's listing before every name is, and whether the listing says
// it is a folder's.
struct TFirstName {
    std::string Name;
    bool IsFolder = false;
};

// The entries a scan has listed by name, with the names it left out.
struct TScannedNames {
    TListEntries Entries;
    TUnlistedNames Unlisted;
    // Whether the entries are in the order of a list sorted by name (TNamedEntries).
    bool ByName = false;
};

// A scan of one folder on a thread of its own, the steps of FillFileList one after the
// other, taken from as they come so that a large folder shows while it is listed: the
// first names in the listing's own order while the listing is read, then every entry by
// name, then the entries' details row after row. The scan owns its results until they are
// taken; taking is for one thread. Going, it stops the scan and waits for its thread.
class TFolderScan {
public:
    // How many names in all the scan gives in the listing's order, enough for the first
    // screens of a list.
    static constexpr std::size_t FirstNamesLimit = 4096;

    TFolderScan(TScanRequest request, TListLocale locale);
    ~TFolderScan();
    TFolderScan(const TFolderScan&) = delete;
    TFolderScan& operator=(const TFolderScan&) = delete;

    // Asks the scan to stop soon, leaving what it has not listed.
    void Stop();
    // Whether the scan has ended, every result given to be taken.
    bool Finished() const;
    // Waits until the scan has ended or the time has passed; gives Finished().
    bool WaitFor(std::chrono::milliseconds limit);

    // The names read from the listing since the last call, while the entries by name are
    // not listed yet.
    std::vector<TFirstName> TakeFirstNames();
    // The entries by name once every name is listed: given once.
    std::optional<TScannedNames> TakeNamedEntries();
    // The details of the entries by name read since the last call, in row order from the
    // first row on.
    std::vector<TEntryDetails> TakeDetails();
    // The order by the request's sort key, once the scan has ended, when it worked one out.
    std::optional<TScannedOrder> TakeOrder();
    // Why the scan failed, once it has ended having listed nothing; none when it did not.
    std::exception_ptr Failure() const;

private:
    void Scan();
    void ScanSteps();
    bool SeeName(std::string_view name, unsigned char type);
    // Reads the details by the names, one after the other in parts, each ended by a NUL,
    // with their types by row; each part is freed once read.
    // With ordered, the list is by name and the scan works out its order by the sort key.
    void ReadDetails(std::vector<std::string>& names, const std::vector<unsigned char>& types,
                     bool ordered);
    void Reach(TScanStep step) const;
    void Publish(std::vector<TEntryDetails>& details);

    TScanRequest FRequest;
    const TListLocale FLocale;
    std::atomic<bool> FStopping = false;

    mutable std::mutex FMutex;
    std::condition_variable FEnded;
    bool FFinished = false;
    std::size_t FFirstNamesGiven = 0;
    std::vector<TFirstName> FFirstNames;
    std::optional<TScannedNames> FNamed;
    std::vector<TEntryDetails> FDetails;
    std::optional<TScannedOrder> FOrder;
    std::exception_ptr FFailure;

    // Last, so that it starts once everything it works with is made.
    std::thread FThread;
};
