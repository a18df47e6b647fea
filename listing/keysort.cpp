#include "listing/keysort.h"

#include "listing/listorder.h"
#include "listing/prefault.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using TItems = std::span<TKeyedPosition>;

constexpr std::size_t keyBytes = sizeof(std::uint64_t);
constexpr std::size_t byteValues = 256;

// Below this many items a comparison sort takes less time than the radix sort's passes.
constexpr std::size_t radixThreshold = 256;

// How many items ahead the steps by names ask for the names they will read.
constexpr std::size_t nameLookahead = 8;

// A stable radix sort by the keys' bytes, lowest first, into scratch and back. The counts
// of all bytes are taken in one pass; a byte that all keys share orders nothing and is
// skipped, so keys whose values span a small range take few passes.
void RadixSort(TItems items, TItems scratch) {
    std::array<std::array<std::uint32_t, byteValues>, keyBytes> counts{};
    for (const TKeyedPosition& item : items) {
        for (std::size_t digit = 0; digit < keyBytes; ++digit) {
            ++counts[digit][(item.Key >> (8 * digit)) & 0xFF];
        }
    }
    TKeyedPosition* from = items.data();
    TKeyedPosition* to = scratch.data();
    for (std::size_t digit = 0; digit < keyBytes; ++digit) {
        std::array<std::uint32_t, byteValues>& starts = counts[digit];
        const std::size_t shift = 8 * digit;
        if (starts[(from[0].Key >> shift) & 0xFF] == items.size()) {
            continue;
        }
        std::uint32_t start = 0;
        for (std::uint32_t& count : starts) {
            start += std::exchange(count, start);
        }
        for (std::size_t at = 0; at < items.size(); ++at) {
            to[starts[(from[at].Key >> shift) & 0xFF]++] = from[at];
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
    FNames.reserve(count);
    PrefaultCapacity(FNames);
    if (order != TKeyOrder::ValuesThenNames) {
        FSecondKeys.reserve(count);
        PrefaultCapacity(FSecondKeys);
    }
}

void TKeySort::Add(bool leading, std::string_view name, std::uint64_t value) {
    const auto position = static_cast<std::uint32_t>(FNames.size());
    FNames.push_back(name);
    std::uint64_t key = value;
    if (FOrder != TKeyOrder::ValuesThenNames) {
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

std::span<const TKeyedPosition> TKeySort::Sort() {
    const TItems items(FItems.get(), FCount);
    std::reverse(items.begin() + static_cast<std::ptrdiff_t>(FLeading), items.end());
    const auto scratch = std::make_unique_for_overwrite<TKeyedPosition[]>(items.size());
    PrefaultForWriting(scratch.get(), items.size() * sizeof(TKeyedPosition));
    TNameRuns runs(FNames, FSecondKeys, TItems(scratch.get(), items.size()),
                   FOrder == TKeyOrder::NamesDescending);
    const std::size_t from = FOrder == TKeyOrder::ValuesThenNames ? 0 : keyBytes;
    const bool keyedByName = FOrder != TKeyOrder::ValuesThenNames;
    for (const TItems group : {items.first(FLeading), items.subspan(FLeading)}) {
        if (!runs.InOrder(group, from, keyedByName)) {
            SortByKey(group, TItems(scratch.get(), group.size()));
            runs.OrderRuns(group, from, keyedByName);
        }
    }
    return items;
}
