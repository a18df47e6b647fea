#include "listing/treescan.h"

#include "base/prefault.h"
#include "files/filedescriptor.h"
#include "listing/keysort.h"
#include "listing/masks.h"
#include "listing/treeorder.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unordered_set>
#include <utility>

namespace {

// How a sub-folder is entered: through its parent's descriptor, never through a link.
constexpr int SubFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A folder's identity, by which no folder is entered twice.
struct TFolderIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;

    bool operator==(const TFolderIdentity&) const = default;
};

struct TFolderIdentityHash {
    std::size_t operator()(const TFolderIdentity& identity) const {
        constexpr std::uint64_t golden = 0x9E3779B97F4A7C15;
        return static_cast<std::size_t>((identity.Device * golden) ^ identity.Inode);
    }
};

std::optional<TFolderIdentity> IdentityOf(int folder) {
    struct stat info {};
    if (fstat(folder, &info) != 0) {
        return std::nullopt;
    }
    return TFolderIdentity{info.st_dev, info.st_ino};
}

bool KindListed(TListKinds kinds, bool isFolder) {
    switch (kinds) {
    case TListKinds::Files:
        return !isFolder;
    case TListKinds::Folders:
        return isFolder;
    case TListKinds::Both:
        break;
    }
    return true;
}

// The names in the order of a list sorted by name, as the folders among the entries show.
std::vector<std::string> SortedByName(std::vector<std::string> names) {
    TKeySort sort(names.size(), TKeyOrder::NamesAscending);
    for (const std::string& name : names) {
        sort.Add(true, name);
    }
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const std::uint32_t position : sort.Sort()) {
        sorted.push_back(std::move(names[position]));
    }
    return sorted;
}

// The rows the test picks, their names added to the unlisted.
template <typename TPicked>
std::vector<std::size_t> LeaveOut(const TListEntries& entries, TUnlistedNames& unlisted,
                                  const TPicked& picked) {
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (picked(row)) {
            rows.push_back(row);
            unlisted.Names.emplace_back(entries[row].Name);
        }
    }
    return rows;
}

// A folder the walk is in: the chosen folder, then one for each level below it down to the
// folder whose sub-folders it enters now.
struct TLevel {
    std::uint32_t Index = 0;
    std::uint32_t Depth = 0;
    std::string Name;
    TFolderIdentity Identity;
    // Closed while the walk is deeper than MaxOpenLevels below it.
    std::optional<TFileDescriptor> Descriptor;
    // The sub-folders to enter, in order, and the next of them.
    std::vector<std::string> SubFolders;
    std::size_t Next = 0;
};

// Given each folder's part of the listing as it is read, in the layout of a take
// (TTreeScan::TakeListed).
using TPartListed = std::function<void(TTreeListing& part)>;

// The walk of the tree, depth first from the chosen folder.
class TTreeWalk {
public:
    TTreeWalk(const TTreeRequest& request, const TListLocale& locale,
              const std::atomic<bool>* stopping, TPartListed listed)
        : FRequest(request), FReader(locale, request.Detail), FStopping(stopping),
          FListed(std::move(listed)) {}

    void Run() {
        TFileDescriptor chosen(open(FRequest.Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const std::optional<TFolderIdentity> identity = IdentityOf(chosen.Get());
        if (identity) {
            FEntered.insert(*identity);
            Enter(std::move(chosen), {}, *identity);
        } else {
            CountUnreadable({});
        }
        while (!FLevels.empty() && !Stopping()) {
            TLevel& level = FLevels.back();
            if (level.Next == level.SubFolders.size()) {
                FLevels.pop_back();
                FFirstOpen = std::min(FFirstOpen, std::max<std::size_t>(FLevels.size(), 1));
                continue;
            }
            EnterSubFolder(std::move(level.SubFolders[level.Next++]));
        }
        // The folders that could not be entered after the last folder listed.
        TTreeListing counts;
        Give(counts);
    }

private:
    bool Stopping() const { return FStopping != nullptr && *FStopping; }

    // Enters the sub-folder of the deepest level, unless it is not a folder (any more), or
    // one entered before.
    void EnterSubFolder(std::string name) {
        TFileDescriptor folder(openat(ParentDescriptor(), name.c_str(), SubFolderFlags));
        if (folder.Get() < 0) {
            // A link or a file the listing gave no type for is no sub-folder.
            if (errno != ENOTDIR && errno != ELOOP) {
                CountUnreadable(name);
            }
            return;
        }
        const std::optional<TFolderIdentity> identity = IdentityOf(folder.Get());
        if (!identity) {
            CountUnreadable(name);
            return;
        }
        if (FEntered.insert(*identity).second) {
            Enter(std::move(folder), std::move(name), *identity);
        }
    }

    // Lists the folder and, unless it is the last level, goes down into it.
    void Enter(TFileDescriptor folder, std::string name, TFolderIdentity identity) {
        TLevel level;
        level.Index = FFolderCount;
        level.Depth = FLevels.empty() ? 0 : FLevels.back().Depth + 1;
        level.Name = std::move(name);
        level.Identity = identity;
        const bool goesDown =
            FRequest.SubFolders && (FRequest.Depth == 0 || level.Depth < FRequest.Depth);
        if (!List(level, folder.Get(), goesDown ? &level.SubFolders : nullptr)) {
            return;
        }
        ++FFolderCount;
        level.SubFolders = SortedByName(std::move(level.SubFolders));
        level.Descriptor.emplace(std::move(folder));
        FLevels.push_back(std::move(level));
        KeepOpenBounded();
    }

    // Lists the folder's entries and gives them as its part; false when the walk stopped
    // before it had them all.
    bool List(const TLevel& level, int folder, std::vector<std::string>* subFolders) {
        TListSource source;
        source.Masks = FRequest.Masks;
        source.Descriptor = folder;
        source.Hidden = FRequest.Hidden;
        TTreeListing part;
        part.Unlisted.resize(level.Index == 0 ? 1 : 2);
        TUnlistedNames& unlisted = part.Unlisted.back();
        TNameSeen seen;
        if (FStopping != nullptr) {
            seen = [this](std::string_view, unsigned char) { return !Stopping(); };
        }
        TNamedEntries named = ListNamedEntries(source, &unlisted, seen, subFolders);
        if (Stopping()) {
            return false;
        }
        if (named.Unreadable) {
            CountUnreadable(level.Name);
        }
        ReadDetails(named, folder, unlisted);
        for (TListEntry& entry : named.Entries) {
            entry.Folder = level.Index;
        }
        part.Entries = std::move(named.Entries);
        AddFolder(part, level);
        Give(part);
        return true;
    }

    // Reads the entries' details, leaving out the kinds not listed: by the listing's types
    // before, so that they are not read, and by the kinds read after.
    void ReadDetails(TNamedEntries& named, int folder, TUnlistedNames& unlisted) {
        if (FRequest.Kinds != TListKinds::Both) {
            const std::vector<std::size_t> rows =
                LeaveOut(named.Entries, unlisted, [&](std::size_t row) {
                    const unsigned char type = named.Types[row];
                    return type != DT_UNKNOWN && !KindListed(FRequest.Kinds, type == DT_DIR);
                });
            EraseRows(named.Entries, rows);
            EraseRows(named.Types, rows);
        }
        FReader.ReadIn(folder);
        ReadNamedDetails(named, FReader);
        if (FRequest.Kinds != TListKinds::Both) {
            EraseRows(named.Entries, LeaveOut(named.Entries, unlisted, [&](std::size_t row) {
                          return !KindListed(FRequest.Kinds, IsFolder(named.Entries[row]));
                      }));
        }
        // A name listed by two masks and left out goes once.
        std::sort(unlisted.Names.begin(), unlisted.Names.end());
        unlisted.Names.erase(std::unique(unlisted.Names.begin(), unlisted.Names.end()),
                             unlisted.Names.end());
    }

    // Fills in the chosen folder and, for a folder below it, the folder itself.
    void AddFolder(TTreeListing& part, const TLevel& level) const {
        const TFolderIdentity chosen = FLevels.empty() ? level.Identity : FLevels[0].Identity;
        part.Folders[0].Device = chosen.Device;
        part.Folders[0].Inode = chosen.Inode;
        if (level.Index != 0) {
            part.Folders.Add({FLevels.back().Index, level.Depth, level.Name, level.Identity.Device,
                              level.Identity.Inode});
        }
    }

    void Give(TTreeListing& part) {
        part.UnreadableCount = FUnreadableCount;
        part.FirstUnreadable = FFirstUnreadable;
        FListed(part);
    }

    // The descriptor of the deepest level, opened again if it was closed; -1 when the
    // folder cannot be had again, so that its sub-folders count as unreadable.
    int ParentDescriptor() {
        const std::size_t deepest = FLevels.size() - 1;
        if (deepest < FFirstOpen && deepest != 0) {
            FLevels[deepest].Descriptor.emplace(OpenAgain(deepest));
            FFirstOpen = deepest;
        }
        return FLevels[deepest].Descriptor->Get();
    }

    // Opens the level's folder again, from the chosen folder down through the levels
    // above it by their names, each checked to be the folder the walk entered.
    TFileDescriptor OpenAgain(std::size_t deepest) const {
        std::optional<TFileDescriptor> folder;
        for (std::size_t i = 1; i <= deepest; ++i) {
            const int parent = i == 1 ? FLevels[0].Descriptor->Get() : folder->Get();
            folder.emplace(openat(parent, FLevels[i].Name.c_str(), SubFolderFlags));
            if (IdentityOf(folder->Get()) != FLevels[i].Identity) {
                return TFileDescriptor(-1);
            }
        }
        return std::move(*folder);
    }

    // Closes the descriptor of the shallowest level below the chosen folder that still has
    // one, when more than MaxOpenLevels are open.
    void KeepOpenBounded() {
        if (FLevels.size() - FFirstOpen + 1 > MaxOpenLevels) {
            FLevels[FFirstOpen].Descriptor.reset();
            ++FFirstOpen;
        }
    }

    // Counts the folder of the name, in the deepest level, as unreadable.
    void CountUnreadable(std::string_view name) {
        if (FUnreadableCount++ != 0) {
            return;
        }
        for (std::size_t i = 1; i < FLevels.size(); ++i) {
            FFirstUnreadable.append(FLevels[i].Name).push_back('/');
        }
        FFirstUnreadable.append(name);
    }

    const TTreeRequest& FRequest;
    TDetailReader FReader;
    const std::atomic<bool>* FStopping;
    TPartListed FListed;
    std::vector<TLevel> FLevels;
    // The levels from the second to the one before this have their descriptors closed.
    std::size_t FFirstOpen = 1;
    std::unordered_set<TFolderIdentity, TFolderIdentityHash> FEntered;
    std::uint32_t FFolderCount = 0;
    std::size_t FUnreadableCount = 0;
    std::string FFirstUnreadable;
};

void MoveTo(TListEntries& entries, TListEntries& from) {
    entries.insert(entries.end(), std::make_move_iterator(from.begin()),
                   std::make_move_iterator(from.end()));
}

} // namespace

// The folders' entries are kept apart until the end and then moved into a list of just
// the room they need, so that the list is never moved to grow, and holds no room to spare.
TTreeListing ListTree(const TTreeRequest& request, const TListLocale& locale,
                      const std::atomic<bool>* stopping) {
    TTreeListing listing;
    std::vector<TListEntries> parts;
    std::size_t count = 0;
    TTreeWalk(request, locale, stopping, [&](TTreeListing& part) {
        count += part.Entries.size();
        parts.push_back(std::move(part.Entries));
        AppendTaken(listing, std::move(part));
    }).Run();
    listing.Entries.reserve(count);
    PrefaultCapacity(listing.Entries);
    for (TListEntries& part : parts) {
        MoveTo(listing.Entries, part);
        TListEntries().swap(part);
    }
    return listing;
}

void AppendTaken(TTreeListing& listing, TTreeListing taken) {
    if (listing.Entries.empty()) {
        listing.Entries = std::move(taken.Entries);
    } else {
        MoveTo(listing.Entries, taken.Entries);
    }
    if (!taken.Unlisted.empty()) {
        if (listing.Unlisted.empty()) {
            listing.Folders[0] = taken.Folders[0];
            listing.Unlisted.push_back(std::move(taken.Unlisted[0]));
        }
        for (std::size_t i = 1; i < taken.Folders.Size(); ++i) {
            listing.Folders.Add(std::move(taken.Folders[i]));
            listing.Unlisted.push_back(std::move(taken.Unlisted[i]));
        }
    }
    listing.UnreadableCount = taken.UnreadableCount;
    listing.FirstUnreadable = std::move(taken.FirstUnreadable);
}

TTreeScan::TTreeScan(TTreeRequest request, TListLocale locale)
    : FRequest(std::move(request)), FLocale(std::move(locale)), FThread([this] { Scan(); }) {}

TTreeScan::~TTreeScan() {
    Stop();
    FThread.join();
}

void TTreeScan::Stop() {
    FStopping = true;
}

bool TTreeScan::Finished() const {
    const std::lock_guard lock(FMutex);
    return FFinished;
}

bool TTreeScan::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(FMutex);
    return FEnded.wait_for(lock, limit, [this] { return FFinished; });
}

// Each folder's part goes into the whole listing, on this thread; the first entries are
// copied to be taken as they come, with every folder entered until then.
void TTreeScan::Scan() {
    try {
        TTreeWalk(FRequest, FLocale, &FStopping, [this](TTreeListing& part) {
            if (FFirstGiven < FirstEntriesLimit) {
                TTreeListing first;
                first.Folders = part.Folders;
                first.Unlisted = part.Unlisted;
                const std::size_t count =
                    std::min(part.Entries.size(), FirstEntriesLimit - FFirstGiven);
                first.Entries.assign(part.Entries.begin(),
                                     part.Entries.begin() + static_cast<std::ptrdiff_t>(count));
                first.UnreadableCount = part.UnreadableCount;
                first.FirstUnreadable = part.FirstUnreadable;
                FFirstGiven += count;
                const std::lock_guard lock(FMutex);
                AppendTaken(FFirst, std::move(first));
            }
            AppendTaken(FWhole, std::move(part));
        }).Run();
    } catch (...) {
        const std::lock_guard lock(FMutex);
        FFailure = std::current_exception();
    }
    // The list keeps no room to spare, and takes its order; both here, off the thread that
    // takes it.
    FWhole.Entries.shrink_to_fit();
    if (!FStopping && (FRequest.SortKey != 1 || BuildMaskList(FRequest.Masks).size() > 1)) {
        SortTree(FWhole.Entries, FWhole.Folders, TListOrder{.Key = FRequest.SortKey});
    }
    const std::lock_guard lock(FMutex);
    FGiven = std::move(FWhole);
    FFinished = true;
    FEnded.notify_all();
}

// What stays is the start of the next take: the chosen folder, and its place among the
// unlisted once it was read.
TTreeListing TTreeScan::TakeFirst() {
    const std::lock_guard lock(FMutex);
    TTreeListing taken = std::exchange(FFirst, {});
    FFirst.Folders[0] = taken.Folders[0];
    FFirst.Unlisted.resize(taken.Unlisted.empty() ? 0 : 1);
    FFirst.UnreadableCount = taken.UnreadableCount;
    FFirst.FirstUnreadable = taken.FirstUnreadable;
    return taken;
}

std::optional<TTreeListing> TTreeScan::TakeWhole() {
    const std::lock_guard lock(FMutex);
    return std::exchange(FGiven, std::nullopt);
}

std::exception_ptr TTreeScan::Failure() const {
    const std::lock_guard lock(FMutex);
    return FFailure;
}

TTreeRequest TreeRequest(const std::string& folder, std::string_view masks, const TTreeLook& look,
                         TScanDetail detail) {
    TTreeRequest request;
    request.Folder = folder;
    request.Masks = masks;
    request.Depth = look.Depth;
    request.SubFolders = look.Recursive;
    request.Kinds = look.Kinds;
    request.Hidden = look.Hidden || !look.Recursive;
    request.Detail = detail;
    return request;
}
