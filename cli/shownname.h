#pragma once

#include <string>
#include <string_view>

// Appends a name as quorvel-cli shows it in an "old -> new" line: as it is, unless it holds
// a control character (bytes 0 to 31 and 127, or U+0080 to U+009F) or a byte that is not
// part of valid UTF-8, which would make the line ambiguous or garble the terminal. Such a
// name is shown shell-quoted as GNU ls shows it: in single quotes, with those bytes in
// $'...' escapes ("a\nb" gives 'a'$'\n''b'), so that pasting it into a shell names the
// very entry.
void AppendShownName(std::string& text, std::string_view name);

// The name as AppendShownName shows it.
std::string ShownName(std::string_view name);
