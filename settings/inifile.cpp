/*
 * Keeps only the path between calls and no copy of the settings. A read parses the whole file
 * afresh, and a write of one key reads the file, edits the text in memory and replaces the file
 * with the result. The integer and bool writes go through WriteString, so they share its quoting
 * and its errors.
 */
#include "settings/inifile.h"

#include "settings/initext.h"
#include "settings/textfile.h"

#include <optional>

TIniFile::TIniFile(std::string path) : FPath(std::move(path)) {}

TIniValues TIniFile::ReadValues() const {
    return TIniValues(ReadTextFile(FPath).value_or(""));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    return ReadValues().ReadString(section, key, defaultValue);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    return ReadValues().ReadInteger(section, key, defaultValue);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadValues().ReadBool(section, key, defaultValue);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // A missing file counts as an empty text here, so the first write builds the section and the
    // key from nothing.
    TIniText text(ReadTextFile(FPath).value_or(""));
    text.SetValue(section, key, value);
    ReplaceTextFile(FPath, text.Text());
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::EraseSection(std::string_view section) {
    // Keeps a missing file apart from an empty one, so that erasing does not create a file.
    const std::optional<std::string> content = ReadTextFile(FPath);
    if (!content) {
        return;
    }
    TIniText text(*content);
    // Without a section of that name the file is not rewritten.
    if (text.EraseSection(section)) {
        ReplaceTextFile(FPath, text.Text());
    }
}

TIniText TIniFile::ReadText() const {
    return TIniText(ReadTextFile(FPath).value_or(""));
}

void TIniFile::WriteText(const TIniText& text) {
    ReplaceTextFile(FPath, text.Text());
}
