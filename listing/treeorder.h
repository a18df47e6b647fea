#pragma once

#include "listing/listentry.h"
#include "listing/listfolders.h"
#include "listing/listorder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The order of a list of a folder tree. By name it goes folder by folder: the chosen folder's
// entries, then each sub-folder's, depth first, the sub-folders of a folder in the order of
// their names (CompareNames), each folder's entries in the designed order; descending, the
// folders come in the reverse order too. By another key the whole list is sorted as one.

// The place of each folder in the order by name, by folder index.
std::vector<std::uint32_t> FolderRanks(const TListFolders& folders);

// Sorts the list, stable, in the order above. The entry at followedRow stays followed: its
// new row is given.
std::optional<std::size_t> SortTree(TListEntries& entries, const TListFolders& folders,
                                    const TListOrder& order,
                                    std::optional<std::size_t> followedRow = std::nullopt);
