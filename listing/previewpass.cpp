#include "listing/previewpass.h"

#include "rules/rules.h"

TChangedRows UpdatePreviews(TListEntries& entries, const TRuleSet& rules, const TIconCache& icons) {
    return UpdatePreviews(entries, TPreparedRules(rules), icons);
}

TChangedRows UpdatePreviews(TListEntries& entries, const TPreparedRules& rules,
                            const TIconCache& icons) {
    TChangedRows changed;
    int ordinal = 0;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        TListEntry& entry = entries[row];
        if (entry.Selected) {
            std::string preview =
                ComputePreview(rules, entry.Name, ordinal++, icons.IsFolderEntry(entry));
            if (preview == entry.Preview) {
                continue;
            }
            entry.Preview = std::move(preview);
        } else if (entry.Preview != entry.Name) {
            entry.Preview = entry.Name;
        } else {
            continue;
        }
        changed.First = changed.Any ? changed.First : row;
        changed.Last = row;
        changed.Any = true;
    }
    return changed;
}
