#pragma once

#include "listing/entrydetails.h"
#include "listing/listentry.h"
#include "listing/listlocale.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The directory scan: the only producer of list entries. A folder that does not exist or
// cannot be read adds nothing and reports nothing.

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
                  const TListLocale& locale, TScanDetail detail = TScanDetail::Full,
                  TUnlistedNames* unlisted = nullptr);

// Replaces the entries by one for every entry of the folder that has one of the names, as a
// scan by masks would list it; a name the folder does not hold (any more) is left out, and
// neither wildcards nor separators in a name mean anything. With unlisted, also gives every
// other name of the folder.
void FillGivenFileList(TListEntries& entries, const std::string& folder,
                       const std::unordered_set<std::string>& names, const TListLocale& locale,
                       TScanDetail detail = TScanDetail::Full, TUnlistedNames* unlisted = nullptr);

// Which entries of a folder a scan lists: those whose names match the masks, mask after
// mask, or, when names are given, those of the names given.
struct TListSource {
    std::string Folder;
    std::string Masks;
    // The names given, when not null.
    const std::unordered_set<std::string>* Names = nullptr;
    // When not -1, the folder is read through this open descriptor (which stays the
    // caller's), and Folder is not looked up.
    int Descriptor = -1;
    // Whether names beginning with "." are listed; when not, they are left out whatever the
    // masks say.
    bool Hidden = true;
};

// A folder's entries listed in the order a scan gives them, before their details are read:
// each is unselected with its Preview equal to its Name, and a file carries the inode number
// the listing gave. Types holds by row the kind the listing gave (d_type).
struct TNamedEntries {
    TListEntries Entries;
    std::vector<unsigned char> Types;
    // Whether the entries are in the order of a list sorted by name, folders first: listed in
    // one search, with every entry's kind given by the listing.
    bool ByName = true;
    // Whether the folder, or its listing, could not be read: the entries are those read
    // before.
    bool Unreadable = false;
};

// Told of each name the folder's listing holds that the scan lists, with the type the
// listing gives (d_type), in the listing's own order as it is read; false stops the scan,
// which then lists what it has so far.
using TNameSeen = std::function<bool(std::string_view name, unsigned char type)>;

// The first step of a scan: the entries of the source, listed as FillFileList lists them,
// without their details. With unlisted, also gives the names left out. With folders, also
// gives in the listing's order every name that may be a sub-folder's, listed or not: those
// the listing gives as folders or gives no type for, hidden ones only when the source lists
// them.
TNamedEntries ListNamedEntries(const TListSource& source, TUnlistedNames* unlisted,
                               const TNameSeen& seen = {},
                               std::vector<std::string>* folders = nullptr);

// The second step: gives the entries their details as the reader reads them, leaving out
// those gone since they were listed; the types, of no use after it, are cleared.
void ReadNamedDetails(TNamedEntries& named, TDetailReader& reader);
