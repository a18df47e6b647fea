#pragma once

#include "listing/listentry.h"

#include <array>
#include <cstdint>
#include <string_view>

// The order of the file list: folders first, then by one column in either direction. The
// sort key is the column's position counted from 1 with the direction as its sign: 1 or -1
// Name, 3 or -3 Size, 4 or -4 Modified, positive ascending. The Preview column (2) is
// never a key.

// What one sort needs besides the entries, fixed for the whole sort.
struct TListOrder {
    int Key = 1;
};

// The names compared byte by byte as unsigned values with only a to z mapped onto A to Z;
// a text that begins the other is the smaller. Gives the first difference, or 0.
int CompareNames(std::string_view a, std::string_view b);

// Eight bytes of a name from `from` on as one number, such that comparing two names'
// numbers compares those bytes as CompareNames does: A to Z raised, the first byte the
// highest, zeros after the end of the name (which holds no zero byte, so the shorter name
// comes first, as there). Names whose numbers differ compare as their numbers.
std::uint64_t NameOrderBytes(std::string_view name, std::size_t from);

// Negative when a belongs before b, positive when after, 0 when equal for the order.
// Sizes compare at single precision and dates as their texts read back; ties under the
// Size and Modified keys fall back to the names, ascending in both directions.
int lvFilesCompare(const TListEntry& a, const TListEntry& b, const TListOrder& order);

// The value an entry of the size and date is sorted by under the Size or Modified key, as
// an unsigned number in the same order, reversed for a descending key: sizes compare at
// single precision, whose bits order as a size does, as a size is never negative; a date's
// sign bit is flipped.
std::uint64_t KeyValue(std::uint64_t size, TLocalSeconds modified, int key);

// Sorts the whole list by lvFilesCompare, keeping entries that compare equal in their order.
void AlphaSort(TListEntries& entries, const TListOrder& order);

using THeaderCaptions = std::array<std::string_view, 4>;

// The four column headers for a sort key: the sort column's caption carries " +" or " -".
// Each caption is marked for translation in the context "Columns".
THeaderCaptions HeaderCaptions(int key);

// The outcome of a click on a column header.
struct TColumnClick {
    // False for the Preview column: nothing changes and nothing is to be done.
    bool Changed = false;
    int Key = 1;
    THeaderCaptions Captions{};
    // The list is renumbered in its new order when a number mode is active.
    bool RequestPreview = false;
};

// A click on the column at the position counted from 0 (0 Name, 1 Preview, 2 Size,
// 3 Modified): the sort column reverses its direction, another column becomes the key in
// ascending order. The caller sorts the list when Changed and schedules a preview pass
// when RequestPreview.
TColumnClick ClickColumn(int key, int column, bool numberModeActive);
