#include "rules/rules.h"

#include "base/asciicase.h"
#include "base/utf8.h"
#include "pattern/applypattern.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

// Every rule works in place on one string, so that a whole pipeline allocates nothing but
// its result. A split name is held as the position of its separating dot: the name part
// is [0, dot), the extension part (dot, end). A name without an extension gets that dot
// appended, which is exactly what joining the two parts with "." would give.

namespace {

constexpr std::size_t npos = std::string::npos;

std::size_t FindExtensionDot(std::string_view fileName) {
    const std::size_t last = fileName.find_last_of(".\\:");
    return (last != npos && fileName[last] == '.') ? last : npos;
}

std::size_t SplitInPlace(std::string& text) {
    std::size_t dot = FindExtensionDot(text);
    if (dot == npos) {
        dot = text.size();
        text.push_back('.');
    }
    return dot;
}

void UpperCaseRange(std::string& text, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        text[i] = AsciiUpper(text[i]);
    }
}

void LowerCaseRange(std::string& text, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        text[i] = AsciiLower(text[i]);
    }
}

void ProperCaseRange(std::string& text, std::size_t begin, std::size_t end) {
    LowerCaseRange(text, begin, end);
    for (std::size_t i = begin; i < end; ++i) {
        if (i == begin || text[i - 1] == ' ') {
            UpperCaseRange(text, i, i + 1);
        }
    }
}

// Reverses the characters, not the bytes: each multi-byte character is first reversed in
// itself, so that reversing the whole range puts its bytes back in order.
void ReverseRange(std::string& text, std::size_t begin, std::size_t end) {
    const std::string_view part = std::string_view(text).substr(begin, end - begin);
    for (std::size_t offset = 0; offset < part.size();) {
        const std::size_t length = Utf8CharLength(part, offset);
        std::reverse(text.begin() + static_cast<std::ptrdiff_t>(begin + offset),
                     text.begin() + static_cast<std::ptrdiff_t>(begin + offset + length));
        offset += length;
    }
    std::reverse(text.begin() + static_cast<std::ptrdiff_t>(begin),
                 text.begin() + static_cast<std::ptrdiff_t>(end));
}

// The byte offset after the first `count` characters of the part; 0 for a count of 0 or less.
std::size_t OffsetOf(std::string_view part, int count) {
    return count <= 0 ? 0 : Utf8ByteOffset(part, static_cast<std::size_t>(count));
}

// The byte offset where the last `count` characters of the part begin.
std::size_t OffsetFromEnd(std::string_view part, int count) {
    const std::size_t length = Utf8CharCount(part);
    if (count <= 0) {
        return part.size();
    }
    const auto keep = static_cast<std::size_t>(count);
    return keep >= length ? 0 : Utf8ByteOffset(part, length - keep);
}

// Applies one transform mode to the part [begin, end) of the text.
void TransformPart(std::string& text, std::size_t begin, std::size_t end, int mode,
                   const std::string& value, int count) {
    const std::string_view part = std::string_view(text).substr(begin, end - begin);
    switch (mode) {
    case tmPrefix:
        text.insert(begin, value);
        break;
    case tmInfix:
        text.insert(begin + (count <= 1 ? 0 : OffsetOf(part, count - 1)), value);
        break;
    case tmSuffix:
        text.insert(end, value);
        break;
    case tmReplace:
        text.replace(begin, end - begin, value);
        break;
    case tmLeft: {
        const std::size_t keep = OffsetOf(part, count);
        text.erase(begin + keep, part.size() - keep);
        break;
    }
    case tmRight:
        text.erase(begin, OffsetFromEnd(part, count));
        break;
    case tmLeftTrim:
        text.erase(begin, OffsetOf(part, count));
        break;
    case tmRightTrim: {
        const std::size_t keep = OffsetFromEnd(part, count);
        text.erase(begin + keep, part.size() - keep);
        break;
    }
    case tmSwap:
        if (count > 0 && static_cast<std::size_t>(count) < Utf8CharCount(part)) {
            const std::size_t middle = begin + OffsetOf(part, count);
            std::rotate(text.begin() + static_cast<std::ptrdiff_t>(begin),
                        text.begin() + static_cast<std::ptrdiff_t>(middle),
                        text.begin() + static_cast<std::ptrdiff_t>(end));
        }
        break;
    case tmReverse:
        ReverseRange(text, begin, end);
        break;
    case tmUpperCase:
        UpperCaseRange(text, begin, end);
        break;
    case tmLowerCase:
        LowerCaseRange(text, begin, end);
        break;
    case tmProperCase:
        ProperCaseRange(text, begin, end);
        break;
    default:
        break;
    }
}

// Puts the name part that the template gives one entry in place of its name part. A
// template that does not parse changes nothing; a field without its value leaves the text
// as it is and says why in the outcome.
void ApplyPatternInPlace(const TPatternTemplate& pattern, std::string& text, std::size_t dot,
                         const TPatternValues& values, TParentNames parents,
                         TPatternOutcome& outcome) {
    if (!pattern.IsValid()) {
        return;
    }
    // One buffer a thread, so that a pass over many entries allocates next to nothing.
    thread_local std::string namePart;
    const std::string_view whole(text);
    outcome = ApplyPattern(pattern, whole.substr(0, dot), whole.substr(dot + 1), values, parents,
                           namePart);
    if (outcome.Conflict.empty()) {
        text.replace(0, dot, namePart);
    }
}

void ApplyNameRuleInPlace(const TPreparedRules& prepared, std::string& text,
                          const TPatternValues& values, TParentNames parents,
                          TPatternOutcome& outcome) {
    const TRuleSet& rules = prepared.Rules();
    if (rules.NameMode <= 0) {
        return;
    }
    const std::size_t dot = SplitInPlace(text);
    if (prepared.Pattern() != nullptr) {
        ApplyPatternInPlace(*prepared.Pattern(), text, dot, values, parents, outcome);
    } else if (rules.NameMode == tmNameFindReplace) {
        prepared.NameFindReplace().Apply(text, 0, dot);
    } else {
        TransformPart(text, 0, dot, rules.NameMode, rules.NameValueStr, rules.NameValueInt);
    }
}

void ApplyExtensionRuleInPlace(const TPreparedRules& prepared, std::string& text) {
    const TRuleSet& rules = prepared.Rules();
    if (rules.ExtensionMode <= 0) {
        return;
    }
    const std::size_t dot = SplitInPlace(text);
    if (rules.ExtensionMode == tmExtensionFindReplace) {
        prepared.ExtensionFindReplace().Apply(text, dot + 1, text.size());
    } else {
        TransformPart(text, dot + 1, text.size(), rules.ExtensionMode, rules.ExtensionValueStr,
                      rules.ExtensionValueInt);
    }
}

// NumberStart + NumberInc * ordinal with the wrap-around of 32-bit two's complement.
std::int32_t RunningNumber(const TRuleSet& rules, int ordinal) {
    const std::uint32_t product =
        static_cast<std::uint32_t>(rules.NumberInc) * static_cast<std::uint32_t>(ordinal);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(rules.NumberStart) + product);
}

// The most digits a number is padded to. No Linux file system takes a name longer than 255
// bytes, so a longer pad cannot give a valid name; padding to one digit past that keeps the
// name too long, and so shown as not valid, while a pad typed near the top of the box's
// range no longer builds a name of gigabytes for every entry. The rules do not know the
// folder's own limit: the rename plan checks each name against it.
constexpr int MaxNumberPad = 256;

// Inserts the number as "%.<pad>d" writes it: the sign, zeros up to `pad` digits (at most
// MaxNumberPad), the digits.
void InsertNumberText(std::string& text, std::size_t position, std::int32_t number, int pad) {
    pad = std::min(pad, MaxNumberPad);
    std::uint32_t magnitude =
        number < 0 ? 0u - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
    char digits[10];
    std::size_t digitCount = 0;
    do {
        digits[sizeof digits - 1 - digitCount++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    text.insert(position, digits + sizeof digits - digitCount, digitCount);
    if (pad > 0 && static_cast<std::size_t>(pad) > digitCount) {
        text.insert(position, static_cast<std::size_t>(pad) - digitCount, '0');
    }
    if (number < 0) {
        text.insert(position, 1, '-');
    }
}

void ApplyNumberRuleInPlace(const TRuleSet& rules, std::string& text, int ordinal) {
    if (!NumbersEntries(rules)) {
        return;
    }
    const std::int32_t number = RunningNumber(rules, ordinal);
    const std::size_t dot = SplitInPlace(text);
    const std::size_t extension = dot + 1;
    switch (rules.NumberMode) {
    case nmNamePrefix:
        InsertNumberText(text, 0, number, rules.NumberPad);
        break;
    case nmNameSuffix:
        InsertNumberText(text, dot, number, rules.NumberPad);
        break;
    case nmNameReplace:
        text.erase(0, dot);
        InsertNumberText(text, 0, number, rules.NumberPad);
        break;
    case nmExtensionPrefix:
        InsertNumberText(text, extension, number, rules.NumberPad);
        break;
    case nmExtensionSuffix:
        InsertNumberText(text, text.size(), number, rules.NumberPad);
        break;
    case nmExtensionReplace:
        text.erase(extension);
        InsertNumberText(text, extension, number, rules.NumberPad);
        break;
    default:
        break;
    }
}

// The separating dot is never a blank, so blank runs cannot reach across it: cleaning the
// whole text cleans each part on its own.
void ApplySpecialRulesInPlace(const TRuleSet& rules, std::string& text) {
    if (!rules.NonLettersNumbersToSpaces && !rules.RemoveDuplicatedSpaces) {
        return;
    }
    SplitInPlace(text);
    if (rules.NonLettersNumbersToSpaces) {
        std::replace(text.begin(), text.end(), '_', ' ');
    }
    if (rules.RemoveDuplicatedSpaces) {
        const auto bothBlank = [](char a, char b) { return a == ' ' && b == ' '; };
        text.erase(std::unique(text.begin(), text.end(), bothBlank), text.end());
    }
}

// Room for what the rules can add, so that the pipeline grows its result at most once.
std::size_t PreviewCapacity(const TRuleSet& rules, const std::string& fileName) {
    constexpr std::size_t numberRoom = 24;
    return fileName.size() + rules.NameValueStr.size() + rules.ExtensionValueStr.size() +
           numberRoom;
}

} // namespace

TFileNameParts SplitFileName(const std::string& fileName) {
    const std::size_t dot = FindExtensionDot(fileName);
    if (dot == npos) {
        return {fileName, {}};
    }
    return {fileName.substr(0, dot), fileName.substr(dot + 1)};
}

std::string ApplyNameRule(const TRuleSet& rules, const std::string& fileName) {
    std::string result = fileName;
    TPatternOutcome outcome;
    ApplyNameRuleInPlace(TPreparedRules(rules), result, {}, {}, outcome);
    return outcome.Conflict.empty() ? result : fileName;
}

std::string ApplyExtensionRule(const TRuleSet& rules, const std::string& fileName) {
    std::string result = fileName;
    ApplyExtensionRuleInPlace(TPreparedRules(rules), result);
    return result;
}

std::string ProperCase(const std::string& text) {
    std::string result = text;
    ProperCaseRange(result, 0, result.size());
    return result;
}

std::string ApplyNumberRule(const TRuleSet& rules, const std::string& fileName, int ordinal) {
    std::string result = fileName;
    ApplyNumberRuleInPlace(rules, result, ordinal);
    return result;
}

std::string ApplySpecialRules(const TRuleSet& rules, const std::string& fileName) {
    std::string result = fileName;
    ApplySpecialRulesInPlace(rules, result);
    return result;
}

std::string ComputePreview(const TRuleSet& rules, const std::string& fileName, int ordinal,
                           bool isFolder) {
    return ComputePreview(TPreparedRules(rules), fileName, ordinal, isFolder);
}

std::string ComputePreview(const TPreparedRules& prepared, const std::string& fileName, int ordinal,
                           bool isFolder) {
    TPatternOutcome outcome;
    return ComputePreview(prepared, fileName, ordinal, isFolder, {}, {}, outcome);
}

std::string ComputePreview(const TPreparedRules& prepared, const std::string& fileName, int ordinal,
                           bool isFolder, const TPatternValues& values, TParentNames parents,
                           TPatternOutcome& outcome) {
    std::string preview;
    preview.reserve(PreviewCapacity(prepared.Rules(), fileName));
    ComputePreviewInto(prepared, fileName, ordinal, isFolder, values, parents, outcome, preview);
    return preview;
}

bool NumbersEntries(const TRuleSet& rules) {
    return rules.NumberMode > 0;
}

void ComputePreviewInto(const TPreparedRules& prepared, std::string_view fileName, int ordinal,
                        bool isFolder, const TPatternValues& values, TParentNames parents,
                        TPatternOutcome& outcome, std::string& preview) {
    const TRuleSet& rules = prepared.Rules();
    outcome = {};
    preview = fileName;
    ApplyNameRuleInPlace(prepared, preview, values, parents, outcome);
    if (!outcome.Conflict.empty()) {
        preview = fileName;
        return;
    }
    ApplyExtensionRuleInPlace(prepared, preview);
    ApplyNumberRuleInPlace(rules, preview, ordinal);
    ApplySpecialRulesInPlace(rules, preview);
    if (!preview.empty() && preview.back() == '.' && (isFolder || preview != fileName)) {
        preview.pop_back();
    }
}
