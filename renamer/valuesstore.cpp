#include "renamer/valuesstore.h"

#include "rules/rules.h"

#include <thread>
#include <utility>

const TPatternValues* TValuesStore::ValuesOf(const TListEntry& entry) const {
    const auto found = FValues.find(entry.Name);
    return found == FValues.end() ? nullptr : &found->second;
}

std::optional<TPatternOutcome> TValuesStore::OutcomeOf(const TListEntry& entry,
                                                       const TPatternTemplate& pattern,
                                                       TParentNames parents) const {
    static const TPatternValues noValues;
    const TPatternValues* values = pattern.Needs().ReadsFiles() ? ValuesOf(entry) : &noValues;
    if (values == nullptr) {
        return std::nullopt;
    }
    const TFileNameParts parts = SplitFileName(std::string(entry.Name));
    std::string name;
    return ApplyPattern(pattern, parts.NamePart, parts.ExtensionPart, *values, parents, name);
}

void TValuesStore::KeepFor(const TPatternNeeds& needs) {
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
    for (const TListEntry& entry : entries) {
        if (entry.Selected && entry.PreviewState == psWaiting) {
            names.emplace_back(entry.Name);
            covered = covered && FReading->Covers(entry.Name);
        }
    }
    if (covered && !names.empty()) {
        return;
    }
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
