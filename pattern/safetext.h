#pragma once

#include <cstddef>
#include <string>

// Makes the end of a name, from index from on, a safe piece of a file name: "/" becomes
// "_", NUL and the other control characters (C0, DEL, and C1 as UTF-8) are dropped, and
// blanks at either end of the piece are trimmed. A field's value goes through it as it is
// put in, so that no tag or date can make a path or an invalid name.
void MakeSafe(std::string& name, std::size_t from);
