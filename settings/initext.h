#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of an ini file, edited line by line. A section runs from its "[name]" line to
// the next section line; a key line is "key=value". Section and key names match without
// regard to ASCII letter case, and the first match counts. Lines this class does not
// change keep their bytes, line endings included; lines it writes end in CR LF. A UTF-8
// byte-order mark at the start (files edited on other systems carry one) is no part of
// the first line and is kept in the text.
class TIniText {
public:
    explicit TIniText(std::string_view text);

    // The key's value: the text after the "=" without the blanks around it and without one
    // pair of matching single or double quotes enclosing it. Nothing when the section or
    // the key is missing.
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

    // Replaces the key's line, or adds it after the last non-blank line of its section,
    // adding the section at the end when it is missing. A value that FindValue would
    // change (blanks at either end, or enclosed in matching quotes) is written inside one
    // more pair of double quotes, so that it reads back exactly; every other value is
    // written as it is. Throws std::invalid_argument for a section, key or value that
    // cannot stand on one line.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Removes every section of the name, with all its lines; false when there was none.
    bool EraseSection(std::string_view section);

    std::string Text() const;

private:
    std::size_t FindSection(std::string_view section, std::size_t from) const;
    std::size_t SectionEnd(std::size_t header) const;
    std::size_t FindKey(std::size_t header, std::string_view key) const;
    void InsertLine(std::size_t position, std::string content);

    std::vector<std::string> FLines; // each with its line ending as read
    bool FByteOrderMark = false;
};
