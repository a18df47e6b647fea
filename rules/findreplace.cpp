/*
 * Replaces plain text or an RE2 pattern within a range of a text. The constructor parses the find
 * text once and, for a pattern, compiles it and splits the replacement into pieces. Apply then
 * lets ReplaceMatches or ReplaceOccurrences build the result in FScratch, and changes the text
 * only if something matched. FScratch and the Latin-1 pattern, compiled when first needed, are
 * shared by the const methods without a lock, so calls to Apply on one object must come one at a
 * time.
 */
#include "rules/findreplace.h"

#include "base/utf8.h"

#include <algorithm>
#include <re2/re2.h>
#include <utility>

namespace {

// Groups a replacement can name: $0 to $9.
constexpr int maxSubmatches = 10;

struct TFindText {
    std::string_view Text; // the pattern between the slashes, or the plain find text
    bool IsPattern = false;
    bool IgnoreCase = false;
};

// "/a+/" is the pattern a+, "/a+/i" the same ignoring case, and "//" an empty pattern. "/" and
// "/i" are plain text, as one slash cannot both open and close a pattern. The returned Text is a
// view into findText, which must outlive it.
TFindText ParseFindText(std::string_view findText) {
    if (findText.size() >= 2 && findText.front() == '/') {
        if (findText.back() == '/') {
            return {findText.substr(1, findText.size() - 2), true, false};
        }
        if (findText.size() >= 3 && findText.ends_with("/i")) {
            return {findText.substr(1, findText.size() - 3), true, true};
        }
    }
    return {findText, false, false};
}

// The result is never null; a bad pattern shows in ok() and error(), and is not logged. In Latin-1
// each byte is a character, so a text that is not UTF-8 can be matched too.
std::unique_ptr<re2::RE2> Compile(std::string_view pattern, bool ignoreCase, bool utf8) {
    re2::RE2::Options options;
    options.set_encoding(utf8 ? re2::RE2::Options::EncodingUTF8
                              : re2::RE2::Options::EncodingLatin1);
    options.set_case_sensitive(!ignoreCase);
    options.set_log_errors(false);
    return std::make_unique<re2::RE2>(re2::StringPiece(pattern.data(), pattern.size()), options);
}

// The length of the character at the offset: one byte past the end, and in a part that is
// not UTF-8.
std::size_t CharacterLength(std::string_view part, std::size_t offset, bool utf8) {
    return utf8 && offset < part.size() ? Utf8CharLength(part, offset) : 1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

TFindTextCheck CheckFindText(std::string_view findText) {
    const TFindText parsed = ParseFindText(findText);
    if (!parsed.IsPattern) {
        return {};
    }
    return {true, Compile(parsed.Text, parsed.IgnoreCase, true)->error()};
}

// These are defined here because destroying a unique_ptr to RE2 needs the complete type.
TFindReplace::TFindReplace() = default;
TFindReplace::TFindReplace(TFindReplace&&) noexcept = default;
TFindReplace& TFindReplace::operator=(TFindReplace&&) noexcept = default;
TFindReplace::~TFindReplace() = default;

TFindReplace::TFindReplace(std::string_view findText, std::string_view replacement)
    : FReplacement(replacement) {
    const TFindText parsed = ParseFindText(findText);
    FFind = parsed.Text;
    FIsPattern = parsed.IsPattern;
    FIgnoreCase = parsed.IgnoreCase;
    if (!FIsPattern) {
        return;
    }
    FUtf8Pattern = Compile(FFind, FIgnoreCase, true);
    // A bad pattern leaves FUtf8Pattern null, which makes PatternFor return null and Apply leave
    // every text as it is.
    if (!FUtf8Pattern->ok()) {
        FError = FUtf8Pattern->error();
        FUtf8Pattern.reset();
        return;
    }
    ParseReplacement(replacement);
}

// Splits the replacement at its group references once, so that a match only copies pieces.
void TFindReplace::ParseReplacement(std::string_view replacement) {
    int maxGroup = 0;
    std::string literal;
    // "a$1b$$" becomes the pieces "a", group 1 and "b$". A reference is one digit long, so "$12"
    // is group 1 followed by "2", and a $ before anything else stays as it is.
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
        if (replacement[i] == '$' && IsDigit(next)) {
            FPieces.push_back({std::exchange(literal, {}), -1});
            FPieces.push_back({{}, next - '0'});
            maxGroup = std::max(maxGroup, next - '0');
            ++i;
        } else if (replacement[i] == '$' && next == '$') {
            literal.push_back('$');
            ++i;
        } else {
            literal.push_back(replacement[i]);
        }
    }
    FPieces.push_back({std::move(literal), -1});
    // Group 0, the whole match, is always asked for. With "$5" and a pattern of two groups this
    // gives 1 + 2 = 3, and $5 then inserts nothing. The single digit keeps the count within
    // maxSubmatches.
    FSubmatchCount = 1 + std::min(maxGroup, FUtf8Pattern->NumberOfCapturingGroups());
}

// The part is a view into the text itself, so the result is built in FScratch and the text is
// replaced only afterwards. Offset begin may not lie past the end of the text, or substr throws.
void TFindReplace::Apply(std::string& text, std::size_t begin, std::size_t end) const {
    const std::string_view part = std::string_view(text).substr(begin, end - begin);
    const bool replaced = FIsPattern ? ReplaceMatches(part) : ReplaceOccurrences(part);
    if (replaced) {
        text.replace(begin, end - begin, FScratch);
    }
}

bool TFindReplace::ReplaceOccurrences(std::string_view part) const {
    std::size_t found = FFind.empty() ? std::string_view::npos : part.find(FFind);
    if (found == std::string_view::npos) {
        return false;
    }
    FScratch.clear();
    std::size_t from = 0;
    // The search goes on behind each occurrence and never looks into the replacement: "aa"
    // replaced by "b" turns "aaa" into "ba".
    for (; found != std::string_view::npos; found = part.find(FFind, from)) {
        FScratch.append(part.substr(from, found - from)).append(FReplacement);
        from = found + FFind.size();
    }
    FScratch.append(part.substr(from));
    return true;
}

const re2::RE2* TFindReplace::PatternFor(std::string_view part, bool& utf8) const {
    utf8 = IsValidUtf8(part);
    if (utf8 || FUtf8Pattern == nullptr) {
        return FUtf8Pattern.get();
    }
    if (!FLatin1Compiled) {
        // Set before the outcome is known, so a pattern that fails to compile as Latin-1 is not
        // tried again for each text.
        FLatin1Compiled = true;
        FLatin1Pattern = Compile(FFind, FIgnoreCase, false);
        if (!FLatin1Pattern->ok()) {
            FLatin1Pattern.reset();
        }
    }
    return FLatin1Pattern.get();
}

// Every match, as RE2's own global replace finds them: an empty match right where the last
// match ended is skipped by one character, so "x*" in "abc" matches four times.
bool TFindReplace::ReplaceMatches(std::string_view part) const {
    bool utf8 = false;
    const re2::RE2* pattern = PatternFor(part, utf8);
    if (pattern == nullptr) {
        return false;
    }
    const re2::StringPiece subject(part.data(), part.size());
    re2::StringPiece groups[maxSubmatches];
    std::size_t position = 0;
    // No offset equals npos, so an empty match at the very start counts as a match.
    std::size_t lastEnd = std::string_view::npos;
    bool matched = false;
    // RE2 gets the whole part with a start offset, not the rest of it, so that ^ does not match
    // again after each replacement.
    while (position <= part.size() &&
           pattern->Match(subject, position, part.size(), re2::RE2::UNANCHORED, groups,
                          FSubmatchCount)) {
        const auto matchBegin = static_cast<std::size_t>(groups[0].data() - part.data());
        if (!matched) {
            FScratch.clear();
            matched = true;
        }
        FScratch.append(part.substr(position, matchBegin - position));
        // With "-" for "x*", "abc" becomes "-a-b-c-": after each empty match the same place
        // matches again, and this branch copies one character and moves on. A whole UTF-8
        // character is stepped over, so the search never resumes inside one.
        if (groups[0].empty() && matchBegin == lastEnd) {
            const std::size_t step = CharacterLength(part, position, utf8);
            FScratch.append(part.substr(position, step));
            position += step;
            continue;
        }
        for (const TReplacementPiece& piece : FPieces) {
            if (piece.Group < 0) {
                FScratch.append(piece.Literal);
            } else if (piece.Group < FSubmatchCount && !groups[piece.Group].empty()) {
                FScratch.append(groups[piece.Group].data(), groups[piece.Group].size());
            }
        }
        position = matchBegin + groups[0].size();
        lastEnd = position;
    }
    if (matched) {
        // Stepping past an empty match at the end leaves position one beyond the size, where
        // substr would throw.
        FScratch.append(part.substr(std::min(position, part.size())));
    }
    return matched;
}
