#include "listing/listentry.h"

#include <utility>

void SetFileSize(TListEntry& entry, std::uint64_t bytes, const TListLocale& locale) {
    entry.SizeText = FormatSize(bytes, locale);
    // The text without its separators reads back as exactly this number.
    entry.SizeValue = static_cast<float>(bytes);
}

void SetFolderSize(TListEntry& entry) {
    entry.SizeText.clear();
    entry.SizeValue = 0;
}

void SetModifiedText(TListEntry& entry, std::string text, const TListLocale& locale) {
    entry.ModifiedText = std::move(text);
    entry.ModifiedValue = ReadDateTime(entry.ModifiedText, locale);
}

void SetModifiedText(TListEntry& entry, std::string text, TLocalSeconds value) {
    entry.ModifiedText = std::move(text);
    entry.ModifiedValue = value;
}
