#pragma once

#include "files/textmessage.h"

#include <string>
#include <string_view>

// The first failure of a rename run, of writing or reading its journal, or of Undo; its
// message is what the user sees.
class TRunError : public TMessageError {
public:
    using TMessageError::TMessageError;
};

// The text in single quotes, with every single quote inside it doubled.
std::string QuotedStr(std::string_view text);
