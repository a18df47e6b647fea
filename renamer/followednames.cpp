/*
 * Given names are swapped for new ones in batches, while names given by hand are looked up by the
 * entry's current name.
 */
#include "renamer/followednames.h"

void TFollowedNames::KeepListedAsGiven(const TListEntries& entries) {
    FGiven.clear();
    for (const TListEntry& entry : entries) {
        FGiven.emplace(entry.Name);
    }
}

void TFollowedNames::FollowGiven(const std::vector<TNameChange>& changes) {
    std::vector<const std::string*> given;
    for (const TNameChange& change : changes) {
        if (FGiven.erase(change.first) != 0) {
            // Inserted here at once, changes a to b and b to a with both given would leave only a.
            given.push_back(&change.second);
        }
    }
    for (const std::string* newName : given) {
        FGiven.insert(*newName);
    }
}

const std::string* TFollowedNames::HandEditOf(std::string_view name) const {
    const auto found = FHandEdits.find(name);
    // The pointer leads into the map, so it dangles once that edit is dropped or cleared.
    return found == FHandEdits.end() ? nullptr : &found->second;
}

void TFollowedNames::EditByHand(std::string_view name, std::string newName) {
    FHandEdits.insert_or_assign(std::string(name), std::move(newName));
}

std::size_t TFollowedNames::ClearHandEdits() {
    const std::size_t cleared = FHandEdits.size();
    FHandEdits.clear();
    return cleared;
}
