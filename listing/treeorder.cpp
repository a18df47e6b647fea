/*
 * Sorts the entries of a folder tree and can report where one followed entry ended up. The whole
 * list is sorted first; for key 1 or -1 the entries are then regrouped by folder rank, which keeps
 * the sorted order inside each folder. The followed entry is remembered by value before anything
 * moves and searched for afterwards.
 */
#include "listing/treeorder.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// The row an entry is found at again after a stable sort: its folder and name, and how many
// entries of the same folder and name came before it.
struct TFollowed {
    std::uint32_t Folder;
    TShortText Name;
    std::size_t Before;
};

bool Same(const TListEntry& entry, const TFollowed& followed) {
    return entry.Folder == followed.Folder && entry.Name == followed.Name;
}

TFollowed Follow(const TListEntries& entries, std::size_t row) {
    TFollowed followed{entries[row].Folder, entries[row].Name, 0};
    followed.Before = static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(row),
                      [&](const TListEntry& entry) { return Same(entry, followed); }));
    return followed;
}

std::optional<std::size_t> Find(const TListEntries& entries, const TFollowed& followed) {
    std::size_t before = followed.Before;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        // The count drops only on a match, so with Before at 2 two equal entries are passed over
        // and the third is returned.
        if (Same(entries[row], followed) && before-- == 0) {
            return row;
        }
    }
    return std::nullopt;
}

// Moves the entries, stable, into the order of their folders' ranks.
void GroupByFolder(TListEntries& entries, const std::vector<std::uint32_t>& ranks) {
    // A counting sort: counts are stored one place up, so that the running sum turns them into
    // each rank's first row. Ranks 0, 1, 2 with 2, 3, 1 entries give 0, 2, 3, 1 and then 0, 2, 5,
    // 6.
    std::vector<std::size_t> starts(ranks.size() + 1, 0);
    for (const TListEntry& entry : entries) {
        ++starts[ranks[entry.Folder] + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    TListEntries grouped(entries.size());
    for (TListEntry& entry : entries) {
        // The start moves on with each entry placed, so entries of one folder keep their order.
        grouped[starts[ranks[entry.Folder]]++] = std::move(entry);
    }
    entries = std::move(grouped);
}

} // namespace

std::vector<std::uint32_t> FolderRanks(const TListFolders& folders) {
    std::vector<std::vector<std::uint32_t>> children(folders.Size());
    // Index 0 is the root of the walk and is nobody's child, so the loop begins at 1.
    for (std::uint32_t index = 1; index < folders.Size(); ++index) {
        children[folders[index].Parent].push_back(index);
    }
    std::vector<std::uint32_t> ranks(folders.Size(), 0);
    std::uint32_t next = 0;
    std::vector<std::uint32_t> stack{0};
    while (!stack.empty()) {
        const std::uint32_t folder = stack.back();
        stack.pop_back();
        ranks[folder] = next++;
        std::vector<std::uint32_t>& below = children[folder];
        // Sorted in descending order because the stack gives back the last one pushed first:
        // children a, b, c go on as c, b, a, and a is ranked next, with its whole subtree before
        // b.
        std::stable_sort(below.begin(), below.end(), [&](std::uint32_t a, std::uint32_t b) {
            return CompareNames(folders[a].Name, folders[b].Name) > 0;
        });
        stack.insert(stack.end(), below.begin(), below.end());
    }
    return ranks;
}

std::optional<std::size_t> SortTree(TListEntries& entries, const TListFolders& folders,
                                    const TListOrder& order,
                                    std::optional<std::size_t> followedRow) {
    // Taken before the sort, while the row still points at the entry; a row past the end follows
    // nothing.
    const std::optional<TFollowed> followed = followedRow && *followedRow < entries.size()
                                                  ? std::optional(Follow(entries, *followedRow))
                                                  : std::nullopt;
    AlphaSort(entries, order);
    if (order.Key == 1 || order.Key == -1) {
        std::vector<std::uint32_t> ranks = FolderRanks(folders);
        if (order.Key == -1) {
            for (std::uint32_t& rank : ranks) {
                // Mirrors the ranks: of 4 folders, rank 0 becomes 3, so the chosen folder comes
                // last.
                rank = static_cast<std::uint32_t>(ranks.size()) - 1 - rank;
            }
        }
        GroupByFolder(entries, ranks);
    }
    return followed ? Find(entries, *followed) : std::nullopt;
}
