/*
 * Looks up the constant mode tables by plain scans: option name to item index, item index to row,
 * and list to its count and names. One transform table serves both lists, so those lookups pick
 * the list's own index through IndexIn and must pass over rows where it is -1. Option names are
 * derived from the captions at each call, so a changed caption changes the accepted name too.
 */
#include "rules/modetable.h"

#include "rules/ruleset.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

int IndexIn(TTransformList list, const TTransformModeRow& row) {
    return list == TTransformList::Name ? row.NameIndex : row.ExtensionIndex;
}

// The names of the captions given, skipping empty ones, joined by ", ".
template <typename TCaptions>
std::string JoinedNames(const TCaptions& captions) {
    std::string names;
    for (const std::string_view caption : captions) {
        if (!caption.empty()) {
            names += (names.empty() ? "" : ", ") + ModeOptionName(caption);
        }
    }
    return names;
}

} // namespace

std::string ModeOptionName(std::string_view caption) {
    std::string name;
    for (const char c : caption) {
        if (c == ' ') {
            name += '-';
        } else if (c != '[' && c != ']') {
            // The cast matters because tolower is undefined for a negative char.
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return name;
}

int TransformModeNamed(TTransformList list, std::string_view name) {
    for (const TTransformModeRow& row : TransformModes) {
        // Without the caption test, an empty name would match the empty item of the extension
        // list.
        if (IndexIn(list, row) >= 0 && !row.Caption.empty() &&
            ModeOptionName(row.Caption) == name) {
            return IndexIn(list, row);
        }
    }
    return -1;
}

std::string TransformModeNames(TTransformList list) {
    std::vector<std::string_view> captions(TransformModeCount(list));
    for (const TTransformModeRow& row : TransformModes) {
        if (IndexIn(list, row) >= 0) {
            // Placed by item index, not row position: "Find and Replace" is row 15 but item 14 of
            // the name list.
            captions[IndexIn(list, row)] = row.Caption;
        }
    }
    return JoinedNames(captions);
}

int NumberModeNamed(std::string_view name) {
    for (std::size_t index = 0; index < NumberModes.size(); ++index) {
        if (ModeOptionName(NumberModes[index]) == name) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

std::string NumberModeNames() {
    return JoinedNames(NumberModes);
}

// The lists' items run from 0 without gaps, so the highest index gives the count.
int TransformModeCount(TTransformList list) {
    int count = 0;
    for (const TTransformModeRow& row : TransformModes) {
        // A row the list lacks adds -1 + 1 = 0 and leaves the count alone.
        count = std::max(count, IndexIn(list, row) + 1);
    }
    return count;
}

const TTransformModeRow* TransformModeAt(TTransformList list, int index) {
    for (const TTransformModeRow& row : TransformModes) {
        // An index of -1 would otherwise match a row the list lacks.
        if (index >= 0 && IndexIn(list, row) == index) {
            return &row;
        }
    }
    return nullptr;
}

const TBoxRange& TransformCountRangeAt(TTransformList list, int index) {
    const TTransformModeRow* row = TransformModeAt(list, index);
    return (row != nullptr ? *row : TransformModes[tmNoChange]).Count;
}
