#pragma once

#include "listing/listentry.h"
#include "listing/listfolders.h"
#include "pattern/patternvalues.h"
#include "rules/preparedrules.h"
#include "rules/ruleset.h"

#include <cstddef>
#include <functional>

// The rows whose Preview a pass rewrote, as one range; empty when none changed.
struct TChangedRows {
    std::size_t First = 0;
    std::size_t Last = 0;
    bool Any = false;
};

// What a pass knows of the entries beyond the rules: the values of an entry's file that a
// "Pattern" template reads (null while they are still being read), and the new name the
// user gave an entry by hand (null for none). Either may be empty: no values are read, no
// name is given by hand.
struct TPreviewSources {
    std::function<const TPatternValues*(const TListEntry& entry)> Values;
    std::function<const std::string*(const TListEntry& entry)> HandEdit;
    // Told of every entry once the pass is done with it, changed or not, while its texts are
    // still in cache; by the thread that handled the entry, so it may be called from several
    // threads at once (null for none).
    std::function<void(std::size_t row, const TListEntry& entry)> Previewed;
    // The folders of the list and the chosen folder's absolute path, which give a template's
    // {parent} fields their names and the Number rule its count per folder (null: one
    // folder, whose parents none of the fields find).
    const TListFolders* Folders = nullptr;
    std::string_view ChosenFolder;
};

// One pass over the list in its current order: every selected entry gets the preview the
// rules give it, numbered 0, 1, 2, ... among the selected entries only (or, when the rules
// number per folder, among the selected entries of its folder); every other entry gets its
// Name back. A Preview is written only where it changes. A "Pattern" template that
// does not parse changes no Preview.
TChangedRows UpdatePreviews(TListEntries& entries, const TRuleSet& rules);

// The same with rules that the caller prepared, for example to check their patterns first.
// A template that reads files finds no value in any of them.
TChangedRows UpdatePreviews(TListEntries& entries, const TPreparedRules& rules);

// The same with what the sources know. A selected entry with a name given by hand gets it
// (psByHand). An entry still waiting for the values of its file keeps its Name as Preview
// (psWaiting). Either keeps its number: a selected entry counts in the numbering whatever
// its Preview. An entry whose values lack a field, or hold the reader's error, gets no new
// name (psNoNewName). The sources may be called from several threads at once: a long list
// is split among threads.
TChangedRows UpdatePreviews(TListEntries& entries, const TPreparedRules& rules,
                            const TPreviewSources& sources);
