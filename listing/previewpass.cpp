#include "listing/previewpass.h"

#include "base/slicedwork.h"
#include "rules/rules.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// How many entries the threads of a pass take at a time.
constexpr std::size_t entriesPerSlice = 16384;
// How many entries ahead the pass asks for the texts of an entry: the names of a sorted
// list lie scattered in memory, and each would otherwise be waited for in turn.
constexpr std::size_t prefetchDistance = 8;

// One pass over a slice of the list, whose first selected entry gets the number ordinal.
// Each new Preview is built in one buffer and copied into the entry's own, so that a pass
// allocates only for a Preview that outgrows what its entry held before.
class TSlicePass {
public:
    TSlicePass(TListEntries& entries, const TPreparedRules& rules, const TPreviewSources& sources,
               const std::vector<int>& rowOrdinals)
        : FEntries(entries), FRules(rules), FSources(sources), FRowOrdinals(rowOrdinals),
          FReadsValues(rules.ReadsFileValues() && sources.Values),
          FReadsParents(rules.Pattern() != nullptr && rules.Pattern()->Needs().ParentNames) {}

    TChangedRows Run(const TSlice& slice, int ordinal) {
        TChangedRows changed;
        for (std::size_t row = slice.Begin; row < slice.End; ++row) {
            PrefetchAhead(row, slice.End);
            TListEntry& entry = FEntries[row];
            if (!FRowOrdinals.empty()) {
                ordinal = FRowOrdinals[row];
            }
            const bool updated = Update(entry, ordinal);
            if (FSources.Previewed) {
                FSources.Previewed(row, entry);
            }
            if (!updated) {
                continue;
            }
            changed.First = changed.Any ? changed.First : row;
            changed.Last = row;
            changed.Any = true;
        }
        return changed;
    }

private:
    // Gives the entry its Preview and state; whether either changed. A selected entry
    // counts in the numbering.
    bool Update(TListEntry& entry, int& ordinal) {
        if (!entry.Selected) {
            return Assign(entry, entry.Name, psRuled);
        }
        const std::string* byHand = FSources.HandEdit ? FSources.HandEdit(entry) : nullptr;
        if (byHand != nullptr) {
            ++ordinal;
            return Assign(entry, *byHand, psByHand);
        }
        static const TPatternValues noValues;
        const TPatternValues* values = FReadsValues ? FSources.Values(entry) : &noValues;
        const int number = ordinal++;
        if (values == nullptr) {
            return Assign(entry, entry.Name, psWaiting);
        }
        if (!values->Error.empty()) {
            return Assign(entry, entry.Name, psNoNewName);
        }
        TPatternOutcome outcome;
        ComputePreviewInto(FRules, entry.Name, number, IsFolder(entry), *values, ParentsOf(entry),
                           outcome, FPreview);
        return Assign(entry, FPreview, outcome.Conflict.empty() ? psRuled : psNoNewName);
    }

    static bool Assign(TListEntry& entry, std::string_view preview, TPreviewState state) {
        if (entry.Preview == preview && entry.PreviewState == state) {
            return false;
        }
        SetText(entry.Preview, preview);
        entry.PreviewState = state;
        return true;
    }

    // The names above the entry, found again only when its folder is not the last entry's.
    TParentNames ParentsOf(const TListEntry& entry) {
        if (!FReadsParents) {
            return {};
        }
        if (!FParentsRead || entry.Folder != FParentsFolder) {
            static const TListFolders oneFolder;
            const TListFolders& folders =
                FSources.Folders != nullptr ? *FSources.Folders : oneFolder;
            folders.ParentNames(entry.Folder, FSources.ChosenFolder, FParents);
            FParentsFolder = entry.Folder;
            FParentsRead = true;
        }
        return FParents;
    }

    void PrefetchAhead(std::size_t row, std::size_t end) const {
        if (row + prefetchDistance < end) {
            const TListEntry& ahead = FEntries[row + prefetchDistance];
            __builtin_prefetch(ahead.Name.data());
            __builtin_prefetch(ahead.Preview.data(), 1);
        }
    }

    TListEntries& FEntries;
    const TPreparedRules& FRules;
    const TPreviewSources& FSources;
    // The number of each row's entry when the rules number per folder; empty otherwise.
    const std::vector<int>& FRowOrdinals;
    const bool FReadsValues;
    const bool FReadsParents;
    std::string FPreview;
    std::vector<std::string_view> FParents;
    std::uint32_t FParentsFolder = 0;
    bool FParentsRead = false;
};

// The number that the first selected entry of each slice gets: the count of the selected
// entries in the slices before it.
std::vector<int> FirstOrdinals(const TListEntries& entries, std::size_t sliceCount) {
    std::vector<int> counts(sliceCount, 0);
    ForEachSlice(entries.size(), sliceCount, [&](const TSlice& slice) {
        counts[slice.Index] = static_cast<int>(
            std::count_if(entries.begin() + static_cast<std::ptrdiff_t>(slice.Begin),
                          entries.begin() + static_cast<std::ptrdiff_t>(slice.End),
                          [](const TListEntry& entry) { return entry.Selected; }));
    });
    std::exclusive_scan(counts.begin(), counts.end(), counts.begin(), 0);
    return counts;
}

// The number of each row's entry counted among the selected entries of its folder, when the
// rules number per folder in a list of several folders; empty otherwise.
std::vector<int> OrdinalsPerFolder(const TListEntries& entries, const TRuleSet& rules,
                                   const TListFolders* folders) {
    std::vector<int> ordinals;
    if (!NumbersEntries(rules) || !rules.NumberPerFolder || folders == nullptr ||
        !folders->IsTree()) {
        return ordinals;
    }
    std::vector<int> counts(folders->Size(), 0);
    ordinals.reserve(entries.size());
    for (const TListEntry& entry : entries) {
        int& count = counts[entry.Folder];
        ordinals.push_back(count);
        count += entry.Selected ? 1 : 0;
    }
    return ordinals;
}

// Tells the sources of every entry when a pass leaves them all as they are.
void TellUnchanged(const TListEntries& entries, const TPreviewSources& sources) {
    if (sources.Previewed) {
        for (std::size_t row = 0; row < entries.size(); ++row) {
            sources.Previewed(row, entries[row]);
        }
    }
}

TChangedRows Join(const TChangedRows& before, const TChangedRows& after) {
    if (!before.Any || !after.Any) {
        return before.Any ? before : after;
    }
    return {.First = before.First, .Last = after.Last, .Any = true};
}

} // namespace

TChangedRows UpdatePreviews(TListEntries& entries, const TRuleSet& rules) {
    return UpdatePreviews(entries, TPreparedRules(rules));
}

TChangedRows UpdatePreviews(TListEntries& entries, const TPreparedRules& rules) {
    return UpdatePreviews(entries, rules, {});
}

// A long list is split into slices that threads handle side by side. A slice numbers its
// selected entries on from the count of those in the slices before it, so that the
// Previews are the same as one pass in list order gives. Prepared rules serve one thread:
// each further thread prepares its own.
TChangedRows UpdatePreviews(TListEntries& entries, const TPreparedRules& rules,
                            const TPreviewSources& sources) {
    if (rules.Pattern() != nullptr && !rules.Pattern()->IsValid()) {
        TellUnchanged(entries, sources);
        return {};
    }
    const std::size_t sliceCount = SliceCount(entries.size(), entriesPerSlice);
    // Without a number rule the numbers are not read, and need no count.
    const std::vector<int> firstOrdinals = NumbersEntries(rules.Rules())
                                               ? FirstOrdinals(entries, sliceCount)
                                               : std::vector<int>(sliceCount, 0);
    const std::vector<int> rowOrdinals = OrdinalsPerFolder(entries, rules.Rules(), sources.Folders);
    std::vector<std::unique_ptr<TPreparedRules>> workerRules(WorkerCount(sliceCount));
    std::vector<TChangedRows> changed(sliceCount);
    ForEachSlice(entries.size(), sliceCount, [&](const TSlice& slice) {
        std::unique_ptr<TPreparedRules>& own = workerRules[slice.Worker];
        if (slice.Worker != 0 && own == nullptr) {
            own = std::make_unique<TPreparedRules>(rules.Rules());
        }
        changed[slice.Index] =
            TSlicePass(entries, slice.Worker == 0 ? rules : *own, sources, rowOrdinals)
                .Run(slice, firstOrdinals[slice.Index]);
    });
    return std::accumulate(changed.begin(), changed.end(), TChangedRows{}, Join);
}
