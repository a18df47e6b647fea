#pragma once

#include "base/shorttext.h"
#include "listing/listlocale.h"
#include "listing/localetexts.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// Where an entry's Preview comes from: the rules, or the user's hand, and with the name mode
// "Pattern", which reads values from files, whether they have come.
enum TPreviewState : std::uint8_t {
    // The rules gave the Preview.
    psRuled,
    // The values of the entry's file are being read: the Preview is the Name until they come.
    psWaiting,
    // The entry's file lacks a value the template asks for, or cannot be read: the entry gets
    // no new name, and its Preview, the Name, is in conflict.
    psNoNewName,
    // The user gave the Preview by hand: the rules do not change it.
    psByHand,
};

// What an entry is, as the scan tells it. A symbolic link is read by its own attributes, so a
// link to a folder is a file.
enum class TEntryKind : std::uint8_t {
    // Not read yet: a list by name shows its entries before their attributes are read. It
    // counts as a file, and the window draws no icon for it.
    Unread,
    File,
    Folder,
};

// What an entry without a last-write time holds: a names-only scan reads none.
inline constexpr std::int64_t NoLastWrite = INT64_MIN;

// One row of the file list. Names are bytes as the file system gives them. The Size and
// Modified columns' texts are made from the size and the last-write time when a row is
// shown (SizeText, ModifiedText), so that a large list keeps no text per entry but its
// names; next to them the entry keeps the value the Modified text reads back to, so that
// sorting never parses a text.
struct TListEntry {
    TShortText Name;
    TShortText Preview;
    // Seconds since the epoch, as the Modified column shows them (a scan cuts them down to
    // the even second); NoLastWrite when the scan read no details.
    std::int64_t LastWrite = NoLastWrite;
    // Bytes; 0 for a folder, and when the scan read no details.
    std::uint64_t Size = 0;
    TLocalSeconds ModifiedValue = UnreadableDateTime;
    // The inode number the folder's listing gave for a file (not a folder: a folder's
    // listing may name what a mount hides), as of the scan; 0 when it gave none.
    std::uint64_t ListedInode = 0;
    // The index of the folder that holds the entry in the list's folders (listfolders.h): 0,
    // the chosen folder, unless the list holds a folder tree.
    std::uint32_t Folder = 0;
    TEntryKind Kind = TEntryKind::Unread;
    bool Selected = false;
    TPreviewState PreviewState = psRuled;
    // Whether the scan read the size (a names-only scan reads none).
    bool Sized = false;
};

using TListEntries = std::vector<TListEntry>;

// Whether the entry is a folder, which the list order puts first and the rules treat apart
// from a file.
inline bool IsFolder(const TListEntry& entry) {
    return entry.Kind == TEntryKind::Folder;
}

// Sets a name or Preview to the text, in the room it has or else in just the room the text
// needs: a string grown by assigning takes twice its old room, so that a name one byte too
// long for the room inside the string would take a block of 48 bytes rather than 32.
void SetText(std::string& text, std::string_view value);
inline void SetText(TShortText& text, std::string_view value) {
    text.assign(value);
}

// A file's size in bytes.
void SetFileSize(TListEntry& entry, std::uint64_t bytes);

// A folder's size, which shows as the empty text and counts as 0.
void SetFolderSize(TListEntry& entry);

// Sets the last-write time and reads its Modified text back once for the order.
void SetLastWrite(TListEntry& entry, std::int64_t seconds, const TListLocale& locale);

// Sets the last-write time together with the value its text is known to read back to.
void SetLastWrite(TListEntry& entry, std::int64_t seconds, TLocalSeconds value);

// The Size column's text: the grouped byte count of a file, empty for a folder and for an
// entry without details.
std::string SizeText(const TListEntry& entry, const TListLocale& locale);

// The Modified column's text: the short date and long time of the last-write time in
// local time; empty for an entry without one.
std::string ModifiedText(const TListEntry& entry, const TListLocale& locale);
