#pragma once

#include "files/textmessage.h"
#include "pattern/patternfields.h"

#include <string>
#include <string_view>
#include <vector>

// The template of the Pattern name mode, parsed once for a whole pass. Its text is copied
// as it stands, except for fields in braces (pattern/patternfields.h), replaced per entry:
//   {name} {ext}                      the name part and the extension as listed
//   {date} {taken} {modified}         dates, each with an optional format after a colon
//   {camera} {width} {height}         a photo's camera, a photo's or a video's pixel size
//   {artist} {album} {title} {genre} {year} {track} {disc}   audio tags
//   {parent}                          the name of the folder holding the entry; {parent:N}
//                                     the folder N levels up (1 = {parent}), up to "/"
// and "{{" and "}}", which stand for one brace. A date format takes the strftime
// conversions %Y %y %m %d %H %M %S %j %b %B %a %A %e %I %p %u %w %F %T and %% (without a
// format, %Y-%m-%d); {track:N} and {disc:N} pad with zeros to width N, from 1 to 9.
//
// Other conversions are refused rather than passed to strftime: %D, %c, %x and %r write
// slashes and the locale's own layout, %n and %t control characters, and %z, %Z and %s a
// time zone, which an EXIF time (a camera's wall clock) does not have. What is refused
// now can be allowed later without changing what any accepted template means.

// One piece of a template: a literal text, or a field with its format or width.
struct TPatternPiece {
    TPatternField Field = TPatternField::Literal;
    // The literal text, or a date field's format.
    std::string Text;
    // The zero-pad width of {track:N} and {disc:N}, 0 for none; the level of {parent:N}.
    int Width = 0;
};

class TPatternTemplate {
public:
    // Parses a template. One that does not parse has no pieces and an Error for the user.
    explicit TPatternTemplate(std::string_view text);

    // Why the template does not parse, in words; empty when it does. The message is what
    // the window shows translated, the text its English.
    const TTextMessage& ErrorMessage() const { return FError; }
    std::string Error() const { return FError.Text(); }
    bool IsValid() const { return FError.Empty(); }

    const std::vector<TPatternPiece>& Pieces() const { return FPieces; }
    const TPatternNeeds& Needs() const { return FNeeds; }

private:
    std::vector<TPatternPiece> FPieces;
    TPatternNeeds FNeeds;
    TTextMessage FError;
};
