#pragma once

#include "files/translatable.h"

#include <array>
#include <string>
#include <string_view>

// The items of the mode lists and what each mode reads, in one table per kind of list, so
// that the window's lists and value boxes, the settings reader and the tests agree. The
// item index of a mode is the index written in settings files. The captions are marked for
// translation in the context "Modes".

// The range of a number box: what it is brought into, what the arrows step by, and how
// many characters can be typed in it.
struct TBoxRange {
    int Minimum;
    int Maximum;
    int Increment;
    int MaxLength;
};

// What the row of value boxes under a transform mode list shows.
enum class TModeValue {
    Nothing,
    Text,
    Count,
    // Infix: the text, and the count of characters before it.
    TextAndCount,
    // Find and Replace: the find text, and the value text as its replacement.
    FindAndText,
};

// The two lists of transform modes.
enum class TTransformList { Name, Extension };

// One transform mode. NameIndex and ExtensionIndex are its item indexes in the two lists,
// -1 where the list lacks it.
struct TTransformModeRow {
    std::string_view Caption;
    TModeValue Value;
    TBoxRange Count;
    int NameIndex;
    int ExtensionIndex;
};

inline constexpr TBoxRange TransformCountRange{1, 255, 5, 3};

// Upper Case shows the text box like the modes above it, though the rule reads no text:
// that is how the window has always looked. The empty item of the extension list
// transforms nothing and stands only in that list.
inline constexpr std::array<TTransformModeRow, 17> TransformModes{{
    {QT_TRANSLATE_NOOP("Modes", "[no change]"), TModeValue::Text, TransformCountRange, 0, 0},
    {QT_TRANSLATE_NOOP("Modes", "Prefix"), TModeValue::Text, TransformCountRange, 1, 1},
    {QT_TRANSLATE_NOOP("Modes", "Infix"), TModeValue::TextAndCount, TransformCountRange, 2, 2},
    {QT_TRANSLATE_NOOP("Modes", "Suffix"), TModeValue::Text, TransformCountRange, 3, 3},
    {QT_TRANSLATE_NOOP("Modes", "Replace"), TModeValue::Text, TransformCountRange, 4, 4},
    {QT_TRANSLATE_NOOP("Modes", "Left"), TModeValue::Count, TransformCountRange, 5, 5},
    {QT_TRANSLATE_NOOP("Modes", "Right"), TModeValue::Count, TransformCountRange, 6, 6},
    {QT_TRANSLATE_NOOP("Modes", "Left Trim"), TModeValue::Count, TransformCountRange, 7, 7},
    {QT_TRANSLATE_NOOP("Modes", "Right Trim"), TModeValue::Count, TransformCountRange, 8, 8},
    {QT_TRANSLATE_NOOP("Modes", "Swap"), TModeValue::Count, TransformCountRange, 9, 9},
    {QT_TRANSLATE_NOOP("Modes", "Reverse"), TModeValue::Count, TransformCountRange, 10, 10},
    {QT_TRANSLATE_NOOP("Modes", "Upper Case"), TModeValue::Text, TransformCountRange, 11, 11},
    {QT_TRANSLATE_NOOP("Modes", "Lower Case"), TModeValue::Nothing, TransformCountRange, 12, 12},
    {QT_TRANSLATE_NOOP("Modes", "Proper Case"), TModeValue::Nothing, TransformCountRange, 13, 13},
    {"", TModeValue::Nothing, TransformCountRange, -1, 14},
    {QT_TRANSLATE_NOOP("Modes", "Find and Replace"), TModeValue::FindAndText, TransformCountRange,
     14, 15},
    {QT_TRANSLATE_NOOP("Modes", "Pattern"), TModeValue::Text, TransformCountRange, 15, -1},
}};

// The number of items of a list.
int TransformModeCount(TTransformList list);

// The mode at an item index of a list; nullptr for an index that names no item.
const TTransformModeRow* TransformModeAt(TTransformList list, int index);

// The range of the count box under a list with the item chosen; the range of "[no change]"
// where the index names no item.
const TBoxRange& TransformCountRangeAt(TTransformList list, int index);

// A mode's name on a command line: its caption in lower case, words joined by hyphens,
// without brackets ("Left Trim" is "left-trim", "[no change]" is "no-change").
std::string ModeOptionName(std::string_view caption);

// The item index of the transform mode of that option name in the list; -1 for none. The
// empty item of the extension list has no name: "no-change" transforms nothing there too.
int TransformModeNamed(TTransformList list, std::string_view name);

// The option names of a list's modes, in item order, joined by ", ".
std::string TransformModeNames(TTransformList list);

// The number mode list, in item order.
inline constexpr std::array<std::string_view, 7> NumberModes{
    QT_TRANSLATE_NOOP("Modes", "[no change]"),      QT_TRANSLATE_NOOP("Modes", "Name Prefix"),
    QT_TRANSLATE_NOOP("Modes", "Name Suffix"),      QT_TRANSLATE_NOOP("Modes", "Name Replace"),
    QT_TRANSLATE_NOOP("Modes", "Extension Prefix"), QT_TRANSLATE_NOOP("Modes", "Extension Suffix"),
    QT_TRANSLATE_NOOP("Modes", "Extension Replace")};

// The boxes of the number rule.
inline constexpr TBoxRange NumberStartRange{0, 999, 10, 3};
inline constexpr TBoxRange NumberIncRange{1, 999, 5, 3};
inline constexpr TBoxRange NumberPadRange{1, 9, 1, 1};

// The item index of the number mode of that option name; -1 for none.
int NumberModeNamed(std::string_view name);

// The option names of the number modes, in item order, joined by ", ".
std::string NumberModeNames();
