#pragma once

#include "files/filedescriptor.h"
#include "listing/listentry.h"
#include "listing/listlocale.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

// What a scan reads of each entry.
enum class TScanDetail {
    // Everything the list shows: name, kind (folder or file), Size and Modified.
    Full,
    // The name and the kind only, for a caller that neither shows nor orders by Size and
    // Modified: their texts stay empty, and the kind comes from the folder's own listing,
    // without reading each entry's attributes where the file system gives it there.
    NamesAndKinds,
};

// What a scan reads of one entry after its name: its kind, and with the full detail its
// size and last-write time, with the value the Modified text reads back to.
struct TEntryDetails {
    // False when the entry was gone before its attributes were read: it is not listed.
    bool Found = false;
    bool IsFolder = false;
    bool Sized = false;
    std::uint64_t Size = 0;
    std::int64_t LastWrite = NoLastWrite;
    TLocalSeconds ModifiedValue = UnreadableDateTime;
};

// Reads the details of a folder's entries by their names, one after the other, on any one
// thread; a listing of a folder tree reads folder after folder with one reader. A symbolic link is
// read by its own attributes, never followed. The Modified text is the last-write time in local
// time cut down to the even second; the values of the texts are kept by time in a small table of
// fixed size, as the entries of a folder often share their times (a copy, an unpacked archive) and
// writing and reading back a date-time text is the costliest step of a scan, while a folder of all
// different times keeps no more.
class TDetailReader {
public:
    // Reads in the folder at the path.
    TDetailReader(const std::string& folder, const TListLocale& locale, TScanDetail detail);
    // Reads in no folder until one is given (ReadIn).
    TDetailReader(const TListLocale& locale, TScanDetail detail);

    // Reads in the open folder from now on; the descriptor stays the caller's and must stay
    // open while the reader reads in it.
    void ReadIn(int folder) { FFolder = folder; }

    // The details of the named entry, of the type the listing gave (d_type).
    TEntryDetails Read(const char* name, unsigned char type);

private:
    TDetailReader(TFileDescriptor opened, const TListLocale& locale, TScanDetail detail);
    void SetModified(TEntryDetails& details, std::time_t lastWrite);

    struct TShownTime {
        bool Kept = false;
        std::time_t LastWrite = 0;
        std::int64_t Seconds = 0;
        TLocalSeconds Value{};
    };

    // The folder opened by its path, if one was given.
    TFileDescriptor FOpened;
    int FFolder;
    const TListLocale& FLocale;
    TScanDetail FDetail;
    // Each time in the place its hash gives, where a later time of the same place replaces it.
    std::vector<TShownTime> FShownTimes;
};

// Gives the entry its details: its kind, and its size and last-write time when read.
void ApplyDetails(TListEntry& entry, const TEntryDetails& details);

// Takes out the items at the rows, given in ascending order, keeping the others' order.
template <typename TItem>
void EraseRows(std::vector<TItem>& items, const std::vector<std::size_t>& rows) {
    if (rows.empty()) {
        return;
    }
    std::size_t kept = rows.front();
    auto next = rows.begin();
    for (std::size_t row = rows.front(); row < items.size(); ++row) {
        if (next != rows.end() && *next == row) {
            ++next;
            continue;
        }
        items[kept++] = std::move(items[row]);
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
}
