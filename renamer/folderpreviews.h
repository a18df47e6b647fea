#pragma once

#include "listing/listentry.h"
#include "listing/previewpass.h"
#include "pattern/applypattern.h"
#include "renamer/followednames.h"
#include "renamer/renamerobserver.h"
#include "renamer/valuesstore.h"
#include "rules/preparedrules.h"
#include "run/renameplan.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Previews of a folder renamer's entries under the rules last kept, which every pass
// applies again as values come and names are edited by hand: a selected entry gets the
// Preview of the rules, of its values under "Pattern" (or waits for them), or its name given
// by hand; every other entry its Name. Each pass tells the observer of the rows it changed.
class TFolderPreviews {
public:
    TFolderPreviews(TListEntries& entries, const std::string& folder, const TListFolders& folders,
                    TValuesStore& values, const TFollowedNames& names);
    TFolderPreviews(const TFolderPreviews&) = delete;
    TFolderPreviews& operator=(const TFolderPreviews&) = delete;

    // Whom the passes tell of the rows they change; nobody when null.
    void SetObserver(TRenamerObserver* observer) { FObserver = observer; }
    // Keeps the rules for the passes from now on.
    void Keep(const TRuleSet& rules);
    const TPreparedRules& Rules() const { return *FPrepared; }

    // One pass over the list; with keys, it reads every entry's keys for the plan into them.
    TChangedRows Pass(TEntryKeys* keys = nullptr);
    // One pass that reads every entry's keys, and under "Pattern" the values kept for what
    // the template needs; the entries that wait for their values get them read (the reading
    // stops when the rules read none).
    TChangedRows PassReading(TEntryKeys& keys);
    // Gives the entries the values read since the last call, with a pass when any came;
    // returns whether the reading ended with every value come, which leaves the plan to make.
    bool TakeRead();
    // How many selected entries wait for their values.
    std::size_t WaitingCount() const;

    // Why the entry of the row gets no new name under "Pattern": the error of reading its
    // file, or the value it lacks ("no artist tag", "no folder that many levels up"); empty
    // when that is not so.
    std::string NoNewNameReason(std::size_t row) const;
    // Where the dates in a "Pattern" Preview came from ("date taken (EXIF)"); none for a
    // row without one.
    std::vector<std::string_view> DateNotes(std::size_t row) const;
    // What the entries' values were read from, by row; empty when the rules read no values.
    std::vector<std::optional<TFileVersion>> ValuesVersions() const;

private:
    std::optional<TPatternOutcome> PatternOutcome(std::size_t row) const;

    TListEntries& FEntries;
    const std::string& FFolder;
    const TListFolders& FFolders;
    TValuesStore& FValues;
    const TFollowedNames& FNames;
    TRenamerObserver* FObserver = nullptr;
    // The rules last kept, and what was prepared of them.
    std::unique_ptr<TRuleSet> FRules;
    std::unique_ptr<TPreparedRules> FPrepared;
};
