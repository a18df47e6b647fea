#pragma once

#include "listing/iconcache.h"
#include "listing/listentry.h"
#include "listing/listlocale.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The directory scan: the only producer of list entries. A folder that does not exist or
// cannot be read adds nothing and reports nothing.

// What a scan reads of each entry.
enum class TScanDetail {
    // Everything the list shows: name, kind (folder or file), Size and Modified.
    Full,
    // The name and the kind only, for a caller that neither shows nor orders by Size and
    // Modified: their texts stay empty, and the kind comes from the folder's own listing,
    // without reading each entry's attributes where the file system gives it there.
    NamesAndKinds,
};

// The names a scan read in the folder and left out of the list, as they match none of the
// masks. A rename run changes only listed names, so these stay true after it, while the
// list itself holds the names of the listed entries as they are now.
struct TUnlistedNames {
    // In byte order.
    std::vector<std::string> Names;

    bool Contains(std::string_view name) const;
};

// Replaces the entries by one for every entry of the folder matching each mask of the
// masks text, mask after mask: a name matching two masks is listed twice. Each mask's
// entries come in name order (CompareNames), folders first, as a list sorted by name shows
// them. With unlisted, also gives the names that no mask matched.
void FillFileList(TListEntries& entries, const std::string& folder, std::string_view masksText,
                  const TListLocale& locale, TIconCache& icons,
                  TScanDetail detail = TScanDetail::Full, TUnlistedNames* unlisted = nullptr);

// Replaces the entries by one for every entry of the folder that has one of the names, as a
// scan by masks would list it; a name the folder does not hold (any more) is left out, and
// neither wildcards nor separators in a name mean anything. With unlisted, also gives every
// other name of the folder.
void FillGivenFileList(TListEntries& entries, const std::string& folder,
                       const std::unordered_set<std::string>& names, const TListLocale& locale,
                       TIconCache& icons, TScanDetail detail = TScanDetail::Full,
                       TUnlistedNames* unlisted = nullptr);

// Appends an entry for every name in the folder that matches the mask, except "." and "..".
// Each entry is unselected with its Preview equal to its Name; a symbolic link is listed
// by its own attributes, never followed. The Modified text is the last-write time in local
// time cut down to the even second. With unmatched, also appends the names the mask does
// not match.
void AddMatchingFiles(TListEntries& entries, const std::string& folder, std::string_view mask,
                      const TListLocale& locale, TIconCache& icons,
                      TScanDetail detail = TScanDetail::Full,
                      std::vector<std::string>* unmatched = nullptr);
