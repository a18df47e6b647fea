#include "listing/listorder.h"

#include "files/translatable.h"
#include "listing/prefault.h"
#include "rules/asciicase.h"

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

// What the order reads of one entry. A sort gathers these once into one small array, so
// that its comparisons do not reach into the scattered entries: the name's first sixteen
// bytes as the order compares them decide most comparisons by names without the name.
struct TSortRecord {
    std::uint64_t NameKey;
    std::uint64_t NameKeyOn;
    TLocalSeconds ModifiedValue;
    float SizeValue;
    std::uint32_t Position;
    std::string_view Name;
    bool IsFolder;
};

TSortRecord RecordOf(const TListEntry& entry, const TListOrder& order, std::string_view name) {
    // The size narrowed to single precision, as the order compares it.
    return {NameOrderBytes(name, 0),
            NameOrderBytes(name, sizeof(std::uint64_t)),
            entry.ModifiedValue,
            static_cast<float>(entry.Size),
            0,
            name,
            order.FolderImageIndex >= 0 && entry.ImageIndex == order.FolderImageIndex};
}

// By names: the keys of the first sixteen bytes first, and the names from there when they
// agree. Names of sixteen bytes or fewer whose keys agree are equal for the order: a name
// holds no zero byte, so the keys tell their ends apart.
int CompareRecordNames(const TSortRecord& x, const TSortRecord& y) {
    if (x.NameKey != y.NameKey) {
        return x.NameKey < y.NameKey ? -1 : 1;
    }
    if (x.NameKeyOn != y.NameKeyOn) {
        return x.NameKeyOn < y.NameKeyOn ? -1 : 1;
    }
    constexpr std::size_t keyed = 2 * sizeof(std::uint64_t);
    return x.Name.size() <= keyed && y.Name.size() <= keyed ? 0 : CompareNames(x.Name, y.Name);
}

// The comparison by the key alone, with the operands swapped for a descending key.
int CompareByKey(const TSortRecord& a, const TSortRecord& b, int key) {
    const TSortRecord& x = key > 0 ? a : b;
    const TSortRecord& y = key > 0 ? b : a;
    switch (key > 0 ? key : -key) {
    case 3:
        return CompareValues(x.SizeValue, y.SizeValue);
    case 4:
        return CompareValues(x.ModifiedValue, y.ModifiedValue);
    default:
        return CompareRecordNames(x, y);
    }
}

int CompareRecords(const TSortRecord& a, const TSortRecord& b, int key) {
    if (a.IsFolder != b.IsFolder) {
        return a.IsFolder ? -1 : 1;
    }
    const int result = CompareByKey(a, b, key);
    if (result != 0 || key == 1 || key == -1) {
        return result;
    }
    return CompareRecordNames(a, b);
}

// The records of all entries, their names copied side by side into one buffer.
class TSortRecords {
public:
    TSortRecords(const TListEntries& entries, const TListOrder& order) {
        std::size_t nameBytes = 0;
        for (const TListEntry& entry : entries) {
            nameBytes += entry.Name.size();
        }
        FNames.reserve(nameBytes);
        PrefaultForWriting(FNames.data(), FNames.capacity());
        FRecords.reserve(entries.size());
        PrefaultCapacity(FRecords);
        for (const TListEntry& entry : entries) {
            FNames.append(entry.Name);
        }
        std::size_t offset = 0;
        for (const TListEntry& entry : entries) {
            const std::string_view name(FNames.data() + offset, entry.Name.size());
            offset += entry.Name.size();
            FRecords.push_back(RecordOf(entry, order, name));
            FRecords.back().Position = static_cast<std::uint32_t>(FRecords.size() - 1);
        }
    }

    std::vector<TSortRecord>& Records() { return FRecords; }

private:
    std::string FNames;
    std::vector<TSortRecord> FRecords;
};

// How far ahead the moves ask for the entries they will read.
constexpr std::size_t moveLookahead = 8;

// Puts the entries in the sorted records' order, moving each entry once along the cycles
// of the permutation, so that no second list is made. The cycles are first walked in the
// small array of positions alone, which gives every move in the order it is made; the moves
// then ask for the entries they read some moves ahead, so that they do not wait for memory
// one scattered entry at a time.
void ApplyOrder(TListEntries& entries, const std::vector<TSortRecord>& records) {
    const std::size_t count = records.size();
    std::vector<std::uint32_t> source(count);
    for (std::size_t at = 0; at < count; ++at) {
        source[at] = records[at].Position;
    }
    // Each cycle as the places it fills, from its start: the place a cycle returns to is
    // filled from the entry held aside.
    std::vector<std::uint32_t> places;
    places.reserve(count);
    std::vector<std::uint32_t> cycleEnds;
    for (std::size_t start = 0; start < count; ++start) {
        if (source[start] == start) {
            continue;
        }
        std::size_t at = start;
        do {
            places.push_back(static_cast<std::uint32_t>(at));
            const std::size_t from = source[at];
            // Walked: the place reads as one in its place from now on.
            source[at] = static_cast<std::uint32_t>(at);
            at = from;
        } while (at != start);
        cycleEnds.push_back(static_cast<std::uint32_t>(places.size()));
    }
    std::size_t next = 0;
    for (const std::uint32_t end : cycleEnds) {
        TListEntry held = std::move(entries[places[next]]);
        for (; next + 1 < end; ++next) {
            if (next + moveLookahead < places.size()) {
                __builtin_prefetch(&entries[records[places[next + moveLookahead]].Position]);
            }
            entries[places[next]] = std::move(entries[records[places[next]].Position]);
        }
        entries[places[next]] = std::move(held);
        ++next;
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
    for (std::size_t at = from; at < from + sizeof(bytes); ++at) {
        const int byte = at < name.size() ? OrderValue(name[at]) : 0;
        bytes = bytes << 8 | static_cast<std::uint64_t>(byte);
    }
    return bytes;
}

int lvFilesCompare(const TListEntry& a, const TListEntry& b, const TListOrder& order) {
    if (order.Processing) {
        return 0;
    }
    return CompareRecords(RecordOf(a, order, a.Name), RecordOf(b, order, b.Name), order.Key);
}

// Sorts compact records of the entries, then moves every entry once into its place.
void AlphaSort(TListEntries& entries, const TListOrder& order) {
    if (order.Processing) {
        return;
    }
    TSortRecords records(entries, order);
    std::vector<TSortRecord>& sorted = records.Records();
    const auto before = [&order](const TSortRecord& a, const TSortRecord& b) {
        return CompareRecords(a, b, order.Key) < 0;
    };
    // A scan gives the entries in name order, which is often the order asked for.
    if (std::is_sorted(sorted.begin(), sorted.end(), before)) {
        return;
    }
    // Entries that compare equal keep their order through their positions, which makes the
    // in-place sort as stable as a merge sort without its buffer and its moves.
    std::sort(sorted.begin(), sorted.end(), [&order](const TSortRecord& a, const TSortRecord& b) {
        const int compared = CompareRecords(a, b, order.Key);
        return compared != 0 ? compared < 0 : a.Position < b.Position;
    });
    ApplyOrder(entries, sorted);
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
