#include "listing/listorder.h"

#include "base/asciicase.h"
#include "files/translatable.h"
#include "listing/keysort.h"
#include "listing/reorder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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

} // namespace

std::uint64_t KeyValue(std::uint64_t size, TLocalSeconds modified, int key) {
    const std::uint64_t value =
        key == 3 || key == -3 ? std::bit_cast<std::uint32_t>(static_cast<float>(size))
                              : static_cast<std::uint64_t>(modified) ^ (std::uint64_t{1} << 63);
    return key > 0 ? value : ~value;
}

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
    const bool aFolder = IsFolder(a);
    if (aFolder != IsFolder(b)) {
        return aFolder ? -1 : 1;
    }
    const int result = CompareByKey(a, b, order.Key);
    if (result != 0 || order.Key == 1 || order.Key == -1) {
        return result;
    }
    return CompareNames(a.Name, b.Name);
}

// Sorts the positions of the entries by compact keys, then moves every entry once into its
// place. A list in the order already, as a scan gives it by name, is left as it is without
// making the sort's tables.
void AlphaSort(TListEntries& entries, const TListOrder& order) {
    if (std::is_sorted(entries.begin(), entries.end(),
                       [&](const TListEntry& a, const TListEntry& b) {
                           return lvFilesCompare(a, b, order) < 0;
                       })) {
        return;
    }
    const TKeyOrder keyOrder = KeyOrder(order.Key);
    TKeySort sort(entries.size(), keyOrder);
    for (const TListEntry& entry : entries) {
        sort.Add(IsFolder(entry), entry.Name,
                 keyOrder == TKeyOrder::ValuesThenNames
                     ? KeyValue(entry.Size, entry.ModifiedValue, order.Key)
                     : 0);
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
