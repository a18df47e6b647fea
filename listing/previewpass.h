#pragma once

#include "listing/iconcache.h"
#include "listing/listentry.h"
#include "rules/preparedrules.h"
#include "rules/ruleset.h"

#include <cstddef>

// The rows whose Preview a pass rewrote, as one range; empty when none changed.
struct TChangedRows {
    std::size_t First = 0;
    std::size_t Last = 0;
    bool Any = false;
};

// One pass over the list in its current order: every selected entry gets the preview the
// rules give it, numbered 0, 1, 2, ... among the selected entries only; every other entry
// gets its Name back. A Preview is written only where it changes.
TChangedRows UpdatePreviews(TListEntries& entries, const TRuleSet& rules, const TIconCache& icons);

// The same with rules that the caller prepared, for example to check their patterns first.
TChangedRows UpdatePreviews(TListEntries& entries, const TPreparedRules& rules,
                            const TIconCache& icons);
