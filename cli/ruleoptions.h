#pragma once

#include "settings/settings.h"

#include <optional>
#include <string>
#include <string_view>

// The masks and rules given on quorvel-cli's command line, as given: they stand in for the
// settings file's or the preset's. A rule given is given whole: "--name MODE" takes its
// text, count and find text from the options beside it, never from the file.
struct TRuleOptions {
    std::optional<std::string> Mask;
    std::optional<std::string> NameMode;
    std::optional<std::string> NameText;
    std::optional<std::string> NameCount;
    std::optional<std::string> NameFind;
    std::optional<std::string> ExtensionMode;
    std::optional<std::string> ExtensionText;
    std::optional<std::string> ExtensionCount;
    std::optional<std::string> ExtensionFind;
    std::optional<std::string> NumberMode;
    std::optional<std::string> NumberStart;
    std::optional<std::string> NumberInc;
    std::optional<std::string> NumberPad;
    // Ticks the options can set; none clears a tick of the file.
    bool UnderscoresToSpaces = false;
    bool CollapseSpaces = false;
    bool SetDateToNow = false;
    bool NumberPerFolder = false;
    // How far the list looks below the folder, and what it lists.
    bool Recursive = false;
    std::optional<std::string> Depth;
    std::optional<std::string> Only;
    bool Hidden = false;
};

// The field of the option that takes a value ("--name", "--ext-count", ...), of the tick
// option ("--collapse-spaces", ...); null for another option.
std::optional<std::string> TRuleOptions::*RuleValueOption(std::string_view option);
bool TRuleOptions::*RuleFlagOption(std::string_view option);

// Puts the options into the settings. Throws TUsageError, naming the valid modes or the
// options a mode needs, for an unknown mode, a mode without the text, count or find text it
// reads, a value given for a mode that does not read it or without its mode, and a number
// that is no whole number inside its box's range.
void ApplyRuleOptions(const TRuleOptions& options, TSettings& settings);
