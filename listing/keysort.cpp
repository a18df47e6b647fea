#include "listing/keysort.h"

#include "base/prefault.h"
#include "listing/listorder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <utility>

namespace {

using TItems = std::span<TKeyedPosition>;

constexpr std::size_t keyBytes = sizeof(std::uint64_t);

// Below this many items a comparison sort takes less time than the radix sort's passes.
constexpr std::size_t radixThreshold = 256;

// How many items ahead the steps by names ask for the names they will read.
constexpr std::size_t nameLookahead = 8;

// The widest digit a radix sort pass orders by, and the widest for lists too short to fill
// that many buckets.
constexpr int wideDigitBits = 11;
constexpr int narrowDigitBits = 8;
constexpr std::size_t wideDigitItems = std::size_t{1} << 16;
constexpr int maxPasses = (64 + narrowDigitBits - 1) / narrowDigitBits;

// A stable radix sort by the keys' digits, lowest first, into scratch and back. Only the
// bits in which the keys differ are split into digits, so that keys whose values span a
// small range take few passes; the counts of all digits are taken in one pass, and a digit
// that all keys share orders nothing and is skipped.
void RadixSort(TItems items, TItems scratch) {
    std::uint64_t differing = 0;
    for (const TKeyedPosition& item : items) {
        differing |= item.Key ^ items[0].Key;
    }
    if (differing == 0) {
        return;
    }
    const int low = std::countr_zero(differing);
    const int bits = 64 - std::countl_zero(differing) - low;
    const int widest = items.size() >= wideDigitItems ? wideDigitBits : narrowDigitBits;
    const int passes = (bits + widest - 1) / widest;
    const int digitBits = (bits + passes - 1) / passes;
    const std::uint64_t digitMask = (std::uint64_t{1} << digitBits) - 1;
    const std::size_t buckets = std::size_t{1} << digitBits;
    const auto digitOf = [&](std::uint64_t key, int pass) {
        return static_cast<std::size_t>((key >> (low + pass * digitBits)) & digitMask);
    };
    std::array<std::uint32_t, maxPasses << wideDigitBits> counts;
    std::fill_n(counts.begin(), static_cast<std::size_t>(passes) * buckets, 0);
    for (const TKeyedPosition& item : items) {
        for (int pass = 0; pass < passes; ++pass) {
            ++counts[static_cast<std::size_t>(pass) * buckets + digitOf(item.Key, pass)];
        }
    }
    TKeyedPosition* from = items.data();
    TKeyedPosition* to = scratch.data();
    for (int pass = 0; pass < passes; ++pass) {
        std::uint32_t* starts = counts.data() + static_cast<std::size_t>(pass) * buckets;
        if (starts[digitOf(from[0].Key, pass)] == items.size()) {
            continue;
        }
        std::uint32_t start = 0;
        for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
            start += std::exchange(starts[bucket], start);
        }
        for (std::size_t at = 0; at < items.size(); ++at) {
            to[starts[digitOf(from[at].Key, pass)]++] = from[at];
        }
        std::swap(from, to);
    }
    if (from != items.data()) {
        std::copy(from, from + items.size(), items.data());
    }
}

// Sorts by key, equal keys by position: the items of a run come in position order, which
// the stable radix sort keeps.
void SortByKey(TItems items, TItems scratch) {
    if (items.size() >= radixThreshold) {
        RadixSort(items, scratch);
        return;
    }
    std::sort(items.begin(), items.end(), [](const TKeyedPosition& a, const TKeyedPosition& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Position < b.Position;
    });
}

// Orders runs of items by their names, eight bytes further at each step.
class TNameRuns {
public:
    TNameRuns(std::span<const std::string_view> names, std::span<const std::uint64_t> secondKeys,
              TItems scratch, bool descending)
        : FNames(names), FSecondKeys(secondKeys), FScratch(scratch),
          FFlip(descending ? ~std::uint64_t{0} : 0) {}

    // The key of the name's eight bytes from `from` on, in the direction asked for.
    std::uint64_t NameKey(std::uint32_t position, std::size_t from) const {
        return NameOrderBytes(FNames[position], from) ^ FFlip;
    }

    // Whether items whose name keys are equal may still differ in the names' later bytes:
    // not when the names ended within the key, as a name holds no zero byte.
    bool NamesGoOn(std::uint64_t nameKey) const { return ((nameKey ^ FFlip) & 0xFF) != 0; }

    // Whether two items whose keys are equal are in order by their names from `from` on.
    bool NamesInOrder(const TKeyedPosition& a, const TKeyedPosition& b, std::size_t from) const {
        const std::string_view x = FNames[a.Position];
        const std::string_view y = FNames[b.Position];
        const int compared =
            CompareNames(x.substr(std::min(from, x.size())), y.substr(std::min(from, y.size())));
        return FFlip != 0 ? compared >= 0 : compared <= 0;
    }

    // Whether the items are in order already, as a scan gives a list in the order by name.
    bool InOrder(TItems items, std::size_t from, bool keyedByName) const {
        for (std::size_t at = 1; at < items.size(); ++at) {
            const TKeyedPosition& a = items[at - 1];
            const TKeyedPosition& b = items[at];
            if (a.Key != b.Key) {
                if (a.Key > b.Key) {
                    return false;
                }
            } else if ((!keyedByName || NamesGoOn(a.Key)) && !NamesInOrder(a, b, from)) {
                return false;
            }
        }
        return true;
    }

    // Orders each run of equal keys by the names from `from` on; with keyedByName, the keys
    // are already the names' bytes before `from`.
    void OrderRuns(TItems items, std::size_t from, bool keyedByName) {
        for (std::size_t begin = 0; begin < items.size();) {
            std::size_t end = begin + 1;
            while (end < items.size() && items[end].Key == items[begin].Key) {
                ++end;
            }
            if (end - begin > 1 && (!keyedByName || NamesGoOn(items[begin].Key))) {
                OrderByNames(items.subspan(begin, end - begin), from);
            }
            begin = end;
        }
    }

private:
    void OrderByNames(TItems run, std::size_t from) {
        if (from == keyBytes && !FSecondKeys.empty()) {
            TakeSecondKeys(run);
        } else {
            TakeNameKeys(run, from);
        }
        SortByKey(run, FScratch.first(run.size()));
        OrderRuns(run, from + keyBytes, true);
    }

    // The keys of the names' second eight bytes, taken when the positions were added.
    void TakeSecondKeys(TItems run) const {
        for (std::size_t at = 0; at < run.size(); ++at) {
            if (at + nameLookahead < run.size()) {
                __builtin_prefetch(&FSecondKeys[run[at + nameLookahead].Position]);
            }
            run[at].Key = FSecondKeys[run[at].Position] ^ FFlip;
        }
    }

    // The names lie all over memory: each is asked for some items ahead, its view further
    // ahead still.
    void TakeNameKeys(TItems run, std::size_t from) const {
        for (std::size_t at = 0; at < run.size(); ++at) {
            if (at + 2 * nameLookahead < run.size()) {
                __builtin_prefetch(&FNames[run[at + 2 * nameLookahead].Position]);
            }
            if (at + nameLookahead < run.size()) {
                __builtin_prefetch(FNames[run[at + nameLookahead].Position].data() + from);
            }
            run[at].Key = NameKey(run[at].Position, from);
        }
    }

    std::span<const std::string_view> FNames;
    std::span<const std::uint64_t> FSecondKeys;
    TItems FScratch;
    std::uint64_t FFlip;
};

} // namespace

TKeySort::TKeySort(std::size_t count, TKeyOrder order)
    : FOrder(order), FItems(std::make_unique_for_overwrite<TKeyedPosition[]>(count)),
      FCount(count) {
    PrefaultForWriting(FItems.get(), count * sizeof(TKeyedPosition));
    if (order != TKeyOrder::ValuesThenPositions) {
        FNames.reserve(count);
        PrefaultCapacity(FNames);
    }
    if (order == TKeyOrder::NamesAscending || order == TKeyOrder::NamesDescending) {
        FSecondKeys.reserve(count);
        PrefaultCapacity(FSecondKeys);
    }
}

void TKeySort::Add(bool leading, std::string_view name, std::uint64_t value) {
    const auto position = static_cast<std::uint32_t>(FLeading + FTrailing);
    if (FOrder != TKeyOrder::ValuesThenPositions) {
        FNames.push_back(name);
    }
    std::uint64_t key = value;
    if (FOrder == TKeyOrder::NamesAscending || FOrder == TKeyOrder::NamesDescending) {
        const std::uint64_t flip = FOrder == TKeyOrder::NamesDescending ? ~std::uint64_t{0} : 0;
        key = NameOrderBytes(name, 0) ^ flip;
        FSecondKeys.push_back(NameOrderBytes(name, keyBytes));
    }
    if (leading) {
        FItems[FLeading++] = {key, position};
    } else {
        FItems[FCount - ++FTrailing] = {key, position};
    }
}

std::vector<std::uint32_t> TKeySort::Sort() {
    // The others follow the leading ones, in the order added.
    const TItems items(FItems.get(), FLeading + FTrailing);
    TKeyedPosition* const trailing = FItems.get() + FCount - FTrailing;
    std::reverse(trailing, FItems.get() + FCount);
    if (FLeading + FTrailing < FCount) {
        std::copy(trailing, FItems.get() + FCount, items.data() + FLeading);
    }
    const auto scratch = std::make_unique_for_overwrite<TKeyedPosition[]>(items.size());
    PrefaultForWriting(scratch.get(), items.size() * sizeof(TKeyedPosition));
    TNameRuns runs(FNames, FSecondKeys, TItems(scratch.get(), items.size()),
                   FOrder == TKeyOrder::NamesDescending);
    const bool keyedByName =
        FOrder == TKeyOrder::NamesAscending || FOrder == TKeyOrder::NamesDescending;
    const std::size_t from = keyedByName ? keyBytes : 0;
    for (const TItems group : {items.first(FLeading), items.subspan(FLeading)}) {
        if (FOrder == TKeyOrder::ValuesThenPositions) {
            if (!std::is_sorted(group.begin(), group.end(),
                                [](const auto& a, const auto& b) { return a.Key < b.Key; })) {
                SortByKey(group, TItems(scratch.get(), group.size()));
            }
        } else if (!runs.InOrder(group, from, keyedByName)) {
            SortByKey(group, TItems(scratch.get(), group.size()));
            runs.OrderRuns(group, from, keyedByName);
        }
    }
    std::vector<std::uint32_t> positions;
    positions.reserve(items.size());
    PrefaultCapacity(positions);
    for (const TKeyedPosition& item : items) {
        positions.push_back(item.Position);
    }
    return positions;
}
