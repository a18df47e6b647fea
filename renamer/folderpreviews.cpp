/*
 * Gives the listed entries the names the kept rules lead to, and explains the result afterwards.
 * Keep copies and prepares a rule set; Pass hands it to UpdatePreviews together with the values
 * read from files and the names given by hand. PassReading and TakeRead build on Pass: the first
 * has missing values read, the second takes what was read and passes again. Entries, folder,
 * values and names are references to their owner's objects, which must outlive this one.
 */
#include "renamer/folderpreviews.h"

#include <algorithm>

TFolderPreviews::TFolderPreviews(TListEntries& entries, const std::string& folder,
                                 const TListFolders& folders, TValuesStore& values,
                                 const TFollowedNames& names)
    : FEntries(entries), FFolder(folder), FFolders(folders), FValues(values), FNames(names) {
    Keep({});
}

void TFolderPreviews::Keep(const TRuleSet& rules) {
    // What was prepared from the old rules goes before those rules do. The new copy is made before
    // the old set is freed, so the argument may be the set already kept.
    FPrepared.reset();
    FRules = std::make_unique<TRuleSet>(rules);
    FPrepared = std::make_unique<TPreparedRules>(*FRules);
}

TChangedRows TFolderPreviews::Pass(TEntryKeys* keys) {
    TPreviewSources sources;
    sources.Folders = &FFolders;
    sources.ChosenFolder = FFolder;
    if (keys != nullptr) {
        sources.Previewed = [keys](std::size_t row, const TListEntry& entry) {
            keys->Read(row, entry);
        };
    }
    if (FPrepared->ReadsFileValues()) {
        sources.Values = [this](const TListEntry& entry) { return FValues.ValuesOf(entry); };
    }
    // Without hand edits the source stays unset, which spares building a path for each entry.
    if (FNames.HandEditCount() > 0) {
        sources.HandEdit = [this](const TListEntry& entry) {
            thread_local std::string path;
            return FNames.HandEditOf(FFolders.EntryPath(entry, path));
        };
    }
    const TChangedRows changed = UpdatePreviews(FEntries, *FPrepared, sources);
    if (changed.Any && FObserver != nullptr) {
        FObserver->PreviewsChanged(changed);
    }
    return changed;
}

TChangedRows TFolderPreviews::PassReading(TEntryKeys& keys) {
    if (!FPrepared->ReadsFileValues()) {
        FValues.StopReading();
        return Pass(&keys);
    }
    // The store is set to the template's needs before the pass asks it for values; the reading
    // follows the pass, which finds out who waits.
    FValues.KeepFor(FPrepared->Pattern()->Needs());
    const TChangedRows changed = Pass(&keys);
    FValues.ReadWaiting(FEntries, FFolder);
    return changed;
}

bool TFolderPreviews::TakeRead() {
    const TValuesStore::TTaken taken = FValues.TakeRead();
    if (taken.Any) {
        Pass();
    }
    if (!taken.Ended) {
        return false;
    }
    // The selection may have grown while the values were read.
    FValues.ReadWaiting(FEntries, FFolder);
    // If ReadWaiting found more to read, this gives false and the caller does not plan yet.
    return !FValues.Reading();
}

std::size_t TFolderPreviews::WaitingCount() const {
    return static_cast<std::size_t>(
        std::count_if(FEntries.begin(), FEntries.end(), [](const TListEntry& entry) {
            return entry.Selected && entry.PreviewState == psWaiting;
        }));
}

std::string TFolderPreviews::NoNewNameReason(std::size_t row) const {
    if (row >= FEntries.size() || FEntries[row].PreviewState != psNoNewName) {
        return {};
    }
    const TPatternValues* values = FValues.ValuesOf(FEntries[row]);
    // A failed reading outranks a lacking value.
    if (values != nullptr && !values->Error.empty()) {
        return values->Error;
    }
    const std::optional<TPatternOutcome> outcome = PatternOutcome(row);
    return outcome ? std::string(outcome->Conflict) : std::string();
}

std::vector<std::string_view> TFolderPreviews::DateNotes(std::size_t row) const {
    const std::optional<TPatternOutcome> outcome = PatternOutcome(row);
    return outcome && outcome->Conflict.empty() ? DateSourceNotes(outcome->Sources)
                                                : std::vector<std::string_view>();
}

std::vector<std::optional<TFileVersion>> TFolderPreviews::ValuesVersions() const {
    std::vector<std::optional<TFileVersion>> versions;
    if (FPrepared->ReadsFileValues()) {
        versions.reserve(FEntries.size());
        for (const TListEntry& entry : FEntries) {
            const TPatternValues* values = FValues.ValuesOf(entry);
            // An entry without values still gets a place, so that the index stays the row.
            versions.push_back(values != nullptr ? values->ReadFrom : std::nullopt);
        }
    }
    return versions;
}

// What the template of the last pass gives a selected entry whose values have come.
std::optional<TPatternOutcome> TFolderPreviews::PatternOutcome(std::size_t row) const {
    const TPatternTemplate* pattern = FPrepared->Pattern();
    // A name given by hand does not come from the template, so it has no outcome here. The row is
    // checked before it is used as an index.
    if (pattern == nullptr || !pattern->IsValid() ||
        !(pattern->Needs().ReadsFiles() || pattern->Needs().ParentNames) ||
        row >= FEntries.size() || FEntries[row].PreviewState == psByHand ||
        !FEntries[row].Selected) {
        return std::nullopt;
    }
    std::vector<std::string_view> parents;
    FFolders.ParentNames(FEntries[row].Folder, FFolder, parents);
    return FValues.OutcomeOf(FEntries[row], *pattern, parents);
}
