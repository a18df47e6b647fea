#include "listing/listorder.h"

#include <algorithm>

namespace {

int UpperAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

template <typename T>
int CompareValues(T x, T y) {
    return (x > y) - (x < y);
}

// The comparison by the key alone, with the operands swapped for a descending key.
int CompareByKey(const TListEntry& a, const TListEntry& b, int key) {
    const TListEntry& x = key > 0 ? a : b;
    const TListEntry& y = key > 0 ? b : a;
    switch (key > 0 ? key : -key) {
    case 3:
        return CompareValues(x.SizeValue, y.SizeValue);
    case 4:
        return CompareValues(x.ModifiedValue, y.ModifiedValue);
    default:
        return CompareNames(x.Name, y.Name);
    }
}

bool IsFolder(const TListEntry& entry, const TListOrder& order) {
    return order.FolderImageIndex >= 0 && entry.ImageIndex == order.FolderImageIndex;
}

} // namespace

int CompareNames(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            const int difference = UpperAscii(static_cast<unsigned char>(a[i])) -
                                   UpperAscii(static_cast<unsigned char>(b[i]));
            if (difference != 0) {
                return difference;
            }
        }
    }
    return CompareValues(a.size(), b.size());
}

int lvFilesCompare(const TListEntry& a, const TListEntry& b, const TListOrder& order) {
    if (order.Processing) {
        return 0;
    }
    const bool aIsFolder = IsFolder(a, order);
    if (aIsFolder != IsFolder(b, order)) {
        return aIsFolder ? -1 : 1;
    }
    const int result = CompareByKey(a, b, order.Key);
    if (result != 0 || order.Key == 1 || order.Key == -1) {
        return result;
    }
    return CompareNames(a.Name, b.Name);
}

void AlphaSort(TListEntries& entries, const TListOrder& order) {
    std::stable_sort(entries.begin(), entries.end(),
                     [&order](const TListEntry& a, const TListEntry& b) {
                         return lvFilesCompare(a, b, order) < 0;
                     });
}

THeaderCaptions HeaderCaptions(int key) {
    static constexpr THeaderCaptions Ascending{"Name +", "", "Size +", "Modified +"};
    static constexpr THeaderCaptions Descending{"Name -", "", "Size -", "Modified -"};
    THeaderCaptions captions{"Name", "Preview", "Size", "Modified"};
    const int column = (key > 0 ? key : -key) - 1;
    if (column == 0 || column == 2 || column == 3) {
        captions[column] = key > 0 ? Ascending[column] : Descending[column];
    }
    return captions;
}

TColumnClick ClickColumn(int key, int column, bool numberModeActive) {
    // The Preview column is never a key; positions beyond the four columns do nothing.
    if (column < 0 || column > 3 || column == 1) {
        return TColumnClick{.Changed = false, .Key = key, .Captions = HeaderCaptions(key)};
    }
    const int newKey = key == column + 1 ? -key : column + 1;
    return TColumnClick{.Changed = true,
                        .Key = newKey,
                        .Captions = HeaderCaptions(newKey),
                        .RequestPreview = numberModeActive};
}
