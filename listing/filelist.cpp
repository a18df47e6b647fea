#include "listing/filelist.h"

#include "base/prefault.h"
#include "files/directorystream.h"
#include "listing/keysort.h"
#include "listing/masks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// What the listing (readdir) tells of an entry: where its name is among the names read,
// its type (d_type) and its inode number.
struct TListed {
    std::uint64_t Inode;
    std::uint32_t NameOffset;
    // A listing's name fits in dirent::d_name with its ending NUL.
    std::uint8_t NameSize;
    unsigned char Type;

    // Whether the inode is that of a file; a folder may be a mount point, whose listing
    // gives the inode the mount hides.
    bool IsFile() const { return Type != DT_UNKNOWN && Type != DT_DIR; }
};
static_assert(sizeof(dirent::d_name) <= std::numeric_limits<std::uint8_t>::max() + 1);

// The names a search matched with what the listing tells of them, read before any entry
// is made so that the list grows once, and once sorted their order by name.
struct TMatches {
    std::string Names; // each ended by a NUL
    std::vector<TListed> Listed;
    std::vector<std::uint32_t> ByName;

    const char* Name(const TListed& listed) const { return Names.data() + listed.NameOffset; }
};

// Finds the order of the matches in a list sorted by name, folders first as far as the
// listing tells them, so that the entries are made, and their names stored, in the order
// such a list shows them: the sort then finds them in place, and the passes over the list
// read the names one after the other rather than all over memory.
void SortByName(TMatches& matches) {
    TKeySort sort(matches.Listed.size(), TKeyOrder::NamesAscending);
    for (const TListed& item : matches.Listed) {
        sort.Add(item.Type == DT_DIR, {matches.Name(item), item.NameSize});
    }
    // Names equal but for letter case keep the order the listing gave them.
    matches.ByName = sort.Sort();
}

// What one search of a folder's listing gives besides the names it matches.
struct TSearchOutput {
    // When not null, gets the names the matcher turns down.
    std::vector<std::string>* Unmatched = nullptr;
    // When not null, gets the names that may be sub-folders' (ListNamedEntries).
    std::vector<std::string>* Folders = nullptr;
    // Whether names beginning with "." go to Folders.
    bool Hidden = true;
    // Set when the listing could not be read to its end.
    bool Failed = false;
};

bool MayBeFolder(const dirent& found) {
    return found.d_type == DT_DIR || found.d_type == DT_UNKNOWN;
}

bool IsHidden(const char* name) {
    return name[0] == '.';
}

// A seen that returns false ends the reading there.
template <typename TMatcher>
TMatches ReadMatches(DIR* dir, const TMatcher& matcher, TSearchOutput& output,
                     const TNameSeen& seen) {
    TMatches matches;
    for (;;) {
        errno = 0;
        const dirent* found = readdir(dir);
        if (found == nullptr) {
            output.Failed = errno != 0;
            break;
        }
        if (IsDotOrDotDot(found->d_name)) {
            continue;
        }
        if (output.Folders != nullptr && MayBeFolder(*found) &&
            (output.Hidden || !IsHidden(found->d_name))) {
            output.Folders->emplace_back(found->d_name);
        }
        if (matcher(found->d_name)) {
            const std::size_t size = std::strlen(found->d_name);
            // The offsets are 32 bits wide: a folder would need millions of the longest
            // names to go past them.
            if (matches.Names.size() > std::numeric_limits<std::uint32_t>::max()) {
                throw std::length_error("The folder lists more names than can be held.");
            }
            matches.Listed.push_back({found->d_ino,
                                      static_cast<std::uint32_t>(matches.Names.size()),
                                      static_cast<std::uint8_t>(size), found->d_type});
            matches.Names.append(found->d_name, size).push_back('\0');
            if (seen && !seen({found->d_name, size}, found->d_type)) {
                break;
            }
        } else if (output.Unmatched != nullptr) {
            output.Unmatched->emplace_back(found->d_name);
        }
    }
    return matches;
}

// Of the names the first mask left out, keeps those that no later mask lists either.
template <typename TAdmitted>
void KeepUnlisted(TUnlistedNames& unlisted, const TMaskList& masks, const TAdmitted& admitted) {
    std::erase_if(unlisted.Names, [&](const std::string& name) {
        return admitted(name.c_str()) &&
               std::any_of(masks.begin() + 1, masks.end(),
                           [&](const std::string& mask) { return MatchesMask(name, mask); });
    });
    std::sort(unlisted.Names.begin(), unlisted.Names.end());
}

TDirectoryStream OpenListing(const TListSource& source) {
    return source.Descriptor >= 0 ? OpenDirectoryAt(source.Descriptor)
                                  : TDirectoryStream(opendir(source.Folder.c_str()));
}

// Appends the entries of the names of the folder that the matcher takes, in the order of a
// list sorted by name, and tells the output the rest.
template <typename TMatcher>
void AddNamedEntries(TNamedEntries& named, const TListSource& source, const TMatcher& matcher,
                     TSearchOutput output, const TNameSeen& seen) {
    const TDirectoryStream dir = OpenListing(source);
    if (!dir) {
        named.Unreadable = true;
        return;
    }
    TMatches matches = ReadMatches(dir.get(), matcher, output, seen);
    named.Unreadable = named.Unreadable || output.Failed;
    SortByName(matches);
    named.Entries.reserve(named.Entries.size() + matches.Listed.size());
    PrefaultCapacity(named.Entries);
    named.Types.reserve(named.Entries.capacity());
    for (const std::uint32_t position : matches.ByName) {
        const TListed& listed = matches.Listed[position];
        TListEntry& entry = named.Entries.emplace_back();
        SetText(entry.Name, {matches.Name(listed), listed.NameSize});
        SetText(entry.Preview, entry.Name);
        if (listed.IsFile()) {
            entry.ListedInode = listed.Inode;
        }
        named.Types.push_back(listed.Type);
        named.ByName = named.ByName && listed.Type != DT_UNKNOWN;
    }
}

// A whole scan of the source into the entries, whose memory goes before the scan's comes.
void FillFrom(TListEntries& entries, const TListSource& source, const TListLocale& locale,
              TScanDetail detail, TUnlistedNames* unlisted) {
    entries = {};
    TNamedEntries named = ListNamedEntries(source, unlisted);
    TDetailReader reader(source.Folder, locale, detail);
    ReadNamedDetails(named, reader);
    entries = std::move(named.Entries);
}

} // namespace

bool TUnlistedNames::Contains(std::string_view name) const {
    return std::binary_search(Names.begin(), Names.end(), name, std::less<>());
}

TNamedEntries ListNamedEntries(const TListSource& source, TUnlistedNames* unlisted,
                               const TNameSeen& seen, std::vector<std::string>* folders) {
    TNamedEntries named;
    TSearchOutput first{.Folders = folders, .Hidden = source.Hidden};
    if (unlisted != nullptr) {
        unlisted->Names.clear();
        first.Unmatched = &unlisted->Names;
    }
    const auto admitted = [hidden = source.Hidden](const char* name) {
        return hidden || !IsHidden(name);
    };
    if (source.Names != nullptr) {
        AddNamedEntries(
            named, source,
            [&, names = source.Names](const char* name) {
                return admitted(name) && names->contains(name);
            },
            first, seen);
        if (unlisted != nullptr) {
            std::sort(unlisted->Names.begin(), unlisted->Names.end());
        }
        return named;
    }
    const TMaskList masks = BuildMaskList(source.Masks);
    named.ByName = masks.size() <= 1;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        AddNamedEntries(
            named, source,
            [&, &mask = masks[i]](const char* name) {
                return admitted(name) && MatchesMask(name, mask);
            },
            i == 0 ? first : TSearchOutput(), seen);
    }
    if (unlisted != nullptr && !masks.empty()) {
        KeepUnlisted(*unlisted, masks, admitted);
    }
    return named;
}

void ReadNamedDetails(TNamedEntries& named, TDetailReader& reader) {
    std::vector<std::size_t> gone;
    for (std::size_t row = 0; row < named.Entries.size(); ++row) {
        TListEntry& entry = named.Entries[row];
        const TEntryDetails details = reader.Read(entry.Name.c_str(), named.Types[row]);
        if (details.Found) {
            ApplyDetails(entry, details);
        } else {
            gone.push_back(row);
        }
    }
    EraseRows(named.Entries, gone);
    named.Types = {};
}

void FillFileList(TListEntries& entries, const std::string& folder, std::string_view masksText,
                  const TListLocale& locale, TScanDetail detail, TUnlistedNames* unlisted) {
    FillFrom(entries, {folder, std::string(masksText), nullptr}, locale, detail, unlisted);
}

void FillGivenFileList(TListEntries& entries, const std::string& folder,
                       const std::unordered_set<std::string>& names, const TListLocale& locale,
                       TScanDetail detail, TUnlistedNames* unlisted) {
    FillFrom(entries, {folder, {}, &names}, locale, detail, unlisted);
}
