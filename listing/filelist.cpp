#include "listing/filelist.h"

#include "files/directorystream.h"
#include "listing/keysort.h"
#include "listing/masks.h"
#include "listing/prefault.h"

#include <algorithm>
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

// The last-write time with its local seconds cut down to an even number, the two-second
// resolution file dates are shown with.
std::time_t EvenSecond(std::time_t lastWrite) {
    std::tm local{};
    localtime_r(&lastWrite, &local);
    return lastWrite - (local.tm_sec & 1);
}

// The values of the Modified texts of the last-write times met, kept because the entries
// of a folder often share their times (a copy, an unpacked archive), and writing and
// reading back a date-time text is the costliest step of a scan. They are looked up by the time, as
// the folder's order mixes the times of its entries; a folder with more distinct times than the
// cache holds starts it over now and then.
class TModifiedValues {
public:
    explicit TModifiedValues(const TListLocale& locale) : FLocale(locale) {}

    void Set(TListEntry& entry, std::time_t lastWrite) {
        auto found = FValues.find(lastWrite);
        if (found == FValues.end()) {
            if (FValues.size() >= kCapacity) {
                FValues.clear();
            }
            SetLastWrite(entry, EvenSecond(lastWrite), FLocale);
            FValues.emplace(lastWrite, TShownTime{entry.LastWrite, entry.ModifiedValue});
            return;
        }
        SetLastWrite(entry, found->second.Seconds, found->second.Value);
    }

private:
    struct TShownTime {
        std::int64_t Seconds;
        TLocalSeconds Value;
    };

    static constexpr std::size_t kCapacity = 65536;

    const TListLocale& FLocale;
    std::unordered_map<std::time_t, TShownTime> FValues;
};

TListEntry& AddNamedEntry(TListEntries& entries, const std::string& folder, const char* name,
                          bool isDirectory, TIconCache& icons) {
    TListEntry& entry = entries.emplace_back();
    entry.Name = name;
    entry.Preview = entry.Name;
    entry.ImageIndex = icons.GetIconIndex(folder, entry.Name, isDirectory);
    return entry;
}

void AddEntry(TListEntries& entries, const std::string& folder, const char* name,
              const struct stat& info, TIconCache& icons, TModifiedValues& modifiedValues) {
    const bool isDirectory = S_ISDIR(info.st_mode);
    TListEntry& entry = AddNamedEntry(entries, folder, name, isDirectory, icons);
    if (isDirectory) {
        SetFolderSize(entry);
    } else {
        SetFileSize(entry, static_cast<std::uint64_t>(info.st_size));
    }
    modifiedValues.Set(entry, info.st_mtim.tv_sec);
}

// What one search of the folder works with, for every entry it adds.
struct TSearch {
    const std::string& Folder;
    int DirFd;
    TScanDetail Detail;
    TIconCache& Icons;
    TModifiedValues ModifiedValues;
};

// Adds the entry found, of the type the listing gives (d_type), with what the detail asks
// for; an entry that is gone before its attributes are read is left out. Returns whether
// it added the entry.
bool AddFoundEntry(TListEntries& entries, TSearch& search, const char* name, unsigned char type) {
    if (search.Detail == TScanDetail::NamesAndKinds && type != DT_UNKNOWN) {
        AddNamedEntry(entries, search.Folder, name, type == DT_DIR, search.Icons);
        return true;
    }
    struct stat info {};
    if (fstatat(search.DirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    if (search.Detail == TScanDetail::NamesAndKinds) {
        AddNamedEntry(entries, search.Folder, name, S_ISDIR(info.st_mode), search.Icons);
    } else {
        AddEntry(entries, search.Folder, name, info, search.Icons, search.ModifiedValues);
    }
    return true;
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
// is made so that the list grows once.
struct TMatches {
    std::string Names; // each ended by a NUL
    std::vector<TListed> Listed;

    const char* Name(const TListed& listed) const { return Names.data() + listed.NameOffset; }
};

// Puts the matches in the order of a list sorted by name, folders first as far as the
// listing tells them, so that the entries are made, and their names stored, in the order
// such a list shows them: the sort then finds them in place, and the passes over the list
// read the names one after the other rather than all over memory.
void SortByName(TMatches& matches) {
    std::vector<TListed>& listed = matches.Listed;
    TKeySort sort(listed.size(), TKeyOrder::NamesAscending);
    for (const TListed& item : listed) {
        sort.Add(item.Type == DT_DIR, {matches.Name(item), item.NameSize});
    }
    // Names equal but for letter case keep the order the listing gave them.
    std::vector<TListed> sorted;
    sorted.reserve(listed.size());
    for (const TKeyedPosition& item : sort.Sort()) {
        sorted.push_back(listed[item.Position]);
    }
    listed = std::move(sorted);
}

// With unmatched, the names the matcher turns down are appended there.
template <typename TMatcher>
TMatches ReadMatches(DIR* dir, const TMatcher& matcher, std::vector<std::string>* unmatched) {
    TMatches matches;
    while (const dirent* found = readdir(dir)) {
        if (IsDotOrDotDot(found->d_name)) {
            continue;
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
        } else if (unmatched != nullptr) {
            unmatched->emplace_back(found->d_name);
        }
    }
    return matches;
}

// Of the names the first mask left out, keeps those that no later mask lists either.
void KeepUnlisted(TUnlistedNames& unlisted, const TMaskList& masks) {
    std::erase_if(unlisted.Names, [&](const std::string& name) {
        return std::any_of(masks.begin() + 1, masks.end(),
                           [&](const std::string& mask) { return MatchesMask(name, mask); });
    });
    std::sort(unlisted.Names.begin(), unlisted.Names.end());
}

// Where a search looks and what it reads of each entry.
struct TSearchPlace {
    const std::string& Folder;
    const TListLocale& Locale;
    TIconCache& Icons;
    TScanDetail Detail;
};

// Appends an entry for every name of the folder that the matcher takes, in the order of a
// list sorted by name; with unmatched, the names it turns down are appended there.
template <typename TMatcher>
void AddFiles(TListEntries& entries, const TSearchPlace& place, const TMatcher& matcher,
              std::vector<std::string>* unmatched) {
    const TDirectoryStream dir(opendir(place.Folder.c_str()));
    if (!dir) {
        return;
    }
    // Read the zone once for the whole search, so that no conversion looks it up again.
    tzset();
    TSearch search{place.Folder, dirfd(dir.get()), place.Detail, place.Icons,
                   TModifiedValues(place.Locale)};
    TMatches matches = ReadMatches(dir.get(), matcher, unmatched);
    SortByName(matches);
    entries.reserve(entries.size() + matches.Listed.size());
    PrefaultCapacity(entries);
    for (const TListed listed : matches.Listed) {
        if (AddFoundEntry(entries, search, matches.Name(listed), listed.Type) && listed.IsFile()) {
            entries.back().ListedInode = listed.Inode;
        }
    }
}

} // namespace

bool TUnlistedNames::Contains(std::string_view name) const {
    return std::binary_search(Names.begin(), Names.end(), name, std::less<>());
}

void FillFileList(TListEntries& entries, const std::string& folder, std::string_view masksText,
                  const TListLocale& locale, TIconCache& icons, TScanDetail detail,
                  TUnlistedNames* unlisted) {
    entries.clear();
    if (unlisted != nullptr) {
        unlisted->Names.clear();
    }
    const TMaskList masks = BuildMaskList(masksText);
    for (std::size_t i = 0; i < masks.size(); ++i) {
        AddMatchingFiles(entries, folder, masks[i], locale, icons, detail,
                         i == 0 && unlisted != nullptr ? &unlisted->Names : nullptr);
    }
    if (unlisted != nullptr && !masks.empty()) {
        KeepUnlisted(*unlisted, masks);
    }
}

void AddMatchingFiles(TListEntries& entries, const std::string& folder, std::string_view mask,
                      const TListLocale& locale, TIconCache& icons, TScanDetail detail,
                      std::vector<std::string>* unmatched) {
    AddFiles(
        entries, {folder, locale, icons, detail},
        [mask](const char* name) { return MatchesMask(name, mask); }, unmatched);
}

void FillGivenFileList(TListEntries& entries, const std::string& folder,
                       const std::unordered_set<std::string>& names, const TListLocale& locale,
                       TIconCache& icons, TScanDetail detail, TUnlistedNames* unlisted) {
    entries.clear();
    std::vector<std::string>* unmatched = nullptr;
    if (unlisted != nullptr) {
        unlisted->Names.clear();
        unmatched = &unlisted->Names;
    }
    AddFiles(
        entries, {folder, locale, icons, detail},
        [&names](const char* name) { return names.contains(name); }, unmatched);
    if (unlisted != nullptr) {
        std::sort(unlisted->Names.begin(), unlisted->Names.end());
    }
}
