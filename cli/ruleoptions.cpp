/*
 * Finds the TRuleOptions field that belongs to a command-line option, and later lays the collected
 * values over loaded settings. The two lookups return a pointer to member from a table.
 * ApplyRuleOptions then checks the texts and converts them, since their meaning depends on the
 * mode given beside them. Giving a mode replaces that transform or number rule as a whole; without
 * one the rule stays as loaded and its values are refused. A bad value throws TUsageError,
 * possibly after some settings have changed, so the settings are not to be used after a throw.
 */
#include "cli/ruleoptions.h"

#include "cli/cliarguments.h"
#include "rules/modetable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using TOptionField = std::optional<std::string> TRuleOptions::*;

// The values stay text at this stage; number ranges and mode names are checked only when the
// options are applied.
constexpr std::array<std::pair<std::string_view, TOptionField>, 15> valueOptions{{
    {"--mask", &TRuleOptions::Mask},
    {"--name", &TRuleOptions::NameMode},
    {"--name-text", &TRuleOptions::NameText},
    {"--name-count", &TRuleOptions::NameCount},
    {"--name-find", &TRuleOptions::NameFind},
    {"--ext", &TRuleOptions::ExtensionMode},
    {"--ext-text", &TRuleOptions::ExtensionText},
    {"--ext-count", &TRuleOptions::ExtensionCount},
    {"--ext-find", &TRuleOptions::ExtensionFind},
    {"--number", &TRuleOptions::NumberMode},
    {"--start", &TRuleOptions::NumberStart},
    {"--inc", &TRuleOptions::NumberInc},
    {"--pad", &TRuleOptions::NumberPad},
    {"--depth", &TRuleOptions::Depth},
    {"--only", &TRuleOptions::Only},
}};

constexpr std::array<std::pair<std::string_view, bool TRuleOptions::*>, 7> flagOptions{{
    {"--underscores-to-spaces", &TRuleOptions::UnderscoresToSpaces},
    {"--collapse-spaces", &TRuleOptions::CollapseSpaces},
    {"--set-date-now", &TRuleOptions::SetDateToNow},
    {"--number-per-folder", &TRuleOptions::NumberPerFolder},
    {"-r", &TRuleOptions::Recursive},
    {"--recursive", &TRuleOptions::Recursive},
    {"--hidden", &TRuleOptions::Hidden},
}};

template <typename TTable>
auto FieldOf(const TTable& table, std::string_view option) {
    for (const auto& [name, field] : table) {
        if (name == option) {
            return field;
        }
    }
    // The return type is deduced from both returns, which must agree, so the null is written with
    // the pointer type of the table itself.
    return decltype(table[0].second){nullptr};
}

// One of the two transform rules: its options and the fields of the rule set they set.
struct TTransformFields {
    // The prefix from which the names of the value options are built, while Rule is the word used
    // in messages.
    std::string_view Option;
    std::string_view Rule;
    TTransformList List;
    TOptionField Mode, Text, Count, Find;
    int TRuleSet::*RuleMode;
    std::string TRuleSet::*RuleText;
    int TRuleSet::*RuleCount;
    std::string TRuleSet::*RuleFind;
};

// The entries are positional, and the members for the two rules have the same types: a swapped
// pair still compiles, but sets the wrong rule.
constexpr std::array<TTransformFields, 2> transformRules{{
    {"--name", "name", TTransformList::Name, &TRuleOptions::NameMode, &TRuleOptions::NameText,
     &TRuleOptions::NameCount, &TRuleOptions::NameFind, &TRuleSet::NameMode,
     &TRuleSet::NameValueStr, &TRuleSet::NameValueInt, &TRuleSet::NameFindStr},
    {"--ext", "extension", TTransformList::Extension, &TRuleOptions::ExtensionMode,
     &TRuleOptions::ExtensionText, &TRuleOptions::ExtensionCount, &TRuleOptions::ExtensionFind,
     &TRuleSet::ExtensionMode, &TRuleSet::ExtensionValueStr, &TRuleSet::ExtensionValueInt,
     &TRuleSet::ExtensionFindStr},
}};

// What a transform mode reads. "[no change]" and "Upper Case" show the text box but read
// nothing from it; the replacement of "Find and Replace" may be empty.
struct TModeReads {
    bool Text = false;
    // Kept apart from Text because a replacement may be left out; Count and Find are required
    // wherever they are read.
    bool TextNeeded = false;
    bool Count = false;
    bool Find = false;
};

TModeReads ReadsOf(const TTransformModeRow& row, int index) {
    switch (row.Value) {
    case TModeValue::Text:
        return index == tmNoChange || index == tmUpperCase ? TModeReads{}
                                                           : TModeReads{true, true, false, false};
    case TModeValue::TextAndCount:
        return {true, true, true, false};
    case TModeValue::Count:
        return {false, false, true, false};
    case TModeValue::FindAndText:
        // --name-find alone is enough here: without --name-text the replacement is the default of
        // TRuleSet.
        return {true, false, false, true};
    case TModeValue::Nothing:
        break;
    }
    return {};
}

// A whole number in the box's range.
int NumberIn(const std::string& text, const TBoxRange& range, const std::string& option) {
    // At most nine digits keep std::stoi within int: 999999999 fits, a longer text might throw
    // std::out_of_range. Leading zeros count towards the nine, and a sign or a blank fails the
    // digit test.
    const bool digits =
        !text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The -1 for unreadable text is refused only as long as the range starts at 0 or above; a
    // range that includes -1 would accept such text.
    const int value = digits ? std::stoi(text) : -1;
    if (value < range.Minimum || value > range.Maximum) {
        throw TUsageError(option + " takes a whole number from " + std::to_string(range.Minimum) +
                          " to " + std::to_string(range.Maximum) + ", not '" + text + "'");
    }
    return value;
}

// "--name" and "count" give "--name-count", which has to match the spelling in valueOptions, as
// messages show it to the user.
std::string OptionName(std::string_view rule, std::string_view value) {
    return std::string(rule) + "-" + std::string(value);
}

// Refuses a value given for a mode that does not read it.
void CheckNotGiven(const std::optional<std::string>& value, bool read, const std::string& option,
                   const std::string& modeOption) {
    // Presence is tested, not content, so an empty value given explicitly is refused too.
    if (value && !read) {
        throw TUsageError(option + " is not read by " + modeOption);
    }
}

void ApplyTransform(const TRuleOptions& options, const TTransformFields& fields, TRuleSet& rules) {
    const std::string textOption = OptionName(fields.Option, "text");
    const std::string countOption = OptionName(fields.Option, "count");
    const std::string findOption = OptionName(fields.Option, "find");
    const std::optional<std::string>& mode = options.*fields.Mode;
    const std::pair<const std::string&, TOptionField> values[] = {
        {textOption, fields.Text}, {countOption, fields.Count}, {findOption, fields.Find}};
    // A value without a mode is an error, so that it never lands in whatever mode the settings
    // happen to hold: --name-count 3 alone throws "--name-count is not read by the settings file's
    // mode: give --name MODE".
    if (!mode) {
        for (const auto& [option, field] : values) {
            CheckNotGiven(options.*field, false, option,
                          "the settings file's mode: give " + std::string(fields.Option) + " MODE");
        }
        return;
    }
    const int index = TransformModeNamed(fields.List, *mode);
    if (index < 0) {
        throw TUsageError("unknown " + std::string(fields.Rule) + " mode '" + *mode + "' (" +
                          TransformModeNames(fields.List) + ")");
    }
    const TModeReads reads = ReadsOf(*TransformModeAt(fields.List, index), index);
    const std::string modeOption = std::string(fields.Option) + " " + *mode;
    // In the same order as values above (text, count, find), as the loop indexes both together.
    const bool needed[] = {reads.TextNeeded, reads.Count, reads.Find};
    for (std::size_t value = 0; value < std::size(values); ++value) {
        if (needed[value] && !(options.*values[value].second)) {
            throw TUsageError(modeOption + " needs " + values[value].first);
        }
    }
    CheckNotGiven(options.*fields.Text, reads.Text, textOption, modeOption);
    CheckNotGiven(options.*fields.Count, reads.Count, countOption, modeOption);
    CheckNotGiven(options.*fields.Find, reads.Find, findOption, modeOption);
    // Values not given are reset, even those the mode does not read, so that a text or find
    // pattern saved for another mode does not linger in the rule or in a preset saved from it.
    const TRuleSet defaults;
    rules.*fields.RuleMode = index;
    rules.*fields.RuleText = (options.*fields.Text).value_or(defaults.*fields.RuleText);
    rules.*fields.RuleFind = (options.*fields.Find).value_or(defaults.*fields.RuleFind);
    // The permitted range belongs to the mode, so the count can be checked only once the index is
    // known.
    rules.*fields.RuleCount = options.*fields.Count
                                  ? NumberIn(*(options.*fields.Count),
                                             TransformCountRangeAt(fields.List, index), countOption)
                                  : defaults.*fields.RuleCount;
}

// A box of the number rule: its option, and the field and range of the value it sets.
struct TNumberBox {
    std::string_view Option;
    TOptionField Given;
    int TRuleSet::*Field;
    TBoxRange Range;
};

constexpr std::array<TNumberBox, 3> numberBoxes{{
    {"--start", &TRuleOptions::NumberStart, &TRuleSet::NumberStart, NumberStartRange},
    {"--inc", &TRuleOptions::NumberInc, &TRuleSet::NumberInc, NumberIncRange},
    {"--pad", &TRuleOptions::NumberPad, &TRuleSet::NumberPad, NumberPadRange},
}};

void ApplyNumber(const TRuleOptions& options, TRuleSet& rules) {
    if (!options.NumberMode) {
        for (const TNumberBox& box : numberBoxes) {
            CheckNotGiven(options.*box.Given, false, std::string(box.Option),
                          "the settings file's mode: give --number MODE");
        }
        return;
    }
    const int index = NumberModeNamed(*options.NumberMode);
    if (index < 0) {
        throw TUsageError("unknown number mode '" + *options.NumberMode + "' (" +
                          NumberModeNames() + ")");
    }
    const TRuleSet defaults;
    rules.NumberMode = index;
    // Assigned rather than or-ed: with --number given, a per-folder choice in the loaded settings
    // is dropped unless --number-per-folder is given as well.
    rules.NumberPerFolder = options.NumberPerFolder;
    for (const TNumberBox& box : numberBoxes) {
        const std::optional<std::string>& value = options.*box.Given;
        const std::string option(box.Option);
        // Only the no-change mode refuses the boxes. Any other reads all three, so giving --start
        // alone puts the other two back to their defaults.
        CheckNotGiven(value, index != nmNoChange, option, "--number no-change");
        rules.*box.Field = value ? NumberIn(*value, box.Range, option) : defaults.*box.Field;
    }
}

// -r and --depth list the sub-folders (--depth alone as well); --only and --hidden say what.
void ApplyLook(const TRuleOptions& options, TTreeLook& look) {
    // The presence of --depth counts, not its number, so --depth 0 turns the recursive listing on
    // as well.
    look.Recursive = look.Recursive || options.Recursive || options.Depth.has_value();
    if (options.Depth) {
        // The range starts at 0, so the cast to unsigned cannot wrap.
        look.Depth = static_cast<std::uint32_t>(
            NumberIn(*options.Depth, {0, static_cast<int>(MaxLookDepth), 1, 4}, "--depth"));
    }
    if (options.Only) {
        const std::optional<TListKinds> kinds = ListKindsNamed(*options.Only);
        // Both is refused as well: --only can narrow or switch the kinds, but cannot widen a
        // choice in the settings back to both.
        if (!kinds || *kinds == TListKinds::Both) {
            throw TUsageError("unknown kind '" + *options.Only + "' for --only (files, folders)");
        }
        look.Kinds = *kinds;
    }
    look.Hidden = look.Hidden || options.Hidden;
}

} // namespace

// Null for any text outside the value table, flags such as -r included, so an option is unknown
// only when both lookups return null.
std::optional<std::string> TRuleOptions::*RuleValueOption(std::string_view option) {
    return FieldOf(valueOptions, option);
}

bool TRuleOptions::*RuleFlagOption(std::string_view option) {
    return FieldOf(flagOptions, option);
}

void ApplyRuleOptions(const TRuleOptions& options, TSettings& settings) {
    for (const TTransformFields& fields : transformRules) {
        ApplyTransform(options, fields, settings.Rules);
    }
    ApplyNumber(options, settings.Rules);
    // Matters when --number is absent, as ApplyNumber then returns before it looks at this flag;
    // with a mode given it changes nothing.
    settings.Rules.NumberPerFolder |= options.NumberPerFolder;
    ApplyLook(options, settings.Look);
    // An empty mask given on the command line still replaces the one in the settings.
    if (options.Mask) {
        settings.Mask = *options.Mask;
    }
    // These flags have no "off" form: or-ing keeps what the settings already switched on when the
    // option is absent.
    settings.Rules.NonLettersNumbersToSpaces |= options.UnderscoresToSpaces;
    settings.Rules.RemoveDuplicatedSpaces |= options.CollapseSpaces;
    settings.SetDateToNow |= options.SetDateToNow;
}
