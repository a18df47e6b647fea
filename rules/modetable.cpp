#include "rules/modetable.h"

#include "rules/ruleset.h"

#include <algorithm>

namespace {

int IndexIn(TTransformList list, const TTransformModeRow& row) {
    return list == TTransformList::Name ? row.NameIndex : row.ExtensionIndex;
}

} // namespace

// The lists' items run from 0 without gaps, so the highest index gives the count.
int TransformModeCount(TTransformList list) {
    int count = 0;
    for (const TTransformModeRow& row : TransformModes) {
        count = std::max(count, IndexIn(list, row) + 1);
    }
    return count;
}

const TTransformModeRow* TransformModeAt(TTransformList list, int index) {
    for (const TTransformModeRow& row : TransformModes) {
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
