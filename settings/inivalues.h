#pragma once

#include "settings/initext.h"

#include <string>
#include <string_view>

// The keys of an ini text, read by the rules of TIniFile: for reading many keys from one
// reading of a file. A missing section or key gives the default.
class TIniValues {
public:
    explicit TIniValues(std::string_view text) : FText(text) {}

    // The value without the blanks around it and without one pair of matching single or
    // double quotes enclosing it; TIniFile writes a value that this would change inside
    // one more pair of double quotes, so that every written value reads back as written.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // A decimal integer with an optional sign; anything else gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // Read as an integer: 0 is false, any other integer true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

private:
    TIniText FText;
};
