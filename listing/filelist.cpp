#include "listing/filelist.h"

#include "listing/masks.h"

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

struct TDirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

using TDirHandle = std::unique_ptr<DIR, TDirCloser>;

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The last-write time in local time with the seconds cut down to an even number, the
// two-second resolution file dates are shown with.
std::tm EvenSecondLocalTime(std::time_t lastWrite) {
    std::tm local{};
    localtime_r(&lastWrite, &local);
    local.tm_sec &= ~1;
    return local;
}

// The Modified text of the last last-write time met, kept because the entries of a folder
// often share their times (a copy, an unpacked archive), and writing and reading back a
// date-time text is the costliest step of a scan.
class TModifiedTexts {
public:
    explicit TModifiedTexts(const TListLocale& locale) : FLocale(locale) {}

    void Set(TListEntry& entry, std::time_t lastWrite) {
        if (!FKnown || lastWrite != FLastWrite) {
            FText = FormatDateTime(EvenSecondLocalTime(lastWrite), FLocale);
            FValue = ReadDateTime(FText, FLocale);
            FLastWrite = lastWrite;
            FKnown = true;
        }
        SetModifiedText(entry, FText, FValue);
    }

private:
    const TListLocale& FLocale;
    bool FKnown = false;
    std::time_t FLastWrite = 0;
    std::string FText;
    TLocalSeconds FValue = UnreadableDateTime;
};

void AddEntry(TListEntries& entries, const std::string& folder, const char* name,
              const struct stat& info, const TListLocale& locale, TIconCache& icons,
              TModifiedTexts& modifiedTexts) {
    const bool isDirectory = S_ISDIR(info.st_mode);
    TListEntry& entry = entries.emplace_back();
    entry.Name = name;
    entry.Preview = entry.Name;
    if (isDirectory) {
        SetFolderSize(entry);
    } else {
        SetFileSize(entry, static_cast<std::uint64_t>(info.st_size), locale);
    }
    entry.ImageIndex = icons.GetIconIndex(folder, entry.Name, isDirectory);
    modifiedTexts.Set(entry, info.st_mtim.tv_sec);
}

// Of the names the first mask left out, keeps those that no later mask lists either.
void KeepUnlisted(TUnlistedNames& unlisted, const TMaskList& masks) {
    std::erase_if(unlisted.Names, [&](const std::string& name) {
        return std::any_of(masks.begin() + 1, masks.end(),
                           [&](const std::string& mask) { return MatchesMask(name, mask); });
    });
    std::sort(unlisted.Names.begin(), unlisted.Names.end());
}

} // namespace

bool TUnlistedNames::Contains(std::string_view name) const {
    return std::binary_search(Names.begin(), Names.end(), name, std::less<>());
}

void FillFileList(TListEntries& entries, const std::string& folder, std::string_view masksText,
                  const TListLocale& locale, TIconCache& icons, TUnlistedNames* unlisted) {
    entries.clear();
    if (unlisted != nullptr) {
        unlisted->Names.clear();
    }
    const TMaskList masks = BuildMaskList(masksText);
    for (std::size_t i = 0; i < masks.size(); ++i) {
        AddMatchingFiles(entries, folder, masks[i], locale, icons,
                         i == 0 && unlisted != nullptr ? &unlisted->Names : nullptr);
    }
    if (unlisted != nullptr && !masks.empty()) {
        KeepUnlisted(*unlisted, masks);
    }
}

void AddMatchingFiles(TListEntries& entries, const std::string& folder, std::string_view mask,
                      const TListLocale& locale, TIconCache& icons,
                      std::vector<std::string>* unmatched) {
    const TDirHandle dir(opendir(folder.c_str()));
    if (!dir) {
        return;
    }
    // Read the zone once for the whole search, so that no conversion looks it up again.
    tzset();
    const int dirFd = dirfd(dir.get());
    TModifiedTexts modifiedTexts(locale);
    while (const dirent* found = readdir(dir.get())) {
        if (IsDotOrDotDot(found->d_name)) {
            continue;
        }
        if (!MatchesMask(found->d_name, mask)) {
            if (unmatched != nullptr) {
                unmatched->emplace_back(found->d_name);
            }
            continue;
        }
        struct stat info {};
        if (fstatat(dirFd, found->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        AddEntry(entries, folder, found->d_name, info, locale, icons, modifiedTexts);
    }
}
