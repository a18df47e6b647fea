#include "settings/inifile.h"

#include "rules/numberbox.h"
#include "settings/initext.h"
#include "settings/textfile.h"

#include <optional>

TIniFile::TIniFile(std::string path) : FPath(std::move(path)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    const TIniText text(ReadTextFile(FPath).value_or(""));
    return std::string(text.FindValue(section, key).value_or(defaultValue));
}

// An integer value is read by the same rule as a number box's text, the default standing
// in for the box's minimum.
int TIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    return ReadNumberBox(ReadString(section, key, ""), defaultValue);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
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
    const std::optional<std::string> content = ReadTextFile(FPath);
    if (!content) {
        return;
    }
    TIniText text(*content);
    if (text.EraseSection(section)) {
        ReplaceTextFile(FPath, text.Text());
    }
}
