#include "listing/previewpass.h"

#include "rules/rules.h"

namespace {

// The Preview of one selected entry and where it stands.
std::pair<std::string, TPreviewState> SelectedPreview(const TPreparedRules& rules,
                                                      const TListEntry& entry, int ordinal,
                                                      bool isFolder, const TPatternValues* values) {
    if (values == nullptr) {
        return {entry.Name, psWaiting};
    }
    if (!values->Error.empty()) {
        return {entry.Name, psNoNewName};
    }
    TPatternOutcome outcome;
    std::string preview = ComputePreview(rules, entry.Name, ordinal, isFolder, *values, outcome);
    return {std::move(preview), outcome.Conflict.empty() ? psRuled : psNoNewName};
}

} // namespace

TChangedRows UpdatePreviews(TListEntries& entries, const TRuleSet& rules, const TIconCache& icons) {
    return UpdatePreviews(entries, TPreparedRules(rules), icons);
}

TChangedRows UpdatePreviews(TListEntries& entries, const TPreparedRules& rules,
                            const TIconCache& icons) {
    return UpdatePreviews(entries, rules, icons, {});
}

TChangedRows UpdatePreviews(TListEntries& entries, const TPreparedRules& rules,
                            const TIconCache& icons, const TPreviewSources& sources) {
    TChangedRows changed;
    if (rules.Pattern() != nullptr && !rules.Pattern()->IsValid()) {
        return changed;
    }
    static const TPatternValues noValues;
    const bool readsValues = rules.ReadsFileValues() && sources.Values;
    int ordinal = 0;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        TListEntry& entry = entries[row];
        if (entry.Selected) {
            const std::string* byHand = sources.HandEdit ? sources.HandEdit(entry) : nullptr;
            auto [preview, state] =
                byHand != nullptr
                    ? std::pair<std::string, TPreviewState>(*byHand, psByHand)
                    : SelectedPreview(rules, entry, ordinal, icons.IsFolderEntry(entry),
                                      readsValues ? sources.Values(entry) : &noValues);
            ++ordinal;
            if (preview == entry.Preview && state == entry.PreviewState) {
                continue;
            }
            entry.Preview = std::move(preview);
            entry.PreviewState = state;
        } else if (entry.Preview != entry.Name || entry.PreviewState != psRuled) {
            entry.Preview = entry.Name;
            entry.PreviewState = psRuled;
        } else {
            continue;
        }
        changed.First = changed.Any ? changed.First : row;
        changed.Last = row;
        changed.Any = true;
    }
    return changed;
}
