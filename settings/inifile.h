#pragma once

#include "settings/inivalues.h"

#include <string>
#include <string_view>

// A settings file in the ini format, read and written one key at a time. Creating the
// object touches no file. Every read looks at the file as it is on disk; a missing file,
// section or key gives the default. Every write or erase changes the file at once and
// safely (see ReplaceTextFile), creating the file and its folder when missing. Failures
// to read or write the file throw std::system_error.
class TIniFile {
public:
    explicit TIniFile(std::string path);

    const std::string& Path() const { return FPath; }

    // Every key as the file holds it now, from one reading of the file.
    TIniValues ReadValues() const;

    // One key, read as TIniValues reads it.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Written so that ReadString gives the value back exactly (see TIniText::SetValue).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    // Written as "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);

    void EraseSection(std::string_view section);

    // The file's text, for many edits in memory that WriteText then writes in one step; an
    // empty text when the file is missing.
    TIniText ReadText() const;
    void WriteText(const TIniText& text);

private:
    std::string FPath;
};
