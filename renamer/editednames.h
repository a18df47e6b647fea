#pragma once

#include "files/textmessage.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// New names given as text, for names edited by hand in bulk: in an editor or a text box,
// one a line beside the entries' own (the window's "Edit Names as Text...", quorvel-cli's
// --edit), or as a list of changes made elsewhere (quorvel-cli's --from-list).

// The names of edited text, or why it cannot be taken (a message the window translates) and
// at which line (from 1; 0 when it is no one line's fault).
struct TEditedNames {
    std::vector<std::string> Names;
    TTextMessage Error;
    std::size_t ErrorLine = 0;
};

// Reads text of one new name a line, line N for entry N of entryCount. A line end after the
// last line is optional. Refuses text whose number of lines differs from the number of
// entries, and a line that is empty or holds "/", so that a line deleted or moved, or a name
// that would be a path, never renames anything.
TEditedNames ReadEditedNames(std::string_view text, std::size_t entryCount);

// The changes of a list: pairs of an entry's name and its new name, in the list's order.
struct TNameList {
    std::vector<std::pair<std::string, std::string>> Changes;
    std::string Error;
    std::size_t ErrorLine = 0;
};

// Reads a list of changes: one a line as OLD, a tab and NEW (a line end after the last line
// optional, a carriage return before a line end dropped, empty lines skipped), or, nullSeparated,
// OLD NUL NEW NUL pairs. A line without a tab, or NUL-separated text with a name left without its
// pair, is refused.
TNameList ReadNameList(std::string_view text, bool nullSeparated);
