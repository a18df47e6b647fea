#include "listing/listorder.h"

#include "files/translatable.h"
#include "listing/keysort.h"
#include "listing/prefault.h"
#include "rules/asciicase.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace {

// The byte's place in the name order: its unsigned value, a to z raised to A to Z.
int OrderValue(char c) {
    return static_cast<unsigned char>(AsciiUpper(c));
}

template <typename T>
int CompareValues(T x, T y) {
    return (x > y) - (x < y);
}

// The first position from `from` on where the two byte runs differ, or `count` when they
// agree up to it.
std::size_t FirstDifference(const char* a, const char* b, std::size_t from, std::size_t count) {
    std::size_t at = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + sizeof(std::uint64_t) <= count; at += sizeof(std::uint64_t)) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a + at, sizeof x);
            std::memcpy(&y, b + at, sizeof y);
            if (x != y) {
                return at + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
            }
        }
    }
    while (at < count && a[at] == b[at]) {
        ++at;
    }
    return at;
}

// The bytes a to z in the word raised to A to Z, all eight at once: a byte is a lower-case
// letter when its high bit is clear and its low seven bits lie from 'a' to 'z'.
std::uint64_t UpperLetters(std::uint64_t bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highBits = 0x80 * ones;
    const std::uint64_t low = bytes & ~highBits;
    const std::uint64_t fromA = low + (0x80 - 'a') * ones;
    const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * ones;
    const std::uint64_t letters = fromA & ~pastZ & ~bytes & highBits;
    return bytes - (letters >> 2);
}

bool IsFolder(const TListEntry& entry, const TListOrder& order) {
    return order.FolderImageIndex >= 0 && entry.ImageIndex == order.FolderImageIndex;
}

// The size narrowed to single precision, as the order compares it.
float SizeValue(const TListEntry& entry) {
    return static_cast<float>(entry.Size);
}

// The comparison by the key alone, with the operands swapped for a descending key.
int CompareByKey(const TListEntry& a, const TListEntry& b, int key) {
    const TListEntry& x = key > 0 ? a : b;
    const TListEntry& y = key > 0 ? b : a;
    switch (key > 0 ? key : -key) {
    case 3:
        return CompareValues(SizeValue(x), SizeValue(y));
    case 4:
        return CompareValues(x.ModifiedValue, y.ModifiedValue);
    default:
        return CompareNames(x.Name, y.Name);
    }
}

// The value an entry is sorted by under the Size or Modified key, as an unsigned number in
// the same order, reversed for a descending key: a size is never negative, so its single
// precision bits order as the size does; a date's sign bit is flipped.
std::uint64_t SortValue(const TListEntry& entry, int key) {
    const std::uint64_t value =
        key == 3 || key == -3
            ? std::bit_cast<std::uint32_t>(SizeValue(entry))
            : static_cast<std::uint64_t>(entry.ModifiedValue) ^ (std::uint64_t{1} << 63);
    return key > 0 ? value : ~value;
}

TKeyOrder KeyOrder(int key) {
    switch (key) {
    case 1:
        return TKeyOrder::NamesAscending;
    case -1:
        return TKeyOrder::NamesDescending;
    default:
        return TKeyOrder::ValuesThenNames;
    }
}

// How many places ahead along a cycle the moves ask for the entries they will read.
constexpr std::size_t moveLookahead = 8;

// Asks for both ends of the entry, which spans more than one cache line, to be written soon.
void AskFor(const TListEntry& entry) {
    const char* bytes = reinterpret_cast<const char*>(&entry);
    __builtin_prefetch(bytes, 1);
    __builtin_prefetch(bytes + sizeof(TListEntry) - 1, 1);
}

// Puts the entries in the order of the positions, moving each entry once along the cycles of
// the permutation, so that no second list is made and each entry read is written in the
// same place while it is still at hand. A scout runs some places ahead along each cycle and
// asks for the entries the moves will read, so that they do not wait for memory one
// scattered entry at a time.
void ApplyOrder(TListEntries& entries, std::span<const TKeyedPosition> order) {
    std::vector<std::uint32_t> source(order.size());
    PrefaultCapacity(source);
    for (std::size_t at = 0; at < order.size(); ++at) {
        source[at] = order[at].Position;
    }
    for (std::size_t start = 0; start < source.size(); ++start) {
        if (source[start] == start) {
            continue;
        }
        std::size_t scout = start;
        for (std::size_t ahead = 0; ahead < moveLookahead && (scout = source[scout]) != start;
             ++ahead) {
            AskFor(entries[scout]);
        }
        TListEntry held = std::move(entries[start]);
        std::size_t at = start;
        for (std::size_t from = source[at]; from != start; from = source[at]) {
            entries[at] = std::move(entries[from]);
            // Done: the place reads as one in its place from now on.
            source[at] = static_cast<std::uint32_t>(at);
            at = from;
            if (scout != start && (scout = source[scout]) != start) {
                AskFor(entries[scout]);
            }
        }
        entries[at] = std::move(held);
        source[at] = static_cast<std::uint32_t>(at);
    }
}

} // namespace

// Finds where the names' bytes first differ eight bytes at a time, and maps only the bytes
// found there, since they may differ in letter case alone.
int CompareNames(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t at = FirstDifference(a.data(), b.data(), 0, common); at < common;
         at = FirstDifference(a.data(), b.data(), at + 1, common)) {
        const int difference = OrderValue(a[at]) - OrderValue(b[at]);
        if (difference != 0) {
            return difference;
        }
    }
    return CompareValues(a.size(), b.size());
}

std::uint64_t NameOrderBytes(std::string_view name, std::size_t from) {
    std::uint64_t bytes = 0;
    if (from < name.size()) {
        std::memcpy(&bytes, name.data() + from, std::min(sizeof bytes, name.size() - from));
    }
    bytes = UpperLetters(bytes);
    // The first byte the highest.
    if constexpr (std::endian::native == std::endian::little) {
        bytes = __builtin_bswap64(bytes);
    }
    return bytes;
}

int lvFilesCompare(const TListEntry& a, const TListEntry& b, const TListOrder& order) {
    if (order.Processing) {
        return 0;
    }
    const bool aFolder = IsFolder(a, order);
    if (aFolder != IsFolder(b, order)) {
        return aFolder ? -1 : 1;
    }
    const int result = CompareByKey(a, b, order.Key);
    if (result != 0 || order.Key == 1 || order.Key == -1) {
        return result;
    }
    return CompareNames(a.Name, b.Name);
}

// Sorts the positions of the entries by compact keys, then moves every entry once into its
// place.
void AlphaSort(TListEntries& entries, const TListOrder& order) {
    if (order.Processing) {
        return;
    }
    const TKeyOrder keyOrder = KeyOrder(order.Key);
    TKeySort sort(entries.size(), keyOrder);
    for (const TListEntry& entry : entries) {
        sort.Add(IsFolder(entry, order), entry.Name,
                 keyOrder == TKeyOrder::ValuesThenNames ? SortValue(entry, order.Key) : 0);
    }
    ApplyOrder(entries, sort.Sort());
}

THeaderCaptions HeaderCaptions(int key) {
    static constexpr THeaderCaptions Ascending{QT_TRANSLATE_NOOP("Columns", "Name +"), "",
                                               QT_TRANSLATE_NOOP("Columns", "Size +"),
                                               QT_TRANSLATE_NOOP("Columns", "Modified +")};
    static constexpr THeaderCaptions Descending{QT_TRANSLATE_NOOP("Columns", "Name -"), "",
                                                QT_TRANSLATE_NOOP("Columns", "Size -"),
                                                QT_TRANSLATE_NOOP("Columns", "Modified -")};
    THeaderCaptions captions{
        QT_TRANSLATE_NOOP("Columns", "Name"), QT_TRANSLATE_NOOP("Columns", "Preview"),
        QT_TRANSLATE_NOOP("Columns", "Size"), QT_TRANSLATE_NOOP("Columns", "Modified")};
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
