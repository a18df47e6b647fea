#include "listing/entrydetails.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

namespace {

// How many times the reader keeps the values of, as a power of two.
constexpr int ShownTimesBits = 12;

// The place of the time among the kept ones: the high bits of a multiplicative hash, which
// spreads times that differ in their low bits alone.
std::size_t ShownTimePlace(std::time_t lastWrite) {
    constexpr std::uint64_t golden = 0x9E3779B97F4A7C15;
    return static_cast<std::size_t>((static_cast<std::uint64_t>(lastWrite) * golden) >>
                                    (64 - ShownTimesBits));
}

// The last-write time with its local seconds cut down to an even number, the two-second
// resolution file dates are shown with.
std::time_t EvenSecond(std::time_t lastWrite) {
    std::tm local{};
    localtime_r(&lastWrite, &local);
    return lastWrite - (local.tm_sec & 1);
}

} // namespace

TDetailReader::TDetailReader(const std::string& folder, const TListLocale& locale,
                             TScanDetail detail)
    : TDetailReader(TFileDescriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
                    locale, detail) {}

TDetailReader::TDetailReader(const TListLocale& locale, TScanDetail detail)
    : TDetailReader(TFileDescriptor(-1), locale, detail) {}

TDetailReader::TDetailReader(TFileDescriptor opened, const TListLocale& locale, TScanDetail detail)
    : FOpened(std::move(opened)), FFolder(FOpened.Get()), FLocale(locale), FDetail(detail),
      FShownTimes(std::size_t{1} << ShownTimesBits) {
    // Read the zone once for the whole scan, so that no conversion looks it up again.
    tzset();
}

TEntryDetails TDetailReader::Read(const char* name, unsigned char type) {
    TEntryDetails details;
    if (FDetail == TScanDetail::NamesAndKinds && type != DT_UNKNOWN) {
        details.Found = true;
        details.IsFolder = type == DT_DIR;
        return details;
    }
    struct stat info {};
    if (fstatat(FFolder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return details;
    }
    details.Found = true;
    details.IsFolder = S_ISDIR(info.st_mode);
    if (FDetail == TScanDetail::Full) {
        details.Sized = true;
        details.Size = details.IsFolder ? 0 : static_cast<std::uint64_t>(info.st_size);
        SetModified(details, info.st_mtim.tv_sec);
    }
    return details;
}

void TDetailReader::SetModified(TEntryDetails& details, std::time_t lastWrite) {
    TShownTime& shown = FShownTimes[ShownTimePlace(lastWrite)];
    if (!shown.Kept || shown.LastWrite != lastWrite) {
        TListEntry entry;
        SetLastWrite(entry, EvenSecond(lastWrite), FLocale);
        shown = {true, lastWrite, entry.LastWrite, entry.ModifiedValue};
    }
    details.LastWrite = shown.Seconds;
    details.ModifiedValue = shown.Value;
}

void ApplyDetails(TListEntry& entry, const TEntryDetails& details) {
    entry.Kind = details.IsFolder ? TEntryKind::Folder : TEntryKind::File;
    if (details.Sized) {
        entry.Sized = true;
        entry.Size = details.Size;
        SetLastWrite(entry, details.LastWrite, details.ModifiedValue);
    }
}
