#pragma once

#include "base/texthash.h"
#include "listing/listentry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// A name before and after a rename.
using TNameChange = std::pair<std::string, std::string>;

// The names a folder renamer keeps by entry name across passes and runs: the names given to
// list the folder by (a refill by given names), and the new names given by hand. Both follow
// their entries through renames: a given name takes its entry's new name, and a name given
// by hand goes once a run has given it to its entry.
class TFollowedNames {
public:
    // The names given; empty after a refill by masks.
    const std::unordered_set<std::string>& Given() const { return FGiven; }
    bool AnyGiven() const { return !FGiven.empty(); }
    void SetGiven(const std::vector<std::string>& names) { FGiven = {names.begin(), names.end()}; }
    void ClearGiven() { FGiven.clear(); }
    // The names given become those of the entries listed for them: a name the folder did
    // not hold is no longer given.
    void KeepListedAsGiven(const TListEntries& entries);
    // The given names that a run renamed, or Undo gave back, stay given under their new
    // names. The old names all go before the new ones come, as the names of a cycle swap.
    void FollowGiven(const std::vector<TNameChange>& changes);

    // The name given by hand to the entry of the name; null for none.
    const std::string* HandEditOf(std::string_view name) const;
    std::size_t HandEditCount() const { return FHandEdits.size(); }
    // Gives the entry of the name a new name by hand, in place of any before.
    void EditByHand(std::string_view name, std::string newName);
    // The entry of the name was renamed: it carries its name given by hand now.
    void DropHandEdit(std::string_view name) { FHandEdits.erase(std::string(name)); }
    // Drops every name given by hand; returns how many there were.
    std::size_t ClearHandEdits();

private:
    std::unordered_set<std::string> FGiven;
    // The names given by hand, by the entries' names.
    TTextMap<std::string> FHandEdits;
};
