#pragma once

#include <string>
#include <string_view>

// Names as a folder that ignores letter case compares them (FAT and exFAT cards, ntfs3,
// SMB shares, ext4 with case folding): two names that such a folder takes for one fold to
// the same text. A name of ASCII bytes alone has its letters lowered byte by byte; any other
// name is folded as UTF-8 by Unicode's full case folding (ICU), so that "É.jpg" and "é.jpg"
// fold alike, and bytes that are not UTF-8 are kept as they are. Safe to call from several
// threads at once.

// Writes the folded name into folded, whose room is reused: no allocation once it has
// grown to the longest name.
void FoldCase(std::string_view name, std::string& folded);

// Whether the two names fold to the same text. Two ASCII names are compared in place.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
