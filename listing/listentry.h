#pragma once

#include "listing/listlocale.h"
#include "listing/localetexts.h"

#include <cstdint>
#include <string>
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

// One row of the file list. Names are bytes as the file system gives them. The Size and
// Modified texts are what the list shows; next to each the entry keeps the value that
// text reads back to, so that sorting never parses a text. Set the texts through the
// functions below, which keep both in step.
struct TListEntry {
    std::string Name;
    std::string Preview;
    std::string SizeText;
    std::string ModifiedText;
    TLocalSeconds ModifiedValue = UnreadableDateTime;
    // The size narrowed to single precision, as the order compares it; 0 for a folder.
    float SizeValue = 0;
    int ImageIndex = -1;
    bool Selected = false;
    TPreviewState PreviewState = psRuled;
    // The inode number the folder's listing gave for a file (not a folder: a folder's
    // listing may name what a mount hides), as of the scan; 0 when it gave none.
    std::uint64_t ListedInode = 0;
};

using TListEntries = std::vector<TListEntry>;

// A file's size: the grouped byte count, and its value for the order.
void SetFileSize(TListEntry& entry, std::uint64_t bytes, const TListLocale& locale);

// A folder's size: the empty text, which counts as 0.
void SetFolderSize(TListEntry& entry);

// Sets the Modified text and reads it back once for the order.
void SetModifiedText(TListEntry& entry, std::string text, const TListLocale& locale);

// Sets the Modified text together with the value it is known to read back to.
void SetModifiedText(TListEntry& entry, std::string text, TLocalSeconds value);
