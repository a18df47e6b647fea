/*
 * Holds pattern values by entry path and runs at most one TValueReading to fill them. KeepFor has
 * to come before ReadWaiting, because a new reading is started with the FNeeds it sets. TakeRead
 * then moves what has arrived into FValues, from which ValuesOf and OutcomeOf answer.
 */
#include "renamer/valuesstore.h"

#include "rules/rules.h"

#include <thread>
#include <utility>

namespace {

// One static object for all stores of a single folder, since FFolders is a reference and needs
// something that outlives the store.
const TListFolders& OneFolder() {
    static const TListFolders folders;
    return folders;
}

} // namespace

TValuesStore::TValuesStore() : FFolders(OneFolder()) {}

// The pointer leads into FValues and is good until Forget or Drop removes the value.
const TPatternValues* TValuesStore::ValuesOf(const TListEntry& entry) const {
    thread_local std::string path;
    const auto found = FValues.find(FFolders.EntryPath(entry, path));
    return found == FValues.end() ? nullptr : &found->second;
}

void TValuesStore::Forget(const TListEntry& entry) {
    std::string path;
    FValues.erase(std::string(FFolders.EntryPath(entry, path)));
}

std::optional<TPatternOutcome> TValuesStore::OutcomeOf(const TListEntry& entry,
                                                       const TPatternTemplate& pattern,
                                                       TParentNames parents) const {
    static const TPatternValues noValues;
    // A template that reads no files works from empty values, so it has an outcome without any
    // reading.
    const TPatternValues* values = pattern.Needs().ReadsFiles() ? ValuesOf(entry) : &noValues;
    if (values == nullptr) {
        return std::nullopt;
    }
    const TFileNameParts parts = SplitFileName(std::string(entry.Name));
    std::string name;
    return ApplyPattern(pattern, parts.NamePart, parts.ExtensionPart, *values, parents, name);
}

void TValuesStore::KeepFor(const TPatternNeeds& needs) {
    // When FNeeds covers the new needs it stays as wide as it was, so going back to the earlier
    // template finds its values still there. Otherwise Drop comes first, and nothing read for the
    // old needs is taken below.
    if (!FNeeds.Covers(needs)) {
        Drop();
        FNeeds = needs;
    }
    if (FReading != nullptr) {
        Keep(FReading->Take());
    }
}

void TValuesStore::ReadWaiting(const TListEntries& entries, const std::string& folder) {
    std::vector<std::string> names;
    bool covered = FReading != nullptr;
    std::string path;
    for (const TListEntry& entry : entries) {
        if (entry.Selected && entry.PreviewState == psWaiting) {
            names.emplace_back(FFolders.EntryPath(entry, path));
            covered = covered && FReading->Covers(names.back());
        }
    }
    if (covered && !names.empty()) {
        return;
    }
    // Ends the old reading before a new one starts; this waits for the file each worker is on.
    FReading.reset();
    if (!names.empty()) {
        FReading = std::make_unique<TValueReading>(FMediaCache, folder, FNeeds, std::move(names),
                                                   std::thread::hardware_concurrency());
    }
}

TValuesStore::TTaken TValuesStore::TakeRead() {
    if (FReading == nullptr) {
        return {};
    }
    // Asked before taking: what finishes in between is taken by the next look.
    const bool ended = FReading->Done();
    std::vector<TReadBatch> read = FReading->Take();
    if (ended) {
        FReading.reset();
    }
    // Asked before the batches are moved away into Keep.
    const bool any = !read.empty();
    Keep(std::move(read));
    return {.Any = any, .Ended = ended};
}

void TValuesStore::Wait() {
    if (FReading != nullptr) {
        FReading->Wait();
    }
}

TReadingProgress TValuesStore::Progress() const {
    if (FReading == nullptr) {
        return {};
    }
    return {.Finished = FReading->Finished(), .Total = FReading->Total()};
}

void TValuesStore::Drop() {
    FReading.reset();
    FValues.clear();
}

void TValuesStore::Keep(std::vector<TReadBatch> read) {
    for (TReadBatch& batch : read) {
        for (TReadValues& values : batch) {
            FValues.insert_or_assign(std::move(values.Name), std::move(values.Values));
        }
    }
}
