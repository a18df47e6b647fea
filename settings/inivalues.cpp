#include "settings/inivalues.h"

#include "rules/numberbox.h"

std::string TIniValues::ReadString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
    return std::string(FText.FindValue(section, key).value_or(defaultValue));
}

// An integer value is read by the same rule as a number box's text, the default standing
// in for the box's minimum.
int TIniValues::ReadInteger(std::string_view section, std::string_view key,
                            int defaultValue) const {
    return ReadNumberBox(ReadString(section, key, ""), defaultValue);
}

bool TIniValues::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}
