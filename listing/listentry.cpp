/*
 * Writes a row's size and time fields and makes its column texts from them when asked. The setters
 * keep paired fields in step, Size with Sized and LastWrite with ModifiedValue. A time value the
 * caller does not supply is found by a round trip through ModifiedText and ReadDateTime in one
 * locale.
 */
#include "listing/listentry.h"

void SetText(std::string& text, std::string_view value) {
    if (value.size() <= text.capacity()) {
        text.assign(value);
    } else {
        text = std::string(value);
    }
}

void SetFileSize(TListEntry& entry, std::uint64_t bytes) {
    entry.Size = bytes;
    entry.Sized = true;
}

void SetFolderSize(TListEntry& entry) {
    entry.Size = 0;
    entry.Sized = true;
}

void SetLastWrite(TListEntry& entry, std::int64_t seconds, const TListLocale& locale) {
    // Must come first, as ModifiedText reads the time from the entry.
    entry.LastWrite = seconds;
    entry.ModifiedValue = ReadDateTime(ModifiedText(entry, locale), locale);
}

void SetLastWrite(TListEntry& entry, std::int64_t seconds, TLocalSeconds value) {
    entry.LastWrite = seconds;
    entry.ModifiedValue = value;
}

std::string SizeText(const TListEntry& entry, const TListLocale& locale) {
    // Sized tells an empty file, shown as "0", from one whose size was not read.
    return entry.Sized && !IsFolder(entry) ? FormatSize(entry.Size, locale) : std::string();
}

std::string ModifiedText(const TListEntry& entry, const TListLocale& locale) {
    if (entry.LastWrite == NoLastWrite) {
        return {};
    }
    const auto seconds = static_cast<std::time_t>(entry.LastWrite);
    std::tm local{};
    localtime_r(&seconds, &local);
    return FormatDateTime(local, locale);
}

// The list keeps 100,000 entries and more: beside the two names and the four 64-bit values,
// the kind, the selection and the Preview's state share one word.
static_assert(sizeof(TListEntry) <= 2 * sizeof(std::string) + 5 * sizeof(std::uint64_t));
