#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

// Find and Replace on one part of a file name. A find text that starts with "/" and ends
// with "/" or "/i" is a regular expression (RE2 syntax, "i" ignoring letter case); any other
// find text is found byte for byte. A file name never holds "/", so no plain find is lost.
// RE2 runs in time linear in the name for every pattern, so no pattern can hang a pass.

// What a find text is, for the window's find box.
struct TFindTextCheck {
    bool IsPattern = false;
    // The engine's message when the pattern does not compile; empty otherwise.
    std::string Error;
};

// Compiles the pattern, if it is one: call it when the find text changes, not per name.
TFindTextCheck CheckFindText(std::string_view findText);

// A find text and its replacement, prepared once for all the names of a pass. Every
// occurrence is replaced, left to right, without overlap. A pattern's replacement may use
// $0 to $9 for the whole match and its groups (a group that did not take part, or that the
// pattern lacks, inserts nothing) and $$ for one "$"; a plain replacement is inserted as it
// stands. An empty find text, and a pattern that does not compile, change nothing.
//
// A part that is valid UTF-8 is matched as UTF-8, where "." is one character; any other
// part byte by byte (RE2's Latin-1 mode), compiled at the first such part. Apply keeps that
// variant and a buffer between calls, so one object must not be used by two threads.
class TFindReplace {
public:
    TFindReplace();
    TFindReplace(std::string_view findText, std::string_view replacement);
    TFindReplace(TFindReplace&&) noexcept;
    TFindReplace& operator=(TFindReplace&&) noexcept;
    ~TFindReplace();

    // The engine's message when the pattern does not compile; empty otherwise.
    const std::string& Error() const { return FError; }

    // Replaces the matches within text[begin, end).
    void Apply(std::string& text, std::size_t begin, std::size_t end) const;

private:
    // One piece of a pattern's replacement: a literal text, or a group's match.
    struct TReplacementPiece {
        std::string Literal;
        int Group = -1;
    };

    void ParseReplacement(std::string_view replacement);
    bool ReplaceOccurrences(std::string_view part) const;
    bool ReplaceMatches(std::string_view part) const;
    const re2::RE2* PatternFor(std::string_view part, bool& utf8) const;

    std::string FFind; // the plain find text, or the pattern between the slashes
    std::string FReplacement;
    std::vector<TReplacementPiece> FPieces;
    bool FIsPattern = false;
    bool FIgnoreCase = false;
    int FSubmatchCount = 1; // the whole match and the groups the replacement uses
    std::string FError;
    std::unique_ptr<re2::RE2> FUtf8Pattern;
    mutable std::unique_ptr<re2::RE2> FLatin1Pattern;
    mutable bool FLatin1Compiled = false;
    mutable std::string FScratch; // the replaced part, built before it goes into the name
};
