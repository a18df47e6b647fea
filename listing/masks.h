#pragma once

#include <string>
#include <string_view>
#include <vector>

// File masks: the masks text of the window split into the masks the folder is searched
// by, and the match of one name against one mask.

using TMaskList = std::vector<std::string>;

// An empty text gives the single mask "*.*". Otherwise the text is split into items at
// commas and at bytes 1 to 32 (blanks and control characters); an item that opens with a
// double quote runs to the next double quote, or to the end of the text when none
// follows, and may hold blanks and commas. Items are trimmed of bytes 0 to 32 and empty
// ones dropped, so a text of blanks only gives no mask. Masks are kept in order and a mask
// given twice stays twice.
TMaskList BuildMaskList(std::string_view masksText);

// "*" matches any run of characters, "?" one character (a UTF-8 sequence, or one byte
// that is not part of a valid one), every other byte itself with ASCII letters matched
// regardless of case. A mask ending in ".*" also matches a name without any dot, so "*.*"
// matches every name.
bool MatchesMask(std::string_view name, std::string_view mask);
