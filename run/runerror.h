#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The first failure of a rename run, of writing or reading its journal, or of Undo;
// what() is the message the user sees.
class TRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text in single quotes, with every single quote inside it doubled.
std::string QuotedStr(std::string_view text);
